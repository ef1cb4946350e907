/*
 * Each physics step, an asked direction cancels a walk to a spot; otherwise that walk is judged by
 * the last move. Then, if walking is allowed, one step is taken. WalkTo only lays out the spots in
 * way_, which OnPhysics follows through next_. OnStart must run before the first OnPhysics, since
 * MayWalk reads timers_ and fight_.
 */
#include "world/PlayerWalker.h"

#include <algorithm>
#include <cmath>

#include "combat/Fight.h"
#include "platform/Scene.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

// A step longer than this is a jump: the player was carried off.
constexpr float kJumpDistance = 1.0f;

float Distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void PlayerWalker::OnStart() {
    timers_ = &FindTimers(scene());
    fight_ = &FindFight(scene());
}

void PlayerWalker::OnPhysics() {
    const Vec3 asked = platform().input.WalkDirection();
    if (asked.x != 0 || asked.y != 0) {
        StopWalking();
    } else if (walkingToSpot_) {
        // Runs before the MayWalk check, so that steps held by a fight or a journey count as still
        // ones.
        FollowOrEndWalk();
    }
    if (!MayWalk()) return;
    const Vec3 direction = walkingToSpot_ ? TowardsTarget() : asked;
    // A diagonal walks no faster than a straight line.
    const float length = std::hypot(direction.x, direction.y);
    if (length == 0) return;
    // Only lengths above 1 are scaled down: (1, 1) is divided by 1.41, while (0.5, 0) walks at
    // half speed.
    const float step = walkSpeed * Scene::PhysicsStep / std::max(length, 1.0f);
    const LandBounds& land = landBounds[timers_->CurrentWorld];
    Vec3& position = object().position;
    const bool free = !OnSolid(position);
    Vec3 next = position;
    next.x = std::clamp(position.x + direction.x * step, land.left, land.right);
    if (free && OnSolid(next)) next.x = position.x;
    // Tested with the x already settled, so a diagonal cannot land on a tile that neither axis
    // alone would touch.
    next.y = std::clamp(position.y + direction.y * step, land.bottom, land.top);
    if (free && OnSolid(next)) next.y = position.y;
    position = next;
}

bool PlayerWalker::OnSolid(Vec3 at) const {
    const SolidGround* ground = Ground();
    return ground != nullptr && ground->UnderFeet(at);
}

const SolidGround* PlayerWalker::Ground() const {
    // Before OnStart the index is one past the last land, which gives null, and WalkTo then heads
    // straight for its target.
    const size_t land = timers_ != nullptr ? timers_->CurrentWorld : solidGround.size();
    return land < solidGround.size() ? &solidGround[land] : nullptr;
}

void PlayerWalker::WalkTo(Vec3 target) {
    const SolidGround* ground = Ground();
    way_ = ground != nullptr ? ground->WayTo(object().position, target) : std::vector{target};
    next_ = 0;
    walkingToSpot_ = true;
    lastPosition_ = object().position;
    stillSteps_ = 0;
}

// Judges the step since the last one.
void PlayerWalker::FollowOrEndWalk() {
    const Vec3 now = object().position;
    const Vec3 spot = way_[next_];
    const float step = Distance(now, lastPosition_);
    // Past the spot the direction to it turns around.
    const bool passed = (spot.x - now.x) * (spot.x - lastPosition_.x) +
                            (spot.y - now.y) * (spot.y - lastPosition_.y) <
                        0;
    stillSteps_ = step == 0 ? stillSteps_ + 1 : 0;
    lastPosition_ = now;
    // Comes before the arrival test, so a player carried past a spot stops instead of turning to
    // the next one.
    if (step > kJumpDistance || stillSteps_ >= StuckSteps) return StopWalking();
    // With the spot at x 1, a step from 0.8 to 1.2 gives -0.2 * 0.2, below 0: passed, although
    // still 0.2 away.
    if (Distance(now, spot) >= ArrivalDistance && !passed) return;
    if (next_ + 1 < way_.size()) {
        ++next_;
    } else {
        StopWalking();
    }
}

Vec3 PlayerWalker::TowardsTarget() const {
    const Vec3 from = object().position;
    const Vec3 spot = way_[next_];
    const float distance = Distance(from, spot);
    // Keeps the division below from a zero distance; OnPhysics takes the zero direction as no
    // move.
    if (distance < ArrivalDistance) return {};
    return {(spot.x - from.x) / distance, (spot.y - from.y) / distance, 0};
}

bool PlayerWalker::MayWalk() const {
    return timers_->isDone && timers_->isAlive && !fight_->isInFight;
}

}  // namespace brivell
