/*
 * Finds the world point at the canvas's middle, fitting each axis to the ground separately, and
 * maps canvas points back to the world as the inverse of CanvasX and CanvasY.
 */
#include "app/render/Camera.h"

#include <algorithm>

#include "platform/Widgets.h"

namespace brivell {
namespace {

float Clamped(float target, float low, float length, float view) {
    // Also keeps the bounds of the clamp below in order; crossed bounds are undefined there.
    if (length <= view) return low + length / 2;
    return std::clamp(target, low + view / 2, low + length - view / 2);
}

}  // namespace

GroundExtent ExtentOf(const TileMap& map, Vec3 origin) {
    // Rows may differ in length: the longest sets the width, and a map without rows gives 0 by 0.
    size_t columns = 0;
    for (const std::string& row : map.rows)
        columns = std::max(columns, row.size());
    return {origin.x, origin.y, static_cast<float>(columns), static_cast<float>(map.rows.size())};
}

Camera Camera::Following(Vec3 target, const GroundExtent& ground, float canvasWidth,
                         float canvasHeight, float viewTop, float viewBottom) {
    const float viewWidth = canvasWidth / PixelsPerUnit;
    const float viewHeight = (viewBottom - viewTop) / PixelsPerUnit;
    // The world y seen at the band's middle, and how far above the canvas's middle that lies.
    const float bandMiddle = Clamped(target.y, ground.bottom, ground.height, viewHeight);
    // Canvas height 1280 with a band from 128 to 1024 gives 128 / 2 / 64 = 1: the camera's centre
    // lies one unit below the band's middle.
    const float bandRise = (canvasHeight - viewTop - viewBottom) / 2 / PixelsPerUnit;
    return Camera(Clamped(target.x, ground.left, ground.width, viewWidth), bandMiddle - bandRise,
                  canvasWidth, canvasHeight);
}

Vec3 Camera::WorldAt(float canvasX, float canvasY) const {
    return {(canvasX - width_ / 2) / PixelsPerUnit + centreX_,
            (height_ / 2 - canvasY) / PixelsPerUnit + centreY_, 0};
}

}  // namespace brivell
