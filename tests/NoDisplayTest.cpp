// Without a desktop session the program says so instead of running with no window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/render/FrontEnd.h"

namespace brivell {
namespace {

TEST(NoDisplayTest, AWindowWhereSdlCanShowNoneIsRefusedWithTheReason) {
    // What SDL falls back to when neither X11 nor Wayland answers.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "offscreen", 1), 0);
    try {
        FrontEnd window(false, BRIVELL_SOURCE_CONTENT, false, RendererKind::Software);
        ADD_FAILURE() << "a window was opened where none can be seen";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no display to open a window on"), std::string::npos)
            << e.what();
    }
    unsetenv("SDL_VIDEODRIVER");
    // Headless runs draw offscreen on purpose.
    EXPECT_NO_THROW(FrontEnd(true, BRIVELL_SOURCE_CONTENT));
}

}  // namespace
}  // namespace brivell
