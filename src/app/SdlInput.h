#pragma once

#include <SDL.h>

#include "platform/Services.h"

namespace brivell {

// Keyboard state read from SDL events: arrows or WASD walk, Esc and Backspace are the back key.
class SdlInput : public Input {
public:
    // Call once per frame before the events of that frame.
    void BeginFrame() { backPressed_ = false; }
    void Handle(const SDL_Event& event);

    bool BackPressed() const override { return backPressed_; }
    Vec3 WalkDirection() const override;

private:
    bool backPressed_ = false;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace brivell
