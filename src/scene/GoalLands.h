#pragma once

#include <vector>

#include "scene/Content.h"

namespace brivell {

// The land a mission's person stands in.
int PersonLand(const Content& content, int person);

// The lands, other than its person's own, where a mission's goal is played: for each term that
// nothing in the person's land can raise, the lands whose creatures, drops, deeds, wares or
// mission places raise it, in land order. Empty when the whole goal can be done at home, or
// when it counts what any land counts (the level, the coins, a shop visit, every kind).
std::vector<int> GoalLands(const Content& content, int mission);

}  // namespace brivell
