#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Values.h"
#include "world/SolidGround.h"

namespace brivell {

class Fight;
class TimeCountingSystem;

// The rectangle of the world that one land covers.
struct LandBounds {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// Walks the player object, on which it sits, in the direction the player asks for, at a steady
// speed and within the current land, around its solid tiles: his feet never step onto one, and
// a step that would is taken along the other axis alone, so he slides along a wall. Someone
// standing on a solid tile already (a save from before the tile was solid) walks freely until he
// is off it. It walks in the physics step, so the trigger zones see each move in the same step.
// Nobody walks during a fight, a journey or the wait for resurrection.
//
// A walk to a spot (a tap on the ground) takes the shortest way around the solid tiles, spot by
// spot in straight lines, to the spot, or to the shore nearest to it when it lies on water or a
// house. It ends within ArrivalDistance of its last spot, once the player has passed that (a step
// too long to stop near it), stood still for StuckSteps steps (blocked at the land's edge, or
// held by a fight or a journey), been carried off (a fight or a journey moved him), or once the
// player walks another way himself.
class PlayerWalker : public ComponentOf<PlayerWalker> {
public:
    static constexpr float ArrivalDistance = 0.1f;
    static constexpr int StuckSteps = 10;

    float walkSpeed = 4;                   // world units per second
    std::vector<LandBounds> landBounds;    // by land number
    std::vector<SolidGround> solidGround;  // by land number; a land past its end blocks nowhere

    void OnStart() override;
    void OnPhysics() override;

    void WalkTo(Vec3 target);
    void StopWalking() { walkingToSpot_ = false; }
    bool HasWalkTarget() const { return walkingToSpot_; }

private:
    bool MayWalk() const;
    bool OnSolid(Vec3 at) const;
    const SolidGround* Ground() const;
    void FollowOrEndWalk();
    Vec3 TowardsTarget() const;

    const TimeCountingSystem* timers_ = nullptr;
    const Fight* fight_ = nullptr;
    bool walkingToSpot_ = false;
    std::vector<Vec3> way_;  // the spots to pass, the last where the walk ends
    size_t next_ = 0;        // the spot walked to now
    Vec3 lastPosition_;      // at the step before
    int stillSteps_ = 0;
};

}  // namespace brivell
