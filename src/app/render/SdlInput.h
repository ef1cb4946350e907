#pragma once

#include <SDL.h>

#include "platform/Services.h"

namespace brivell {

class SceneObject;

// Keyboard state read from SDL events: arrows or WASD walk, Esc and Backspace are the back key.
// SDL lets go of the held keys when the window loses focus, so no walk goes on unheld.
// A tap on the ground sets a walk target: the player walks towards it until within 0.1 units,
// until he passes it, stands still (blocked, or held by a fight or a journey) or is carried
// off (a fight or a journey moved him), or until a walking key is pressed.
class SdlInput : public Input {
public:
    static constexpr float ArrivalDistance = 0.1f;
    // Frames without a step after which a walk towards a target is given up.
    static constexpr int StuckFrames = 10;

    // Call once per frame before the events of that frame.
    void BeginFrame();
    void Handle(const SDL_Event& event);
    // The player object must outlive the walk (it lives as long as the scene).
    void WalkTo(Vec3 target, const SceneObject& player);
    bool HasWalkTarget() const { return walker_ != nullptr; }

    bool BackPressed() const override { return backPressed_; }
    Vec3 WalkDirection() const override;

private:
    void StopWalking() { walker_ = nullptr; }

    bool backPressed_ = false;
    // Per direction, which of its two keys are held (1 the arrow, 2 the letter): letting go of
    // one while the other is held keeps the walk going.
    unsigned left_ = 0, right_ = 0, up_ = 0, down_ = 0;
    const SceneObject* walker_ = nullptr;
    Vec3 target_;
    Vec3 lastPosition_;
    int stillFrames_ = 0;
};

}  // namespace brivell
