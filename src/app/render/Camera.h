#pragma once

// Where the world appears on the canvas: 64 canvas pixels per world unit (16-pixel sprites
// drawn 4x), the view centred on the player and held inside the ground. World y grows upwards,
// canvas y downwards. The land is seen in a band of the canvas (between the HUD and the bars
// at the bottom): the player is centred in that band and the ground's edges stop at its edges,
// so nothing on the ground ever lies under the bars.

#include "platform/Values.h"

namespace brivell {

class TileMap;

struct GroundExtent {
    float left = 0, bottom = 0, width = 0, height = 0;  // world units
};

// The ground of a tile map whose object stands at `origin`.
GroundExtent ExtentOf(const TileMap& map, Vec3 origin);

class Camera {
public:
    static constexpr float PixelsPerUnit = 64;

    Camera() = default;
    Camera(float centreX, float centreY, float canvasWidth, float canvasHeight)
        : centreX_(centreX), centreY_(centreY), width_(canvasWidth), height_(canvasHeight) {}

    // Centred on the target in the band from canvas y `viewTop` to `viewBottom`, but never
    // showing past the ground's edges there; a ground smaller than the band is centred in it.
    static Camera Following(Vec3 target, const GroundExtent& ground, float canvasWidth,
                            float canvasHeight, float viewTop, float viewBottom);

    float CanvasX(float worldX) const { return (worldX - centreX_) * PixelsPerUnit + width_ / 2; }
    float CanvasY(float worldY) const { return height_ / 2 - (worldY - centreY_) * PixelsPerUnit; }
    Vec3 WorldAt(float canvasX, float canvasY) const;
    float width() const { return width_; }
    float height() const { return height_; }

private:
    float centreX_ = 0, centreY_ = 0;
    float width_ = 0, height_ = 0;
};

}  // namespace brivell
