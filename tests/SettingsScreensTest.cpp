// The settings as the player meets them in the default world: the language picker of the first
// start, the save indicators, the settings panel's buttons, the guide and the question before
// the save is removed.

#include <gtest/gtest.h>

#include <memory>

#include "persistence/SettingsSystem.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Widgets.h"
#include "scene/MakeGame.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

const std::filesystem::path kContent = BRIVELL_SOURCE_CONTENT;

class SettingsScreensTest : public testing::Test {
protected:
    // The order matters: the game is built on the device's platform, so the device must be made
    // first and destroyed last.
    HeadlessPlatform device;
    std::unique_ptr<Scene> game = MakeGame(device.platform(), kContent);

    // The old game is gone before the new one is built, as with a real restart. The device stays,
    // so what the new game still knows comes from what was stored there. References taken from the
    // old game are no longer valid.
    void Restart() {
        game.reset();
        game = MakeGame(device.platform(), kContent);
    }
    // Looked up on each call, because Restart replaces the system along with its scene.
    SettingsSystem& Settings() const { return FindSettings(*game); }
    bool Shown(const std::string& path) const { return game->FindByPath(path)->IsActive(); }
    std::string Text(const std::string& path) const {
        return game->FindByPath(path)->Get<TextLabel>()->text;
    }
    // Calls the button directly, not through a tap on the screen, so it works even while the
    // language picker lies over it. The frame afterwards lets the game act on the click before
    // anything is checked.
    void Click(const std::string& path) {
        game->FindByPath(path)->Get<Button>()->Click();
        game->RunFrame(1.0f / 60);
    }
};

// The title names the choice in both languages, which takes two lines; centred in its box, a
// box too low for them spills onto the button under it.
TEST_F(SettingsScreensTest, TheLanguagePickersTitleHoldsTwoLinesAboveTheButtons) {
    const SceneObject& title = *game->FindByPath("Canvas/LanguagePicker/Title");
    const UiRect& box = *title.Get<UiRect>();
    const UiRect& first = *game->FindByPath("Canvas/LanguagePicker/Polish")->Get<UiRect>();
    // A line is taken as 1.25 times the font size: at size 40 that is 50, so two lines need a box
    // at least 100 high.
    const float lineHeight = 1.25f * static_cast<float>(title.Get<TextLabel>()->fontSize);
    EXPECT_GE(box.h, 2 * lineHeight);
    // Here y grows downwards, so the title's lower edge must not pass the button's upper one. The
    // two can be compared directly, as both lie in the picker.
    EXPECT_LE(box.y + box.h, first.y);
}

// The caption is checked before the restart to see that the choice works at once, and the panel's
// title after it to see that it was stored.
TEST_F(SettingsScreensTest, TheFirstStartAsksForTheLanguageOnceAndTheChoiceHolds) {
    EXPECT_TRUE(Shown("Canvas/LanguagePicker"));
    Click("Canvas/LanguagePicker/English");
    EXPECT_FALSE(Shown("Canvas/LanguagePicker"));
    EXPECT_EQ(Settings().languageId, 1);
    EXPECT_EQ(Text("Canvas/PanelButtons/panel_settings/Caption"), "Options");
    Restart();
    EXPECT_FALSE(Shown("Canvas/LanguagePicker"));
    EXPECT_EQ(Text("Canvas/Settings/Title"), "Options");
    EXPECT_EQ(Text("Canvas/Settings/Language/Caption"), "Language: Eng");
}

TEST_F(SettingsScreensTest, ASaveShowsItsNoticeForAMoment) {
    // No frame is run before the first checks: when SaveGame returns, the saving notice is already
    // hidden and the saved one is up.
    Settings().SaveGame();
    EXPECT_FALSE(Shown("Canvas/Saving"));
    EXPECT_TRUE(Shown("Canvas/GameSaved"));
    // 120 frames of a sixtieth make two seconds, by which time the notice must be gone.
    for (int i = 0; i < 120; ++i)
        game->RunFrame(1.0f / 60);
    EXPECT_FALSE(Shown("Canvas/GameSaved"));
}

TEST_F(SettingsScreensTest, TheSettingButtonsCycleAndLabelTheirSettings) {
    Click("Canvas/PanelButtons/panel_settings");
    EXPECT_TRUE(Shown("Canvas/Settings"));
    // No language has been chosen yet, so the captions are still the Polish ones.
    EXPECT_EQ(Text("Canvas/Settings/FrameRate/Caption"), "Limit klatek: 60");
    Click("Canvas/Settings/FrameRate");
    EXPECT_EQ(Text("Canvas/Settings/FrameRate/Caption"), "Limit klatek: 120");
    EXPECT_EQ(device.system.frameRateLimit, 120);
    Click("Canvas/Settings/Sound");
    EXPECT_EQ(device.system.masterVolume, 0);
    EXPECT_EQ(Text("Canvas/Settings/Sound/Caption"), "Dźwięk: wyłączony");
    EXPECT_EQ(Text("Canvas/Settings/Quality/Caption"), "Jakość: niska");
    Click("Canvas/Settings/Quality");
    EXPECT_EQ(Text("Canvas/Settings/Quality/Caption"), "Jakość: średnia");
    Click("Canvas/Settings/Language");
    // Changing the language rewrites the captions of the other buttons too, and the quality chosen
    // just before is kept.
    EXPECT_EQ(Text("Canvas/Settings/Quality/Caption"), "Quality: medium");
    // Five clicks have run five frames, about 0.08 seconds, which is still shown as zero.
    EXPECT_EQ(Text("Canvas/Settings/TimePlayed"), "Time played: 00:00:00");
}

// Both the panel's button and the guide's own button carry a mark. Nothing here calls SaveGame, so
// opening the guide has to store that fact by itself to outlast the restart.
TEST_F(SettingsScreensTest, OpeningTheGuideTakesItsMarksAwayForGood) {
    EXPECT_TRUE(Shown("Canvas/PanelButtons/panel_settings/Attention"));
    Click("Canvas/PanelButtons/panel_settings");
    Click("Canvas/Settings/Guide");
    EXPECT_TRUE(Shown("Canvas/Guide"));
    EXPECT_FALSE(Shown("Canvas/Settings/Guide/Attention"));
    Restart();
    EXPECT_FALSE(Shown("Canvas/PanelButtons/panel_settings/Attention"));
}

TEST_F(SettingsScreensTest, TheSaveIsRemovedOnlyAfterTheQuestion) {
    // Without this there would be no stored save, and the checks that it is still there could not
    // pass.
    Settings().SaveGame();
    Click("Canvas/PanelButtons/panel_settings");
    Click("Canvas/Settings/RemoveSave");
    EXPECT_TRUE(Shown("Canvas/RemoveSaveQuestion"));
    EXPECT_TRUE(device.prefs.HasKey("mainSave"));
    Click("Canvas/RemoveSaveQuestion/No");
    EXPECT_TRUE(device.prefs.HasKey("mainSave"));
    Click("Canvas/Settings/RemoveSave");
    Click("Canvas/RemoveSaveQuestion/Yes");
    EXPECT_FALSE(device.prefs.HasKey("mainSave"));
    // The headless device only notes the wish to quit, so the test can go on and read it.
    EXPECT_TRUE(device.system.quitRequested);
}

TEST_F(SettingsScreensTest, TheOnlinePanelOpensTheFormsAndTellsTheVersion) {
    Click("Canvas/PanelButtons/panel_online");
    Click("Canvas/Online/ReportBug");
    Click("Canvas/Online/JoinTranslation");
    ASSERT_EQ(device.system.openedUrls.size(), 2u);
    for (const std::string& url : device.system.openedUrls)
        EXPECT_TRUE(url.starts_with("https://")) << url;
    // The same text that ends a save record as its version tag.
    EXPECT_EQ(Text("Canvas/Online/Version"), "0.5a");
    // Polish is still the language here, so of the two texts about the game only the Polish one
    // may show.
    EXPECT_TRUE(Shown("Canvas/Online/About"));
    EXPECT_FALSE(Shown("Canvas/Online/AboutEng"));
}

}  // namespace
}  // namespace brivell
