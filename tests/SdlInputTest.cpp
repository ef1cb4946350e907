/*
 * Feeds hand-made SDL key events to SdlInput and reads back the walking direction and the back
 * key. Handle updates the state from each event, so held keys last over several calls, while
 * BeginFrame ends the back press of the frame before.
 */
#include "app/render/SdlInput.h"

#include <gtest/gtest.h>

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
    SdlInput input;
};

TEST_F(SdlInputTest, KeysWalkWithWorldYUpAndEscapeIsTheBackKeyForOneFrame) {
    input.Handle(Key(SDLK_w, true));
    input.Handle(Key(SDLK_LEFT, true));
    // W gives +1 because world y points up, and the diagonal is not scaled to length one.
    EXPECT_EQ(input.WalkDirection(), (Vec3{-1, 1, 0}));
    input.Handle(Key(SDLK_w, false));
    input.Handle(Key(SDLK_s, true));
    EXPECT_EQ(input.WalkDirection(), (Vec3{-1, -1, 0}));

    input.Handle(Key(SDLK_ESCAPE, true));
    EXPECT_TRUE(input.BackPressed());
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    // The repeat of a key held down does not count as a new press.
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
    // The cases share one input, so each must end with both of its keys released.
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.arrow));
        input.Handle(Key(c.arrow, true));
        input.Handle(Key(c.letter, true));
        input.Handle(Key(c.letter, false));
        EXPECT_EQ(input.WalkDirection(), c.direction);
        // Now the letter stays down and the arrow is let go, the other way round from above.
        input.Handle(Key(c.letter, true));
        input.Handle(Key(c.arrow, false));
        EXPECT_EQ(input.WalkDirection(), c.direction);
        input.Handle(Key(c.letter, false));
        EXPECT_EQ(input.WalkDirection(), (Vec3{}));
    }
}

}  // namespace
}  // namespace brivell
