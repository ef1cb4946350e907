#pragma once

#include <SDL.h>

#include "platform/Services.h"

namespace brivell {

// Keyboard and game controller state read from SDL events: arrows or WASD, a pad's d-pad or its
// left stick walk; Esc, Backspace and the pad's east button are the back key. SDL lets go of the
// held keys when the window loses focus, so no walk goes on unheld.
class SdlInput : public Input {
public:
    // Call once per frame before the events of that frame.
    void BeginFrame() { backPressed_ = false; }
    void Handle(const SDL_Event& event);

    bool BackPressed() const override { return backPressed_; }
    Vec3 WalkDirection() const override;

private:
    void HandlePad(const SDL_Event& event);

    bool backPressed_ = false;
    // Per direction, which of its keys are held (1 the arrow, 2 the letter, 4 the d-pad, 8 the
    // stick): letting go of one while another is held keeps the walk going.
    unsigned left_ = 0, right_ = 0, up_ = 0, down_ = 0;
};

}  // namespace brivell
