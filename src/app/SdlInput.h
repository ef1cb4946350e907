#pragma once

#include <SDL.h>

#include "platform/Services.h"

namespace brivell {

class SceneObject;

// Keyboard state read from SDL events: arrows or WASD walk, Esc and Backspace are the back key.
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
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    const SceneObject* walker_ = nullptr;
    Vec3 target_;
    Vec3 lastPosition_;
    int stillFrames_ = 0;
};

}  // namespace brivell
