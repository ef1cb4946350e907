/*
 * Answers the bot's questions about the world from its content alone: which land holds a point or
 * a person, how to get from land to land, and what can raise a given counter. The searches go
 * through the content in its own order and, except for the droppers, the first match wins. Nothing
 * is changed, and creature pointers lead into content_ and live no longer than it. Route and
 * WaresOfLand use a land's id as its index in content_.lands, so the two must be equal. What is
 * not found comes back as -1, null, nullopt or an empty list.
 */
#include "WorldMap.h"

#include <algorithm>
#include <deque>
#include <map>

#include "shell/GameIds.h"

namespace brivell::bot {

WorldMap::WorldMap(const Content& content) : content_(content) {}

// Edges belong to the land: origin 10 and width 20 take x from 10 to 30. On an edge shared by two
// lands the first in the list wins; between lands the result is -1.
int WorldMap::LandOf(Vec3 point) const {
    for (const LandDef& land : content_.lands) {
        const float x = point.x - land.origin.x, y = point.y - land.origin.y;
        if (x >= 0 && y >= 0 && x <= land.Width() && y <= land.Height()) return land.id;
    }
    return -1;
}

// The lands to travel to, without the start: roads 0 to 1 and 1 to 2 give {1, 2} for 0 to 2. An
// empty route means already there, while nullopt means no way. A road is followed only in the
// direction it is listed.
std::optional<std::vector<int>> WorldMap::Route(int from, int to) const {
    // Breadth first over the roads: the fewest journeys.
    std::map<int, int> cameFrom{{from, from}};
    std::deque<int> open{from};
    while (!open.empty() && !cameFrom.contains(to)) {
        const int land = open.front();
        open.pop_front();
        if (land < 0 || land >= static_cast<int>(content_.lands.size())) continue;
        for (const RoadDef& road : content_.lands[land].roads) {
            // emplace succeeds only on the first visit, so each land keeps the predecessor on a
            // shortest way and roads in a circle cannot loop.
            if (cameFrom.emplace(road.to, land).second) open.push_back(road.to);
        }
    }
    if (!cameFrom.contains(to)) return std::nullopt;
    std::vector<int> route;
    for (int land = to; land != from; land = cameFrom[land])
        route.push_back(land);
    std::reverse(route.begin(), route.end());
    return route;
}

int WorldMap::LandOfPerson(int person) const {
    for (const LandDef& land : content_.lands) {
        for (const PersonDef& p : land.persons) {
            if (p.person == person) return land.id;
        }
    }
    return -1;
}

// In world coordinates. An absent person gives a zero point that looks like a real one, so
// LandOfPerson has to be asked first.
Vec3 WorldMap::PersonAt(int person) const {
    for (const LandDef& land : content_.lands) {
        for (const PersonDef& p : land.persons) {
            if (p.person == person) return land.World(p.at);
        }
    }
    return {};
}

// The id counts only together with the flag; a creature without isGivingProgress is passed over
// whatever its progressId holds.
const CreatureDef* WorldMap::KindCounting(int counter) const {
    for (const CreatureDef& kind : content_.creatures) {
        if (kind.stats.isGivingProgress && kind.stats.progressId == counter) return &kind;
    }
    return nullptr;
}

// Best rate first, which BeatForDrop relies on; equal rates keep the content's order. A creature
// with two matching drops appears twice.
std::vector<Dropper> WorldMap::DroppersCounting(int counter) const {
    std::vector<Dropper> droppers;
    for (const CreatureDef& kind : content_.creatures) {
        for (const DropDef& drop : kind.drops) {
            const ItemDef* item = content_.FindItem(drop.item);
            if (item != nullptr && item->parameters.isGivingProgress &&
                item->parameters.ProgressId == counter) {
                droppers.push_back({&kind, drop.rate});
            }
        }
    }
    std::stable_sort(droppers.begin(), droppers.end(),
                     [](const Dropper& a, const Dropper& b) { return a.rate > b.rate; });
    return droppers;
}

// The first such ware by land, stall and slot, not the cheapest.
std::optional<WareAt> WorldMap::WareCounting(int counter) const {
    for (const LandDef& land : content_.lands) {
        for (size_t shop = 0; shop < land.shops.size(); ++shop) {
            const auto& wares = land.shops[shop].wares;
            for (size_t slot = 0; slot < wares.size(); ++slot) {
                if (wares[slot].counter == counter) {
                    return WareAt{land.id, static_cast<int>(shop), static_cast<int>(slot),
                                  wares[slot].price};
                }
            }
        }
    }
    return std::nullopt;
}

bool WorldMap::HasDeedCounting(int counter) const {
    for (const LandDef& land : content_.lands) {
        for (const DeedDef& deed : land.deeds) {
            if (deed.counter == counter) return true;
        }
    }
    return std::any_of(content_.missionPlaces.begin(), content_.missionPlaces.end(),
                       [counter](const MissionPlaceDef& place) {
                           // A place that names a creature to spawn is not a deed, even if its
                           // deed's counter matches.
                           return place.spawner.kind.empty() && place.deed.counter == counter;
                       });
}

std::vector<WareAt> WorldMap::WaresOfLand(int land) const {
    std::vector<WareAt> wares;
    if (land < 0 || land >= static_cast<int>(content_.lands.size())) return wares;
    const auto& shops = content_.lands[land].shops;
    for (size_t shop = 0; shop < shops.size(); ++shop) {
        for (size_t slot = 0; slot < shops[shop].wares.size(); ++slot) {
            const WareDef& ware = shops[shop].wares[slot];
            // Only ordinary wares, but slot stays the position in the full list: if slot 0 is a
            // mission ware, the first entry has slot 1. Looking up or buying the ware needs that
            // position.
            if (ware.counter < 0 && !ware.stick) {
                wares.push_back({land, static_cast<int>(shop), static_cast<int>(slot), ware.price});
            }
        }
    }
    return wares;
}

// Null in a world without the lord, by which Play tells an unfinished world from a stuck bot.
const CreatureDef* WorldMap::KindOfBoss() const {
    for (const CreatureDef& kind : content_.creatures) {
        if (kind.stats.enyId == kBossId) return &kind;
    }
    return nullptr;
}

}  // namespace brivell::bot
