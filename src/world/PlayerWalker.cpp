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
        FollowOrEndWalk();
    }
    if (!MayWalk()) return;
    const Vec3 direction = walkingToSpot_ ? TowardsTarget() : asked;
    // A diagonal walks no faster than a straight line.
    const float length = std::hypot(direction.x, direction.y);
    if (length == 0) return;
    const float step = walkSpeed * Scene::PhysicsStep / std::max(length, 1.0f);
    const LandBounds& land = landBounds[timers_->CurrentWorld];
    Vec3& position = object().position;
    position.x = std::clamp(position.x + direction.x * step, land.left, land.right);
    position.y = std::clamp(position.y + direction.y * step, land.bottom, land.top);
}

void PlayerWalker::WalkTo(Vec3 target) {
    walkingToSpot_ = true;
    target_ = target;
    lastPosition_ = object().position;
    stillSteps_ = 0;
}

// Judges the step since the last one.
void PlayerWalker::FollowOrEndWalk() {
    const Vec3 now = object().position;
    const float step = Distance(now, lastPosition_);
    // Past the target the direction to it turns around.
    const bool passed = (target_.x - now.x) * (target_.x - lastPosition_.x) +
                            (target_.y - now.y) * (target_.y - lastPosition_.y) <
                        0;
    stillSteps_ = step == 0 ? stillSteps_ + 1 : 0;
    if (Distance(now, target_) < ArrivalDistance || passed || step > kJumpDistance ||
        stillSteps_ >= StuckSteps) {
        StopWalking();
    }
    lastPosition_ = now;
}

Vec3 PlayerWalker::TowardsTarget() const {
    const Vec3 from = object().position;
    const float distance = Distance(from, target_);
    if (distance < ArrivalDistance) return {};
    return {(target_.x - from.x) / distance, (target_.y - from.y) / distance, 0};
}

bool PlayerWalker::MayWalk() const {
    return timers_->isDone && timers_->isAlive && !fight_->isInFight;
}

}  // namespace brivell
