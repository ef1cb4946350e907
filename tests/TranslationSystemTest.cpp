/*
 * Checks how the translation component picks and applies Polish (0) and English (1) wording in a
 * headless scene. The fixture fills parallel lists, where equal indexes hold the same phrase in
 * both languages, and then begins the scene. Lookups by number take the language from the stored
 * "language" preference, while UpdateLanguage takes it as an argument and changes objects and
 * labels in place. Labels are matched by their present wording, so what one switch writes is what
 * the next has to find.
 */
#include "persistence/TranslationSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

class TranslationSystemTest : public testing::Test {
protected:
    // Members are built in declaration order, so device must stay above scene, which takes its
    // platform, and scene above the objects created in it.
    HeadlessPlatform device;
    Scene scene{device.platform()};
    SceneObject& controller = scene.Create("controller", std::string(tags::Controller));
    TranslationSystem& texts = controller.Add<TranslationSystem>();

    void SetUp() override {
        texts.inScriptTextPl = {"Poziom: ", "Monety: "};
        texts.inScriptTextEng = {"Level: ", "Coins: "};
        texts.MissionProgressPl = {"Wilki: ", "Dziki: "};
        texts.MissionProgressEng = {"Wolves: ", "Boars: "};
        texts.DMissionProgressPl = {"Pokonaj wilki", "Zbierz zioła"};
        texts.DMissionProgressEng = {"Defeat wolves", "Gather herbs"};
        // Upper case makes entries 1 and 2 equal in both languages.
        texts.PolishTexts = {"Plecak", "Zamknij", "ZAMKNIJ", "Łódź"};
        texts.EnglishTexts = {"Backpack", "Close", "CLOSE", "Boat"};
        scene.Begin();
    }

    // The list holds a pointer to the label, which lives in the scene, so an entry must not be
    // used after its label is gone.
    TextLabel& AddLabel(const std::string& text) {
        auto& label = scene.Create("label").Add<TextLabel>();
        label.text = text;
        texts.AllSmallTexts.push_back(&label);
        return label;
    }
};

struct LookupCase {
    std::optional<int> language;  // nothing: no "language" key stored
    int id;
    std::string text;
    std::string missionText;
    std::string dailyText;
};

TEST_F(TranslationSystemTest, LookupsFollowTheStoredLanguageAtEveryCall) {
    // With no key stored the Polish wording is expected, as for 0. Languages 2 and -1 give empty
    // strings even though the ids are valid, so an unknown language does not fall back to Polish.
    const LookupCase cases[] = {
        {std::nullopt, 1, "Monety: ", "Dziki: ", "Zbierz zioła"},
        {0, 0, "Poziom: ", "Wilki: ", "Pokonaj wilki"},
        {1, 1, "Coins: ", "Boars: ", "Gather herbs"},
        {2, 1, "", "", ""},
        {-1, 0, "", "", ""},
    };
    for (const LookupCase& c : cases) {
        if (c.language) {
            device.prefs.SetInt("language", *c.language);
        } else {
            // All rows share one device, so the key has to be removed for a row that wants none.
            device.prefs.DeleteKey("language");
        }
        // -100 marks the row without a key in failure output; no row uses it as a language.
        SCOPED_TRACE(c.language ? *c.language : -100);
        EXPECT_EQ(texts.GetText(c.id), c.text);
        EXPECT_EQ(texts.GetMissionText(c.id), c.missionText);
        EXPECT_EQ(texts.GetDaMissionText(c.id), c.dailyText);
    }
}

TEST_F(TranslationSystemTest, UpdateLanguageShowsOneLanguagesObjectsAndHidesTheOthers) {
    std::vector<SceneObject*> polish, english;
    for (int i = 0; i < 2; ++i) {
        polish.push_back(&scene.Create("pl"));
        english.push_back(&scene.Create("en"));
        texts.PlTextsToChange.push_back(polish.back());
        texts.EngTextsToChange.push_back(english.back());
    }
    // One English object starts hidden, so the switch to English must turn it on and not merely
    // leave it as it was.
    english[0]->SetActive(false);
    // An English object beyond the pairs is left alone.
    SceneObject& spare = scene.Create("spare");
    texts.EngTextsToChange.push_back(&spare);

    texts.UpdateLanguage(1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(polish[i]->activeSelf());
        EXPECT_TRUE(english[i]->activeSelf());
    }
    // An unknown language changes nothing: the Polish object stays hidden from the call before.
    texts.UpdateLanguage(7);
    EXPECT_FALSE(polish[0]->activeSelf());
    texts.UpdateLanguage(0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(polish[i]->activeSelf());
        EXPECT_FALSE(english[i]->activeSelf());
    }
    // The spare sits at index 2, where there is no Polish partner, so even the switch to Polish
    // leaves it showing.
    EXPECT_TRUE(spare.activeSelf());
}

struct RelabelCase {
    std::string before;
    int language;
    std::string after;
};

TEST_F(TranslationSystemTest, UpdateLanguageRewritesLabelsMatchedByWordingInAnyLetterCase) {
    const RelabelCase cases[] = {
        {"backpack", 0, "Plecak"},
        {"Close", 0, "Zamknij"},      // the lower of two equal wordings wins
        {"zamknij", 1, "Close"},      // the same the other way
        {"łÓDŹ", 1, "Boat"},          // Polish letters compare in upper case too
        {"Plecak", 0, "Plecak"},      // already Polish: no English wording matches
        {"Level 3", 0, "Level 3"},    // rewritten by code, matches nothing
        {"Backpack", 2, "Backpack"},  // no such language
        {"", 1, ""},
    };
    for (const RelabelCase& c : cases) {
        // Labels of earlier rows still exist in the scene; clearing the list leaves just this
        // row's label to be rewritten.
        texts.AllSmallTexts.clear();
        TextLabel& label = AddLabel(c.before);
        texts.UpdateLanguage(c.language);
        EXPECT_EQ(label.text, c.after) << c.before << " to language " << c.language;
    }
}

TEST_F(TranslationSystemTest, SwitchingBackAndForthFindsTheLabelsAgain) {
    TextLabel& backpack = AddLabel("Backpack");
    TextLabel& boat = AddLabel("Boat");
    TextLabel& own = AddLabel("Hello");

    texts.UpdateLanguage(0);
    EXPECT_EQ(backpack.text, "Plecak");
    EXPECT_EQ(boat.text, "Łódź");
    texts.UpdateLanguage(1);
    // The second call finds labels already in English, which match no Polish wording, and must
    // leave them as they are.
    texts.UpdateLanguage(1);
    EXPECT_EQ(backpack.text, "Backpack");
    EXPECT_EQ(boat.text, "Boat");
    EXPECT_EQ(own.text, "Hello");
}

}  // namespace
}  // namespace brivell
