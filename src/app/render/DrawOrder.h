#pragma once

#include <cstddef>

namespace brivell {

class SceneObject;
class SpriteRenderer;

// A sprite of the world as the front end draws it, with its place in the hierarchy.
struct WorldSprite {
    const SpriteRenderer* renderer;
    const SceneObject* object;
    size_t order;  // hierarchy order, for equal heights
};

// Whether `a` is drawn before `b`, under it: a lower layer first, so that a mark floating over a
// person's head never covers the player who stands behind that person; within a layer the
// farther sprite (higher on the ground) first, then hierarchy order. A strict weak order, for
// std::sort over every drawn frame.
bool DrawnBefore(const WorldSprite& a, const WorldSprite& b);

}  // namespace brivell
