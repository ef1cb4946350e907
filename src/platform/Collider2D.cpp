/*
 * Tests whether two flat areas overlap: Overlaps reduces both colliders to a centre and sizes with
 * AreaOf, then picks the test for their pair of shapes. The comparisons are strict, so areas that
 * only touch do not overlap.
 */
#include "platform/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"

namespace brivell {
namespace {

struct Area {
    float cx, cy;
    bool circle;
    float halfW, halfH, radius;
};

Area AreaOf(const Collider2D& c) {
    const Vec3& at = c.object().position;
    return {at.x + c.offset.x, at.y + c.offset.y, c.shape == Collider2D::Shape::Circle,
            c.width * 0.5f,    c.height * 0.5f,   c.radius};
}

bool BoxBox(const Area& a, const Area& b) {
    // Two boxes of width 1 centred at x 0 and x 1 only touch: the distance 1 is not below 0.5 +
    // 0.5.
    return std::abs(a.cx - b.cx) < a.halfW + b.halfW && std::abs(a.cy - b.cy) < a.halfH + b.halfH;
}

bool CircleCircle(const Area& a, const Area& b) {
    const float dx = a.cx - b.cx, dy = a.cy - b.cy, r = a.radius + b.radius;
    return dx * dx + dy * dy < r * r;
}

bool BoxCircle(const Area& box, const Area& circle) {
    // A circle centre inside the box is its own nearest point, at distance 0. Width and height
    // must not be negative, since std::clamp needs its lower bound first.
    const float nearestX = std::clamp(circle.cx, box.cx - box.halfW, box.cx + box.halfW);
    const float nearestY = std::clamp(circle.cy, box.cy - box.halfH, box.cy + box.halfH);
    const float dx = circle.cx - nearestX, dy = circle.cy - nearestY;
    return dx * dx + dy * dy < circle.radius * circle.radius;
}

}  // namespace

bool Collider2D::Overlaps(const Collider2D& other) const {
    const Area a = AreaOf(*this), b = AreaOf(other);
    if (a.circle && b.circle) return CircleCircle(a, b);
    if (!a.circle && !b.circle) return BoxBox(a, b);
    return a.circle ? BoxCircle(b, a) : BoxCircle(a, b);
}

}  // namespace brivell
