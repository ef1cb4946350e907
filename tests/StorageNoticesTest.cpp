/*
 * Runs the real game on a headless platform and checks when two storage notices appear under the
 * canvas and in which wording. Each test sets the fake device's state, calls Start to build the
 * game and run one frame, then reads the notices from the scene. State meant for the start must be
 * set before Start; a later change to the device shows only after another RunFrame.
 */
#include "shell/StorageNotices.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"

namespace brivell {
namespace {

const Content& GameContent() {
    static const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    return content;
}

class StorageNoticesTest : public testing::Test {
protected:
    // Declared before the game, so it is destroyed after the scene built on its platform.
    HeadlessPlatform device;
    std::unique_ptr<Scene> game;

    void Start(int language = 0) {
        // The language is stored before the game is built; 0 gives the Polish texts and 1 the
        // English.
        device.prefs.SetInt("language", language);
        game = MakeGame(device.platform(), GameContent());
        game->RunFrame(0.1f);
    }
    // Finds hidden notices too, so Shown can return false for one; the name must exist under
    // Canvas.
    SceneObject& Notice(const char* name) {
        return *game->FindByPath(std::string("Canvas/") + name);
    }
    bool Shown(const char* name) { return Notice(name).activeSelf(); }
    std::string Text(const char* name) {
        return Notice(name).FindChild("Text")->Get<TextLabel>()->text;
    }
    void PressOk(const char* name) { Notice(name).FindChild("Ok")->Get<Button>()->Click(); }
};

TEST_F(StorageNoticesTest, StorageThatWorksAndAReadableStoreTellNothing) {
    Start();
    EXPECT_FALSE(Shown("ProgressNotKept"));
    EXPECT_FALSE(Shown("SettingsKeptAside"));
}

// Storage that takes no writes is told once, in the player's language, also when it fails only
// later in the game.
TEST_F(StorageNoticesTest, ProgressThatCannotBeKeptIsToldOnce) {
    Start(1);
    EXPECT_FALSE(Shown("ProgressNotKept"));
    device.prefs.storageWorks = false;
    game->RunFrame(0.1f);
    ASSERT_TRUE(Shown("ProgressNotKept"));
    EXPECT_EQ(Text("ProgressNotKept"), GameContent().texts.ui.at("progress_not_kept").en);
    PressOk("ProgressNotKept");
    // Storage still fails during this frame, so a notice that stays hidden proves it is told once.
    game->RunFrame(0.1f);
    EXPECT_FALSE(Shown("ProgressNotKept"));
}

TEST_F(StorageNoticesTest, SettingsKeptAsideAreToldAtStart) {
    device.system.startupNotices = {StartupNotice::SettingsKeptAside};
    Start(0);
    ASSERT_TRUE(Shown("SettingsKeptAside"));
    EXPECT_EQ(Text("SettingsKeptAside"), GameContent().texts.ui.at("settings_kept_aside").pl);
    EXPECT_FALSE(Shown("ProgressNotKept"));
}

// In a browser the data lives in the browser's storage, and the notices say so, not "disk".
TEST_F(StorageNoticesTest, InABrowserTheNoticesSpeakOfTheBrowsersStorage) {
    device.system.keepsDataInBrowser = true;
    device.system.startupNotices = {StartupNotice::SettingsKeptAside};
    Start(1);
    EXPECT_EQ(Text("SettingsKeptAside"),
              GameContent().texts.ui.at("settings_kept_aside_browser").en);
    device.prefs.storageWorks = false;
    game->RunFrame(0.1f);
    const std::string told = Text("ProgressNotKept");
    EXPECT_EQ(told, GameContent().texts.ui.at("progress_not_kept_browser").en);
    // find returns npos when the words are absent: the first check wants them present, the next
    // wants "disk" absent.
    EXPECT_NE(told.find("browser's storage"), std::string::npos);
    EXPECT_EQ(told.find("disk"), std::string::npos);
}

}  // namespace
}  // namespace brivell
