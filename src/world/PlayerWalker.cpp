#include "world/PlayerWalker.h"

#include <algorithm>
#include <cmath>

#include "combat/Fight.h"
#include "platform/Scene.h"
#include "shell/Controller.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {

void PlayerWalker::OnStart() {
    timers_ = Controller(scene()).Get<TimeCountingSystem>();
    fight_ = scene().FindWithTag("enymieBattle")->Get<Fight>();
}

void PlayerWalker::OnPhysics() {
    if (!MayWalk()) return;
    const Vec3 direction = platform().input.WalkDirection();
    // A diagonal walks no faster than a straight line.
    const float length = std::hypot(direction.x, direction.y);
    if (length == 0) return;
    const float step = walkSpeed * Scene::PhysicsStep / std::max(length, 1.0f);
    const LandBounds& land = landBounds[timers_->CurrentWorld];
    Vec3& position = object().position;
    position.x = std::clamp(position.x + direction.x * step, land.left, land.right);
    position.y = std::clamp(position.y + direction.y * step, land.bottom, land.top);
}

bool PlayerWalker::MayWalk() const {
    return timers_->isDone && timers_->isAlive && !fight_->isInFight;
}

}  // namespace brivell
