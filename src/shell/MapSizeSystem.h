#pragma once

#include <vector>

#include "platform/Component.h"

namespace brivell {

// The world map; owns what the player knows of the world.
class MapSizeSystem : public ComponentOf<MapSizeSystem> {
public:
    std::vector<int> knownPlaces;  // 1 for each land the player knows
    std::vector<int> knownItems;   // 1 for each item id the player has obtained
};

}  // namespace brivell
