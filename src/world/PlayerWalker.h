#pragma once

#include <vector>

#include "platform/Component.h"

namespace brivell {

class Fight;
class TimeCountingSystem;

// The rectangle of the world that one land covers.
struct LandBounds {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// Walks the player object, on which it sits, in the direction the player asks for, at a steady
// speed and within the current land. It walks in the physics step, so the trigger zones see each
// move in the same step. Nobody walks during a fight, a journey or the wait for resurrection.
class PlayerWalker : public ComponentOf<PlayerWalker> {
public:
    float walkSpeed = 4;                 // world units per second
    std::vector<LandBounds> landBounds;  // by land number

    void OnStart() override;
    void OnPhysics() override;

private:
    bool MayWalk() const;

    const TimeCountingSystem* timers_ = nullptr;
    const Fight* fight_ = nullptr;
};

}  // namespace brivell
