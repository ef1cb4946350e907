#pragma once

#include <vector>

#include "platform/Values.h"

namespace brivell {

// The tiles of one land that block walking (water, houses, trees), one a world unit, row by row
// from the south, from the land's bottom-left corner; and the ways around them.
struct SolidGround {
    // The player's feet: a box this far to each side of him and from this far under his middle
    // up to it, so that his head may overlap the row above a wall as he walks along it. Both
    // leave more room in a tile than a walk's ArrivalDistance: one who stopped that near a
    // tile's middle walks on from there without touching its neighbours.
    static constexpr float FeetHalfWidth = 0.3f;
    static constexpr float FeetDepth = 0.35f;

    float left = 0, bottom = 0;
    int columns = 0;
    std::vector<bool> solid;

    // Outside the land nothing is solid: the land's bounds stop the player there.
    bool At(float x, float y) const;
    // Whether the feet of someone standing at `at` touch a solid tile.
    bool UnderFeet(Vec3 at) const;
    // The spots to walk to one after the other, each in a straight line from the one before
    // with the feet clear of every solid tile, from `from` to `to`: the shortest way over open
    // tiles, corners not cut. When `to` lies on a solid tile or beyond reach, the way ends in the
    // middle of the reachable tile nearest to it; when the walker stands nowhere on the ground
    // (no tiles, or outside), it is `to` alone.
    std::vector<Vec3> WayTo(Vec3 from, Vec3 to) const;

private:
    int Rows() const;
    bool OpenTile(int column, int row) const;
    bool ClearLine(Vec3 from, Vec3 to) const;
};

}  // namespace brivell
