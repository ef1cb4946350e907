#pragma once

#include "platform/Component.h"

namespace brivell {

class Animator;
class SceneObject;

// Turns the player's movement into the walk direction of his sprite: the animator's
// "transition" is 0 standing, 1 down, 2 left, 3 right, 4 up.
class AnimationController : public ComponentOf<AnimationController> {
public:
    SceneObject* player = nullptr;
    Animator* playerAni = nullptr;

    void OnStart() override;

private:
    Routine opozniacz();

    float xAxi = 0;
    float yAxi = 0;
};

}  // namespace brivell
