#include "world/SolidGround.h"

#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace brivell {
namespace {

// How finely a straight line is tried for the feet: well under the gap a wall's corner leaves.
constexpr float kLineStep = 0.1f;
constexpr float kDiagonal = 1.41421356f;

float Distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The tile of a coordinate counted from the ground's edge, or -1 outside 0 to count - 1. Tested
// before the conversion: a position read from a save record may lie far outside, or be no
// number at all, and must not overflow an int.
int TileIndex(float fromEdge, int count) {
    const float tile = std::floor(fromEdge);
    return tile >= 0 && tile < static_cast<float>(count) ? static_cast<int>(tile) : -1;
}

}  // namespace

int SolidGround::Rows() const {
    return columns > 0 ? static_cast<int>(solid.size()) / columns : 0;
}

bool SolidGround::OpenTile(int column, int row) const {
    return column >= 0 && row >= 0 && column < columns && row < Rows() &&
           !solid[static_cast<size_t>(row) * columns + column];
}

bool SolidGround::At(float x, float y) const {
    const int column = TileIndex(x - left, columns);
    const int row = TileIndex(y - bottom, Rows());
    if (column < 0 || row < 0) return false;
    return solid[static_cast<size_t>(row) * columns + column];
}

bool SolidGround::UnderFeet(Vec3 at) const {
    const float l = at.x - FeetHalfWidth, r = at.x + FeetHalfWidth;
    const float b = at.y - FeetDepth, t = at.y;
    return At(l, b) || At(r, b) || At(l, t) || At(r, t);
}

bool SolidGround::ClearLine(Vec3 from, Vec3 to) const {
    const float length = Distance(from, to);
    const int steps = static_cast<int>(std::ceil(length / kLineStep));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (UnderFeet({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0}))
            return false;
    }
    return true;
}

std::vector<Vec3> SolidGround::WayTo(Vec3 from, Vec3 to) const {
    const int rows = Rows();
    const int startColumn = TileIndex(from.x - left, columns);
    const int startRow = TileIndex(from.y - bottom, rows);
    if (startColumn < 0 || startRow < 0) return {to};
    const int tiles = columns * rows;
    const auto index = [this](int column, int row) { return row * columns + column; };
    const auto middle = [this](int i) {
        return Vec3{left + static_cast<float>(i % columns) + 0.5f,
                    bottom + static_cast<float>(i / columns) + 0.5f, 0};
    };

    // The cheapest way to every open tile; a diagonal step only where both tiles beside it are
    // open, so that the feet never cut a corner.
    std::vector<float> cost(tiles, std::numeric_limits<float>::infinity());
    std::vector<int> cameFrom(tiles, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int start = index(startColumn, startRow);
    cost[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
        const auto [c, here] = open.top();
        open.pop();
        if (c > cost[here]) continue;
        const int column = here % columns, row = here / columns;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if ((dx == 0 && dy == 0) || !OpenTile(column + dx, row + dy)) continue;
                if (dx != 0 && dy != 0 &&
                    (!OpenTile(column + dx, row) || !OpenTile(column, row + dy)))
                    continue;
                const int next = index(column + dx, row + dy);
                const float through = c + (dx != 0 && dy != 0 ? kDiagonal : 1.0f);
                if (through >= cost[next]) continue;
                cost[next] = through;
                cameFrom[next] = here;
                open.push({through, next});
            }
        }
    }

    // The tapped tile, or the reachable one nearest to it.
    const int toColumn = TileIndex(to.x - left, columns);
    const int toRow = TileIndex(to.y - bottom, rows);
    const bool reached = OpenTile(toColumn, toRow) &&
                         cost[index(toColumn, toRow)] != std::numeric_limits<float>::infinity();
    int goal = reached ? index(toColumn, toRow) : start;
    for (int i = 0; i < tiles && !reached; ++i) {
        if (cost[i] == std::numeric_limits<float>::infinity()) continue;
        const float d = Distance(middle(i), to), best = Distance(middle(goal), to);
        if (d < best || (d == best && cost[i] < cost[goal])) goal = i;
    }
    std::vector<Vec3> tilesOnTheWay{reached ? to : middle(goal)};
    for (int i = cameFrom[goal]; i >= 0 && i != start; i = cameFrom[i])
        tilesOnTheWay.push_back(middle(i));

    // From each spot on, straight to the farthest one that a straight line reaches.
    std::vector<Vec3> way;
    Vec3 here = from;
    for (size_t i = tilesOnTheWay.size(); i > 0;) {
        size_t farthest = i - 1;
        while (farthest > 0 && ClearLine(here, tilesOnTheWay[farthest - 1]))
            --farthest;
        here = tilesOnTheWay[farthest];
        way.push_back(here);
        i = farthest;
    }
    return way;
}

}  // namespace brivell
