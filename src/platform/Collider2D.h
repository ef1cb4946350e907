#pragma once

#include "platform/Component.h"
#include "platform/Values.h"

namespace brivell {

// A 2D area around its object's position. Trigger colliders are zones; the others are bodies
// (the player) that enter them.
class Collider2D : public ComponentOf<Collider2D> {
public:
    enum class Shape { Box, Circle };

    Shape shape = Shape::Box;
    Vec3 offset;
    float width = 1, height = 1;  // box
    float radius = 0.5f;          // circle
    bool isTrigger = false;

    bool Overlaps(const Collider2D& other) const;
};

}  // namespace brivell
