#include "app/desktop/DesktopGame.h"

#include <gtest/gtest.h>

#include "app/desktop/DesktopSystem.h"
#include "persistence/SettingsSystem.h"
#include "platform/Headless.h"
#include "scene/MakeGame.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

class DesktopGameTest : public testing::Test {
protected:
    HeadlessPlatform device;
    DesktopSystem system;
    Platform platform{device.clock, device.random, device.prefs, device.notifications,
                      device.log,   system,        device.input};
    DesktopGame game{platform, system, ReadContent(BRIVELL_SOURCE_CONTENT)};
};

// Closing the window, a signal and the last headless frame all end here: the game is saved.
TEST_F(DesktopGameTest, QuittingSavesFirst) {
    game.scene().RunFrame(0.1f);
    device.prefs.DeleteAll();
    game.Quit();
    EXPECT_EQ(device.prefs.GetInt("saveLocated"), 1);
    EXPECT_FALSE(device.prefs.GetString("mainSave").empty());
    EXPECT_TRUE(system.quitRequested());
}

// An import asks for the game to be built anew; the new scene reads what is stored then.
TEST_F(DesktopGameTest, ARebuildAskedForMakesTheSceneAnewFromTheStore) {
    EXPECT_FALSE(game.RebuildIfAsked());
    EXPECT_EQ(FindSettings(game.scene()).languageId, 0);
    device.prefs.SetInt("language", 1);
    system.RestartGame();
    EXPECT_TRUE(game.RebuildIfAsked());
    EXPECT_EQ(FindSettings(game.scene()).languageId, 1);
    EXPECT_FALSE(game.RebuildIfAsked());
    game.scene().RunFrame(0.1f);
}

}  // namespace
}  // namespace brivell
