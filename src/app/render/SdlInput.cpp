/*
 * Turns SDL keyboard and controller events into a walking direction and a one-frame back press.
 * Handle passes each event to HandlePad first and then reads it as a key; both set or clear bits
 * in the same four direction masks. WalkDirection looks only at whether a mask is non-zero, so it
 * can be asked at any point after the frame's events.
 */
#include "app/render/SdlInput.h"

#include "app/render/GamepadInput.h"

namespace brivell {
namespace {

// Each source has a bit of its own, so the masks can be combined: kPad is 4 | 8 = 12.
constexpr unsigned kArrowKey = 1, kLetterKey = 2, kPadButton = 4, kPadStick = 8;
constexpr unsigned kPad = kPadButton | kPadStick;
constexpr int kStickLean = GamepadInput::kStickLean;

// With the arrow held (1), pressing the letter gives 3; letting go of the arrow leaves 2, still a
// walk.
void Hold(unsigned& keys, unsigned key, bool down) {
    keys = down ? keys | key : keys & ~key;
}

}  // namespace

// Key repeats need no filter for walking, as setting a bit twice changes nothing.
void SdlInput::Handle(const SDL_Event& event) {
    HandlePad(event);
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const bool down = event.type == SDL_KEYDOWN;
    auto hold = [down](unsigned& keys, unsigned key) { Hold(keys, key, down); };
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
            // A held key keeps sending SDL_KEYDOWN; without the repeat test it would count as a
            // new press in later frames. The release does not clear the flag, so a tap within one
            // frame still counts.
            if (down && event.key.repeat == 0) backPressed_ = true;
            break;
        default:
            break;
    }
}

// The d-pad and the left stick walk as the arrows do; the east button is the back key.
void SdlInput::HandlePad(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    Hold(left_, kPadButton, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    Hold(right_, kPadButton, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    Hold(up_, kPadButton, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    Hold(down_, kPadButton, down);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    if (down) backPressed_ = true;
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int value = event.caxis.value;
            // The stick's y grows downwards, as the screen's.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // Both sides are set from each x event, so a stick flung from left to right drops
                // the left bit at once. A value of exactly kStickLean does not walk yet.
                Hold(left_, kPadStick, value < -kStickLean);
                Hold(right_, kPadStick, value > kStickLean);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                Hold(up_, kPadStick, value < -kStickLean);
                Hold(down_, kPadStick, value > kStickLean);
            }
            break;
        }
        // Keyboard bits survive: a mask of 5, arrow and d-pad, becomes 1.
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad pulled out sends no button's release: its walk ends with it.
            for (unsigned* keys : {&left_, &right_, &up_, &down_})
                *keys &= ~kPad;
            break;
        default:
            break;
    }
}

// Opposite directions held together cancel to 0. A diagonal is (1, 1), not scaled to length one.
Vec3 SdlInput::WalkDirection() const {
    // World y grows upwards, the screen's downwards.
    return {static_cast<float>((right_ != 0) - (left_ != 0)),
            static_cast<float>((up_ != 0) - (down_ != 0)), 0};
}

}  // namespace brivell
