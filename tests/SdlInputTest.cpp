#include "app/render/SdlInput.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Headless.h"
#include "platform/Scene.h"

namespace brivell {
namespace {

SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

class SdlInputTest : public testing::Test {
protected:
    HeadlessPlatform device;
    Scene scene{device.platform()};
    SceneObject& player = scene.Create("player", "Player");
    SdlInput input;

    // The player's walk over one frame, as a walking component would do it.
    void Step(float distance) {
        const Vec3 d = input.WalkDirection();
        player.position.x += d.x * distance;
        player.position.y += d.y * distance;
        input.BeginFrame();
    }
};

TEST_F(SdlInputTest, KeysWalkWithWorldYUpAndEscapeIsTheBackKeyForOneFrame) {
    input.Handle(Key(SDLK_w, true));
    input.Handle(Key(SDLK_LEFT, true));
    EXPECT_EQ(input.WalkDirection(), (Vec3{-1, 1, 0}));
    input.Handle(Key(SDLK_w, false));
    input.Handle(Key(SDLK_s, true));
    EXPECT_EQ(input.WalkDirection(), (Vec3{-1, -1, 0}));

    input.Handle(Key(SDLK_ESCAPE, true));
    EXPECT_TRUE(input.BackPressed());
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    input.Handle(Key(SDLK_BACKSPACE, true, /*repeat=*/true));
    EXPECT_FALSE(input.BackPressed());
}

TEST_F(SdlInputTest, BothKeysOfADirectionMustBeLetGoToStop) {
    const struct {
        SDL_Keycode arrow, letter;
        Vec3 direction;
    } cases[] = {
        {SDLK_LEFT, SDLK_a, {-1, 0, 0}},
        {SDLK_RIGHT, SDLK_d, {1, 0, 0}},
        {SDLK_UP, SDLK_w, {0, 1, 0}},
        {SDLK_DOWN, SDLK_s, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.arrow));
        input.Handle(Key(c.arrow, true));
        input.Handle(Key(c.letter, true));
        input.Handle(Key(c.letter, false));
        EXPECT_EQ(input.WalkDirection(), c.direction);
        input.Handle(Key(c.letter, true));
        input.Handle(Key(c.arrow, false));
        EXPECT_EQ(input.WalkDirection(), c.direction);
        input.Handle(Key(c.letter, false));
        EXPECT_EQ(input.WalkDirection(), (Vec3{}));
    }
}

TEST_F(SdlInputTest, WalksToATappedSpotAndStopsThere) {
    input.WalkTo({3, 4, 0}, player);
    const Vec3 d = input.WalkDirection();
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_FLOAT_EQ(d.y, 0.8f);
    for (int frame = 0; frame < 200 && input.HasWalkTarget(); ++frame)
        Step(0.05f);
    EXPECT_FALSE(input.HasWalkTarget());
    EXPECT_NEAR(std::hypot(player.position.x - 3, player.position.y - 4), 0, 0.1);
    EXPECT_EQ(input.WalkDirection(), (Vec3{}));
}

TEST_F(SdlInputTest, StepsTooLongToStopNearTheSpotEndOnceItIsPassed) {
    input.WalkTo({1, 0, 0}, player);
    Step(0.7f);
    EXPECT_TRUE(input.HasWalkTarget());
    Step(0.7f);  // at 1.4: past it
    EXPECT_FALSE(input.HasWalkTarget());
}

TEST_F(SdlInputTest, AWalkingKeyTheStillPlayerOrAJumpEndTheWalk) {
    input.WalkTo({10, 0, 0}, player);
    input.Handle(Key(SDLK_d, true));
    EXPECT_FALSE(input.HasWalkTarget());
    input.Handle(Key(SDLK_d, false));

    input.WalkTo({10, 0, 0}, player);
    for (int frame = 0; frame < SdlInput::StuckFrames; ++frame)
        input.BeginFrame();  // held in a fight or a journey: he does not move
    EXPECT_FALSE(input.HasWalkTarget());

    input.WalkTo({10, 0, 0}, player);
    player.position = {50, 50, 0};  // carried off to a fight's place
    input.BeginFrame();
    EXPECT_FALSE(input.HasWalkTarget());
}

TEST_F(SdlInputTest, KeysOverrideAWalkTargetsDirection) {
    input.WalkTo({10, 0, 0}, player);
    input.Handle(Key(SDLK_UP, true));
    EXPECT_EQ(input.WalkDirection(), (Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace brivell
