/*
 * Keeps the held keys as bits per direction, changed by key events, and works out the walk from
 * them whenever it is asked. The back key is instead a flag that stays set until BeginFrame clears
 * it.
 */
#include "app/render/SdlInput.h"

namespace brivell {
namespace {

constexpr unsigned kArrowKey = 1, kLetterKey = 2;

}  // namespace

void SdlInput::Handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const bool down = event.type == SDL_KEYDOWN;
    // Touches only this key's bit, so a repeated key-down changes nothing.
    auto hold = [down](unsigned& keys, unsigned key) { keys = down ? keys | key : keys & ~key; };
    switch (event.key.keysym.sym) {
        case SDLK_LEFT:
            hold(left_, kArrowKey);
            break;
        case SDLK_a:
            hold(left_, kLetterKey);
            break;
        case SDLK_RIGHT:
            hold(right_, kArrowKey);
            break;
        case SDLK_d:
            hold(right_, kLetterKey);
            break;
        case SDLK_UP:
            hold(up_, kArrowKey);
            break;
        case SDLK_w:
            hold(up_, kLetterKey);
            break;
        case SDLK_DOWN:
            hold(down_, kArrowKey);
            break;
        case SDLK_s:
            hold(down_, kLetterKey);
            break;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            // Repeats of a held key are passed over: one press goes back once.
            if (down && event.key.repeat == 0) backPressed_ = true;
            break;
        default:
            break;
    }
}

// Opposite directions cancel out. A diagonal is (1, 1), longer than a straight step, as nothing is
// normalised here.
Vec3 SdlInput::WalkDirection() const {
    // World y grows upwards, the screen's downwards.
    return {static_cast<float>((right_ != 0) - (left_ != 0)),
            static_cast<float>((up_ != 0) - (down_ != 0)), 0};
}

}  // namespace brivell
