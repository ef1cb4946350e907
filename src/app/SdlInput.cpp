/*
 * Folds key events into four held-direction flags and a back press, which the game then polls as a
 * walk direction.
 */
#include "app/SdlInput.h"

namespace brivell {

void SdlInput::Handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const bool down = event.type == SDL_KEYDOWN;
    switch (event.key.keysym.sym) {
        case SDLK_LEFT:
        case SDLK_a:
            left_ = down;
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            right_ = down;
            break;
        case SDLK_UP:
        case SDLK_w:
            up_ = down;
            break;
        case SDLK_DOWN:
        case SDLK_s:
            down_ = down;
            break;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            // Repeats from a held key are ignored, so one press counts once.
            if (down && event.key.repeat == 0) backPressed_ = true;
            break;
        default:
            break;
    }
}

Vec3 SdlInput::WalkDirection() const {
    // World y grows upwards, the screen's downwards.
    return {static_cast<float>(right_ - left_), static_cast<float>(up_ - down_), 0};
}

}  // namespace brivell
