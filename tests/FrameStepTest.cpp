// The step every front end takes: the real game on the headless front end, stepped at the moments
// the step itself asks for, as the desktop loop and the browser's page do.

#include "app/render/FrameStep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/desktop/DesktopGame.h"
#include "app/desktop/DesktopSystem.h"
#include "app/render/FrontEnd.h"
#include "app/render/SdlInput.h"
#include "platform/Headless.h"
#include "scene/MakeGame.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

constexpr double kFrame = 1.0 / 60;

SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

class FrameStepTest : public testing::Test {
protected:
    HeadlessPlatform device;
    DesktopSystem system;
    SdlInput input;
    Platform platform{device.clock, device.random, device.prefs, device.notifications,
                      device.log,   system,        input};
    FrontEnd frontEnd{true, BRIVELL_SOURCE_CONTENT};
    std::unique_ptr<DesktopGame> game;

    void SetUp() override {
        // A player who has chosen his language and read the notice: the land and the HUD.
        StoreChosenLanguage(device.prefs, 0);
        device.prefs.SetInt(prefkeys::NotificationsNoticeRead, 1);
        game = std::make_unique<DesktopGame>(platform, system, ReadContent(BRIVELL_SOURCE_CONTENT));
    }

    // One step at `now` with these events and those SDL has; true when it drew.
    static bool Step(FrameStep& step, double now, std::initializer_list<SDL_Event> events = {}) {
        for (SDL_Event event : events)
            SDL_PushEvent(&event);
        step.Begin(now);
        SDL_Event event;
        while (SDL_PollEvent(&event))
            step.Handle(event);
        return step.Run();
    }
    // Steps whenever the step asks until the screen stands still; the moment of the last step.
    static double SettleDown(FrameStep& step, double now) {
        for (int i = 0; i < 600 && step.NextStepAt() - now < 0.5; ++i) {
            now = step.NextStepAt();
            Step(step, now);
        }
        return now;
    }
};

// A held key sends no event between its repeats, and a browser's none at all: the walk itself
// must keep the steps coming at the frame rate and the frames drawn, not one a second.
TEST_F(FrameStepTest, AHeldWalkKeyKeepsTheStepsComingAtTheFrameRate) {
    FrameStep step(*game, system, frontEnd, input, {}, 0, 0);
    double now = SettleDown(step, 0);
    ASSERT_GE(step.NextStepAt() - now, 0.5) << "the first screen stands still";
    const float startX = FindPlayerObject(game->scene()).position.x;

    Step(step, now, {Key(SDLK_RIGHT, true)});
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
        ASSERT_NEAR(step.NextStepAt() - now, kFrame, 1e-9) << "step " << i;
        now = step.NextStepAt();
        drawn += Step(step, now) ? 1 : 0;
    }
    EXPECT_GE(drawn, 45);
    EXPECT_GT(FindPlayerObject(game->scene()).position.x, startX + 1);

    now = step.NextStepAt();
    Step(step, now, {Key(SDLK_RIGHT, false)});
    now = SettleDown(step, now);
    EXPECT_GE(step.NextStepAt() - now, 0.5) << "let go, it stands still again";
}

// The notifications due are looked for before the game's frame, which may end their state and
// cancel them, and no more often than asked.
TEST_F(FrameStepTest, NotificationsDueComeBeforeTheFrameAtMostAsOftenAsAsked) {
    std::vector<uint64_t> framesBefore;
    FrameStep step(
        *game, system, frontEnd, input, [&] { framesBefore.push_back(game->scene().frameCount); },
        1.0, 0);
    const uint64_t first = game->scene().frameCount;
    for (int i = 0; i < 120; ++i)
        Step(step, i / 60.0);
    EXPECT_EQ(framesBefore, (std::vector<uint64_t>{first, first + 60}));
}

}  // namespace
}  // namespace brivell
