#include "Paths.h"

#include <cmath>
#include <limits>
#include <queue>

namespace brivell::bot {
namespace {

struct Tile {
    int column = 0, row = 0;  // the row counted from the south
    friend bool operator==(const Tile&, const Tile&) = default;
};

// Ground that blocks walking; a world built before lands had solid tiles has none.
template <class Land>
bool Blocks(const Land& land, Vec3 local) {
    if constexpr (requires { land.IsSolid(local); }) {
        return land.IsSolid(local);
    } else {
        return false;
    }
}

class Ground {
public:
    explicit Ground(const LandDef& land)
        : land_(land),
          columns_(static_cast<int>(land.Width())),
          rows_(static_cast<int>(land.Height())) {}

    int Size() const { return columns_ * rows_; }
    int Index(Tile t) const { return t.row * columns_ + t.column; }
    Tile At(int index) const { return {index % columns_, index / columns_}; }
    bool Inside(Tile t) const {
        return t.column >= 0 && t.row >= 0 && t.column < columns_ && t.row < rows_;
    }
    bool Free(Tile t) const {
        return Inside(t) && !Blocks(land_, {t.column + 0.5f, t.row + 0.5f, 0});
    }
    Tile Under(Vec3 world) const {
        return {static_cast<int>(std::floor(world.x - land_.origin.x)),
                static_cast<int>(std::floor(world.y - land_.origin.y))};
    }
    // A little north of the middle: the feet reach down exactly half a tile, so a hair below
    // the middle they would touch the tile to the south.
    Vec3 Middle(Tile t) const { return land_.World({t.column + 0.5f, t.row + 0.55f, 0}); }

private:
    const LandDef& land_;
    int columns_, rows_;
};

float Distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Cheapest ways from the start over free tiles; a diagonal step only where both tiles beside it
// are free, so that the feet never cut a solid corner.
std::vector<int> WaysFrom(const Ground& ground, Tile start, std::vector<float>& cost) {
    std::vector<int> cameFrom(ground.Size(), -1);
    cost.assign(ground.Size(), std::numeric_limits<float>::infinity());
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[ground.Index(start)] = 0;
    open.push({0, ground.Index(start)});
    while (!open.empty()) {
        const auto [c, index] = open.top();
        open.pop();
        if (c > cost[index]) continue;
        const Tile here = ground.At(index);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const Tile next{here.column + dx, here.row + dy};
                if ((dx == 0 && dy == 0) || !ground.Free(next)) continue;
                if (dx != 0 && dy != 0 &&
                    (!ground.Free({here.column + dx, here.row}) ||
                     !ground.Free({here.column, here.row + dy}))) {
                    continue;
                }
                const float step = dx != 0 && dy != 0 ? 1.4142f : 1.0f;
                const int n = ground.Index(next);
                if (c + step < cost[n]) {
                    cost[n] = c + step;
                    cameFrom[n] = index;
                    open.push({cost[n], n});
                }
            }
        }
    }
    return cameFrom;
}

// The free tile to end on: the target's own, else the nearest way's end within reach.
int Goal(const Ground& ground, const std::vector<float>& cost, Vec3 to, float reach) {
    const Tile under = ground.Under(to);
    if (ground.Inside(under) && std::isfinite(cost[ground.Index(under)]))
        return ground.Index(under);
    int goal = -1;
    for (int index = 0; index < ground.Size(); ++index) {
        if (!std::isfinite(cost[index]) || Distance(ground.Middle(ground.At(index)), to) > reach)
            continue;
        if (goal < 0 || cost[index] < cost[goal]) goal = index;
    }
    return goal;
}

}  // namespace

std::vector<Vec3> WayThrough(const LandDef& land, Vec3 from, Vec3 to, float reach) {
    const Ground ground(land);
    Tile start = ground.Under(from);
    if (!ground.Inside(start)) return {};
    std::vector<float> cost;
    const std::vector<int> cameFrom = WaysFrom(ground, start, cost);
    const int goal = Goal(ground, cost, to, reach);
    if (goal < 0) return {};
    std::vector<Tile> tiles;
    for (int index = goal; index >= 0; index = cameFrom[index])
        tiles.insert(tiles.begin(), ground.At(index));
    // A spot at every turn: walking goes straight between them.
    std::vector<Vec3> spots;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const bool turns =
            i == 0 || i + 1 == tiles.size() ||
            tiles[i + 1].column - tiles[i].column != tiles[i].column - tiles[i - 1].column ||
            tiles[i + 1].row - tiles[i].row != tiles[i].row - tiles[i - 1].row;
        if (turns) spots.push_back(ground.Middle(tiles[i]));
    }
    if (ground.Under(to) == tiles.back()) spots.push_back(to);
    return spots;
}

}  // namespace brivell::bot
