/*
 * Finds the lands a player must travel to in order to raise the counters of a mission's goal.
 * GoalLands takes the goal term by term, asking LandRaises first about the home land and then
 * about each land. LandRaises in turn checks creatures with their drops, deeds, wares and the
 * mission's own places. Nothing is stored or changed; the answer comes from the content alone.
 */
#include "scene/GoalLands.h"

#include <algorithm>

#include "missions/MissionGoals.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

bool ItemGives(const Content& content, int item, int counter) {
    const ItemDef* def = content.FindItem(item);
    return def != nullptr && def->parameters.isGivingProgress &&
           def->parameters.ProgressId == counter;
}

bool KindRaises(const Content& content, const CreatureDef& kind, int counter) {
    if (kind.stats.isGivingProgress && kind.stats.progressId == counter) return true;
    // A drop with a rate of 0 does not count as a way to raise the counter.
    return std::any_of(kind.drops.begin(), kind.drops.end(), [&](const DropDef& drop) {
        return drop.rate > 0 && ItemGives(content, drop.item, counter);
    });
}

bool LandRaises(const Content& content, const LandDef& land, int counter, int mission) {
    for (const CreatureDef& kind : content.creatures) {
        if (kind.land == land.id && KindRaises(content, kind, counter)) return true;
    }
    for (const DeedDef& deed : land.deeds) {
        if (deed.counter == counter) return true;
    }
    for (const ShopDef& shop : land.shops) {
        for (const WareDef& ware : shop.wares) {
            // A ware's own counter takes precedence; the item's progress counts only when that
            // counter is negative. A ware with counter 5 whose item gives progress to 7 raises 5,
            // not 7.
            if (ware.counter == counter ||
                (ware.counter < 0 && ItemGives(content, ware.item, counter)))
                return true;
        }
    }
    for (const MissionPlaceDef& place : content.missionPlaces) {
        if (place.mission != mission || place.land != land.id) continue;
        const CreatureDef* kind =
            place.spawner.kind.empty() ? nullptr : content.FindCreature(place.spawner.kind);
        // A place whose spawner names a known creature is judged by that creature alone; its deed
        // counts only when there is none.
        if (kind == nullptr ? place.deed.counter == counter : KindRaises(content, *kind, counter))
            return true;
    }
    return false;
}

}  // namespace

int PersonLand(const Content& content, int person) {
    for (const LandDef& land : content.lands) {
        for (const PersonDef& standing : land.persons) {
            if (standing.person == person) return land.id;
        }
    }
    return -1;
}

std::vector<int> GoalLands(const Content& content, int mission) {
    const int home = PersonLand(content, PersonOf(mission));
    std::vector<int> lands;
    for (const GoalTerm& term : GoalOf(mission).Terms()) {
        if (counters::IsFixed(term.counter)) continue;
        const auto raises = [&](const LandDef& land) {
            return LandRaises(content, land, term.counter, mission);
        };
        // With no home (-1) this skip never applies, so every land is considered. For a home of 1,
        // a term raised there adds nothing, while one raised only in 3 and 0 gives {0, 3} after
        // sorting.
        if (home >= 0 && raises(content.lands[home])) continue;
        for (const LandDef& land : content.lands) {
            if (raises(land) && std::find(lands.begin(), lands.end(), land.id) == lands.end())
                lands.push_back(land.id);
        }
    }
    std::sort(lands.begin(), lands.end());
    return lands;
}

}  // namespace brivell
