// The player's settings: the first start, the stored settings applied at every start, the
// commands that cycle them, the language, the guide marks, the time played and the survey
// forms. A small scene: the controller with labels for every setting.

#include "persistence/SettingsSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "persistence/TranslationSystem.h"
#include "platform/Headless.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

// The timed states without their panels: here only their notifications matter.
class IdleTimers : public TimeCountingSystem {
public:
    void OnStart() override {}
    void OnFrame() override {}
};

class SettingsSystemTest : public testing::Test {
protected:
    // Kept apart from the scene, so a test can set preferences before Start and find them again
    // after a second one.
    HeadlessPlatform device;
    std::unique_ptr<Scene> scene;
    // This and the pointers below refer to objects owned by the scene. Each Start fills them anew,
    // so a pointer a test copied before a second Start must not be used after it.
    SettingsSystem* settings = nullptr;
    SceneObject* picker = nullptr;
    std::vector<SceneObject*> marks;

    // A start of the game over what the preferences hold now.
    void Start() {
        // The old marks belong to the scene replaced on the next line, and keeping them would
        // leave dangling pointers in front of the new ones.
        marks.clear();
        scene = std::make_unique<Scene>(device.platform());
        SceneObject& controller = scene->Create("controller", std::string(tags::Controller));
        settings = &controller.Add<SettingsSystem>();
        controller.Add<IdleTimers>();
        auto& texts = controller.Add<TranslationSystem>();
        // Each text names its language and its index, so a label such as "p31=60" proves at once
        // that the Polish text 31 was used with the value 60.
        for (int id = 0; id < kInScriptTexts; ++id) {
            texts.inScriptTextPl.push_back("p" + NumberText(id) + "=");
            texts.inScriptTextEng.push_back("e" + NumberText(id) + "=");
        }
        settings->soundText = &Label("sound");
        settings->framerateText = &Label("framerate");
        settings->qLevelText = &Label("quality");
        settings->LanguageText = &Label("language");
        settings->timeInGameText = &Label("time");
        // Six names for the levels 0 to 5, so level 4 reads "q4" in Polish and "Q4" in English.
        settings->qualityNamesPl = {"q0", "q1", "q2", "q3", "q4", "q5"};
        settings->qualityNamesEng = {"Q0", "Q1", "Q2", "Q3", "Q4", "Q5"};
        // Entry 0 is the Polish address and entry 1 the English one, in the same order as the
        // language ids.
        settings->bugReportForm = {"https://example.org/bledy", "https://example.org/bugs"};
        settings->translationForm = {"https://example.org/tlumacz",
                                     "https://example.org/translate"};
        picker = &scene->Create("picker");
        settings->languagePicker = picker;
        for (int i = 0; i < 2; ++i)
            marks.push_back(&scene->Create("mark"));
        settings->guidesAttentions = marks;
        // Comes last because it runs the start hooks, which apply the settings and write to the
        // labels, picker and marks wired above.
        scene->Begin();
    }

    // Makes a new object on every call and returns its label, which lives as long as the current
    // scene.
    TextLabel& Label(const std::string& name) { return scene->Create(name).Add<TextLabel>(); }

    int Pref(std::string_view key) const { return device.prefs.GetInt(key); }
};

TEST_F(SettingsSystemTest, AFirstStartStoresAndAppliesTheDefaults) {
    Start();
    EXPECT_EQ(Pref("freshStart"), 1);
    EXPECT_EQ(Pref("qlevel"), 1);
    EXPECT_EQ(Pref("fpslock"), 60);
    EXPECT_EQ(Pref("soundSet"), 1);
    // The language is left unstored until the player chooses one, although the labels already read
    // in Polish.
    EXPECT_FALSE(device.prefs.HasKey("language"));
    EXPECT_EQ(device.system.qualityLevel, 1);
    EXPECT_EQ(device.system.frameRateLimit, 60);
    EXPECT_EQ(device.system.masterVolume, 1);
    EXPECT_EQ(settings->framerateText->text, "p31=60");
    EXPECT_EQ(settings->soundText->text, "p29=");
    // The default level 1 picks the second name, as levels count from 0.
    EXPECT_EQ(settings->qLevelText->text, "p32=q1");
    EXPECT_EQ(settings->LanguageText->text, "Język: Pl");
    EXPECT_TRUE(picker->activeSelf());
    EXPECT_TRUE(marks[0]->activeSelf());
}

TEST_F(SettingsSystemTest, ALaterStartAppliesTheStoredSettingsInTheStoredLanguage) {
    device.prefs.SetInt("freshStart", 1);
    device.prefs.SetInt("qlevel", 4);
    // -1 means no limit. Its label is a text of its own, number 34, without a value after the
    // equals sign.
    device.prefs.SetInt("fpslock", -1);
    device.prefs.SetInt("soundSet", 0);
    device.prefs.SetInt("language", 1);
    // Stored apart from the language itself; with it set, the picker stays closed.
    device.prefs.SetInt("languageChoosen", 1);
    Start();
    EXPECT_EQ(settings->qLevel, 4);
    EXPECT_EQ(device.system.qualityLevel, 4);
    EXPECT_EQ(device.system.frameRateLimit, -1);
    EXPECT_EQ(device.system.masterVolume, 0);
    EXPECT_EQ(settings->sound, 0);
    EXPECT_EQ(settings->languageId, 1);
    EXPECT_EQ(settings->framerateText->text, "e34=");
    EXPECT_EQ(settings->soundText->text, "e33=");
    EXPECT_EQ(settings->qLevelText->text, "e32=Q4");
    EXPECT_EQ(settings->LanguageText->text, "Language: Eng");
    EXPECT_FALSE(picker->activeSelf());
    // The start must not write the first-start defaults over what the player had stored.
    EXPECT_EQ(Pref("qlevel"), 4);
    EXPECT_EQ(Pref("soundSet"), 0);
}

// One stored value and what must be left of it: key is written before the start and readKey is
// read after it.
struct StoredCase {
    const char* name;
    const char* key;
    int stored;
    const char* readKey;
    int expected;  // the value the key holds after the start
};

class StoredSettingTest : public SettingsSystemTest,
                          public testing::WithParamInterface<StoredCase> {};

// Stored values outside their range come out of the start within it, and stored so.
TEST_P(StoredSettingTest, ComesOutOfTheStartInItsRange) {
    // Marks the game as started before, so the value under test is not simply replaced by the
    // first-start defaults.
    device.prefs.SetInt("freshStart", 1);
    device.prefs.SetInt("qlevel", 1);
    device.prefs.SetInt("fpslock", 60);
    device.prefs.SetInt("soundSet", 1);
    // Must follow the valid values above, since it replaces one of them and leaves the others in
    // range.
    device.prefs.SetInt(GetParam().key, GetParam().stored);
    Start();
    EXPECT_EQ(Pref(GetParam().readKey), GetParam().expected);
}

// Values out of range do not go to the nearest bound: quality 9 becomes 0 and not 5, just as -4
// does, while sound 7 counts as on and becomes 1. The edge values 0 for sound and quality must
// pass unchanged. The function at the end takes the name of each case as the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredSettingTest,
    testing::Values(StoredCase{"SoundSeven", "soundSet", 7, "soundSet", 1},
                    StoredCase{"SoundOff", "soundSet", 0, "soundSet", 0},
                    StoredCase{"QualityAboveFive", "qlevel", 9, "qlevel", 0},
                    StoredCase{"QualityNegative", "qlevel", -4, "qlevel", 0},
                    StoredCase{"QualityZero", "qlevel", 0, "qlevel", 0},
                    // A limit off the cycle could never be changed with the button again.
                    StoredCase{"FrameLimitOffTheCycle", "fpslock", 45, "fpslock", 60},
                    StoredCase{"FrameLimit120", "fpslock", 120, "fpslock", 120},
                    // Any other language would leave every text of the game empty.
                    StoredCase{"LanguageTwo", "language", 2, "language", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsSystemTest, FrameRateCyclesThroughItsLimits) {
    Start();
    // Set directly to the lowest limit, so that five presses visit every limit once and the last
    // one wraps from no limit back to 15.
    settings->Framerate = 15;
    const std::pair<int, const char*> cycle[] = {
        {30, "p31=30"}, {60, "p31=60"}, {120, "p31=120"}, {-1, "p34="}, {15, "p31=15"}};
    for (const auto& [limit, label] : cycle) {
        // One press has to change four things together: the field, the system's limit, the label
        // and the stored preference.
        settings->ChangeFramerate();
        EXPECT_EQ(settings->Framerate, limit);
        EXPECT_EQ(device.system.frameRateLimit, limit);
        EXPECT_EQ(settings->framerateText->text, label);
        EXPECT_EQ(Pref("fpslock"), limit);
    }
}

TEST_F(SettingsSystemTest, QualityCyclesThroughSixLevels) {
    Start();
    // Begins after the default level 1; the step from 5 to 0 is the wrap, and the sixth press
    // returns to the start.
    for (int expected : {2, 3, 4, 5, 0, 1}) {
        settings->ChangeQuality();
        EXPECT_EQ(device.system.qualityLevel, expected);
        EXPECT_EQ(settings->qLevelText->text, "p32=q" + NumberText(expected));
        EXPECT_EQ(Pref("qlevel"), expected);
    }
}

TEST_F(SettingsSystemTest, SoundToggleSwitchesTheVolumeAndItsLabel) {
    Start();
    settings->soundToggle();
    EXPECT_EQ(device.system.masterVolume, 0);
    // Sound off uses another text, 33, in place of text 29 for sound on; neither has a value after
    // it.
    EXPECT_EQ(settings->soundText->text, "p33=");
    EXPECT_EQ(Pref("soundSet"), 0);
    settings->soundToggle();
    EXPECT_EQ(device.system.masterVolume, 1);
    EXPECT_EQ(settings->soundText->text, "p29=");
    EXPECT_EQ(Pref("soundSet"), 1);
}

TEST_F(SettingsSystemTest, ChangeLanguageSwitchesAndRelabelsEverySetting) {
    Start();
    settings->ChangeLanguage();
    EXPECT_EQ(settings->languageId, 1);
    EXPECT_EQ(Pref("language"), 1);
    EXPECT_EQ(settings->LanguageText->text, "Language: Eng");
    // The text changes from p31 to e31 while the limit of 60 stays.
    EXPECT_EQ(settings->framerateText->text, "e31=60");
    EXPECT_EQ(settings->qLevelText->text, "e32=Q1");
    // With two languages, a second press leads back to the first.
    settings->ChangeLanguage();
    EXPECT_EQ(Pref("language"), 0);
    EXPECT_EQ(settings->soundText->text, "p29=");
}

TEST_F(SettingsSystemTest, ChoosingALanguageAtFirstStartIsRememberedForLaterStarts) {
    Start();
    settings->ChooseLanguage(1);
    EXPECT_EQ(Pref("language"), 1);
    EXPECT_EQ(Pref("languageChoosen"), 1);
    EXPECT_EQ(settings->LanguageText->text, "Language: Eng");
    EXPECT_EQ(settings->soundText->text, "e29=");
    // Starts again over the same preferences, with a new picker that must stay closed this time.
    Start();
    EXPECT_FALSE(picker->activeSelf());
    EXPECT_EQ(settings->languageId, 1);
}

TEST_F(SettingsSystemTest, TheGuideMarksGoForGoodOnceTheGuideIsOpened) {
    Start();
    settings->SetGuideOpenTrue();
    EXPECT_FALSE(marks[0]->activeSelf());
    EXPECT_FALSE(marks[1]->activeSelf());
    // The stored mark is what hides the marks of the next start, which are new objects.
    EXPECT_EQ(Pref("gobjAttentions"), 1);
    Start();
    EXPECT_FALSE(marks[0]->activeSelf());
    EXPECT_FALSE(marks[1]->activeSelf());
}

TEST_F(SettingsSystemTest, TimePlayedCountsSecondsAndShowsHoursWithinADay) {
    Start();
    // 90061 = 86400 + 3600 + 60 + 1. The label leaves out the whole day and shows 01:01:01, while
    // the total keeps it.
    settings->TotalTimePlayed = 90061;  // a day, an hour, a minute and a second
    // Half a second is enough to refresh the label but completes no second, so the total is still
    // 90061.
    scene->RunFrame(0.5f);
    EXPECT_EQ(settings->timeInGameText->text, "p28=01:01:01");
    // Six more halves bring the time run to 3.5 s: three whole seconds are counted and the last
    // half is not yet.
    for (int i = 0; i < 6; ++i)
        scene->RunFrame(0.5f);
    EXPECT_EQ(settings->TotalTimePlayed, 90064);
    // Adds no time, but has the label written once more from the final count.
    scene->RunFrame(0);
    EXPECT_EQ(settings->timeInGameText->text, "p28=01:01:04");
}

TEST_F(SettingsSystemTest, TheSurveyFormsOpenInTheLanguageOfPlay) {
    Start();
    settings->RepoerBug();
    settings->ChangeLanguage();
    // The same command opens the other address once the language has changed, so the form is
    // picked at the moment of the call.
    settings->RepoerBug();
    settings->JoinTranslation();
    EXPECT_EQ(device.system.openedUrls,
              (std::vector<std::string>{"https://example.org/bledy", "https://example.org/bugs",
                                        "https://example.org/translate"}));
}

TEST_F(SettingsSystemTest, OpeningTheGameTakesDownEveryNotification) {
    // Scheduled before the start, as if left over from an earlier run of the game.
    device.notifications.Schedule({"travel_id", "t", "b", "", "", device.clock.now});
    Start();
    EXPECT_EQ(device.notifications.cancelAllShownCalls, 1);
    // Notifications still waiting to be shown must go as well, not only those already on display.
    EXPECT_TRUE(device.notifications.scheduled.empty());
}

}  // namespace
}  // namespace brivell
