#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Values.h"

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
//
// A walk to a spot (a tap on the ground) goes straight towards it and ends within
// ArrivalDistance of it, once the player has passed it (a step too long to stop near it), stood
// still for StuckSteps steps (blocked at the land's edge, or held by a fight or a journey), been
// carried off (a fight or a journey moved him), or once the player walks another way himself.
class PlayerWalker : public ComponentOf<PlayerWalker> {
public:
    static constexpr float ArrivalDistance = 0.1f;
    static constexpr int StuckSteps = 10;

    float walkSpeed = 4;                 // world units per second
    std::vector<LandBounds> landBounds;  // by land number

    void OnStart() override;
    void OnPhysics() override;

    void WalkTo(Vec3 target);
    void StopWalking() { walkingToSpot_ = false; }
    bool HasWalkTarget() const { return walkingToSpot_; }

private:
    bool MayWalk() const;
    void FollowOrEndWalk();
    Vec3 TowardsTarget() const;

    const TimeCountingSystem* timers_ = nullptr;
    const Fight* fight_ = nullptr;
    bool walkingToSpot_ = false;
    Vec3 target_;
    Vec3 lastPosition_;  // at the step before
    int stillSteps_ = 0;
};

}  // namespace brivell
