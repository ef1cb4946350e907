#pragma once

// Ways about a land around its solid tiles, as a player finds them by looking at the ground: a
// few spots to tap one after the other.

#include <vector>

#include "platform/Values.h"
#include "scene/Content.h"

namespace brivell::bot {

// How close to a zone's middle a player stands in its zone: the zones are circles of 1.1 and the
// player's body reaches 0.35 to each side, so a tile next to it, also across a corner, is in.
inline constexpr float kZoneReach = 1.45f;

// The spots to walk to, in order, from one point of the land to another (world points): the
// last is the point itself when it is free ground, else the middle of a free tile within
// `reach` of it. Empty when no way leads there.
std::vector<Vec3> WayThrough(const LandDef& land, Vec3 from, Vec3 to, float reach);

}  // namespace brivell::bot
