/*
 * Works out from the content where each item can be had and from when on, and turns the gaps into
 * lines of text. Lands, stalls and mission places are walked once to fill a map from item to
 * sources, which is only read afterwards. The check then asks whether an item has a source at all,
 * and whether it has one early enough for the mission that needs it. Faults are gathered rather
 * than thrown, so one run reports them together.
 */
#include "scene/ItemSources.h"

#include <algorithm>
#include <map>
#include <set>

#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

// One way an item comes: in which land, and from when on.
struct Source {
    int land = 0;
    int mission = 0;        // from the acceptance of this mission of its chain on; 0 from the start
    bool atTheEnd = false;  // only once every mission is done: the lord and his realm
};

// Complete once constructed. It holds a reference to the content, which must outlive it.
class ItemSourceMap {
public:
    explicit ItemSourceMap(const Content& content) : content_(content) {
        // Must come first: the loop below takes a land missing from reached_ for a closed one.
        ReachLands();
        for (const LandDef& land : content.lands) {
            const bool atTheEnd = !reached_.contains(land.id);
            // A land that no road leads to is left out, unless it is the lord's, whose spawners
            // and stalls then count as coming at the end. Where roads do reach the lord's land,
            // its ordinary creatures and wares count from the start.
            if (atTheEnd && land.id != BossLand()) continue;
            for (const SpawnerDef& spawner : land.spawners)
                AddDrops(spawner.kind, {land.id, 0, atTheEnd});
            // A ware with a counter of 0 or more raises that counter instead, so it is no source
            // of an item here.
            for (const ShopDef& shop : land.shops)
                for (const WareDef& ware : shop.wares)
                    if (ware.counter < 0) sources_[ware.item].push_back({land.id, 0, atTheEnd});
        }
        // A place without a kind carries a deed and gives no item. One with a spawner gives its
        // drops from its own mission on.
        for (const MissionPlaceDef& place : content.missionPlaces) {
            if (!place.spawner.kind.empty() && reached_.contains(place.land))
                AddDrops(place.spawner.kind, {place.land, place.mission, false});
        }
    }

    // Entries are made only by adding a source, so a key's presence means at least one.
    bool HasAny(int item) const { return sources_.contains(item); }

    // Whether the item comes while the mission is played: from its person's land or one before
    // it, from the start or from a place of the chain's missions so far.
    bool ComesFor(int item, int mission, int personLand) const {
        const auto found = sources_.find(item);
        if (found == sources_.end()) return false;
        // One fitting source is enough. For a person in land 2, a spawner in land 1 counts and one
        // in land 3 does not, even where a road leads there. A source tied to a mission counts
        // only within the same person's chain, up to and including the mission asked about.
        return std::any_of(found->second.begin(), found->second.end(), [&](const Source& s) {
            return !s.atTheEnd && s.land <= personLand &&
                   (s.mission == 0 ||
                    (PersonOf(s.mission) == PersonOf(mission) && s.mission <= mission));
        });
    }

    bool Reached(int land) const { return reached_.contains(land); }

private:
    void ReachLands() {
        std::vector<int> open;
        if (!content_.lands.empty()) open.push_back(0);
        while (!open.empty()) {
            const int land = open.back();
            open.pop_back();
            // Roads may form circles; skipping a land already in the set is what ends the walk.
            if (!reached_.insert(land).second) continue;
            // The id serves as an index here, so a land's id must equal its position in the list.
            for (const RoadDef& road : content_.lands[land].roads)
                open.push_back(road.to);
        }
    }

    // The lord's land, which the gate opens once the last chain is claimed; -1 without a lord.
    int BossLand() const {
        for (const CreatureDef& kind : content_.creatures)
            if (kind.stats.enyId == kBossId) return kind.land;
        return -1;
    }

    void AddDrops(const std::string& tag, Source source) {
        const CreatureDef* kind = content_.FindCreature(tag);
        if (kind == nullptr) return;
        // The lord's drops come at the end even if his land is reached by road or a mission's
        // place calls him up.
        source.atTheEnd = source.atTheEnd || kind->stats.enyId == kBossId;
        for (const DropDef& drop : kind->drops)
            if (drop.rate > 0) sources_[drop.item].push_back(source);
    }

    const Content& content_;
    std::set<int> reached_;
    std::map<int, std::vector<Source>> sources_;
};

std::string ItemName(const Content& content, int id) {
    const ItemDef* item = content.FindItem(id);
    return "item " + std::to_string(id) +
           (item != nullptr && item->parameters.Name.size() > 1
                ? " (" + item->parameters.Name[1] + ")"
                : "");
}

// Whether a victory, a deed or a mission ware raises the counter: then no item is needed for it.
bool RaisedWithoutItems(const Content& content, int counter) {
    const auto counts = [&](const std::string& tag) {
        const CreatureDef* kind = content.FindCreature(tag);
        return kind != nullptr && kind->stats.isGivingProgress && kind->stats.progressId == counter;
    };
    for (const LandDef& land : content.lands) {
        for (const SpawnerDef& spawner : land.spawners)
            if (counts(spawner.kind)) return true;
        for (const DeedDef& deed : land.deeds)
            if (deed.counter == counter) return true;
        for (const ShopDef& shop : land.shops)
            for (const WareDef& ware : shop.wares)
                if (ware.counter == counter) return true;
    }
    return std::any_of(content.missionPlaces.begin(), content.missionPlaces.end(),
                       [&](const MissionPlaceDef& place) {
                           return place.spawner.kind.empty() ? place.deed.counter == counter
                                                             : counts(place.spawner.kind);
                       });
}

// The items whose gain raises the counter.
std::vector<int> ItemsRaising(const Content& content, int counter) {
    std::vector<int> ids;
    for (const ItemDef& item : content.items)
        if (item.parameters.isGivingProgress && item.parameters.ProgressId == counter)
            ids.push_back(item.parameters.Id);
    return ids;
}

// The first reached land in content order where the person stands; -1 also for one who stands only
// in closed lands.
int PersonLand(const Content& content, const ItemSourceMap& sources, int person) {
    for (const LandDef& land : content.lands) {
        if (!sources.Reached(land.id)) continue;
        for (const PersonDef& standing : land.persons)
            if (standing.person == person) return land.id;
    }
    return -1;
}

void AddMissionFaults(const Content& content, const ItemSourceMap& sources,
                      const MissionPersonDef& person, std::vector<std::string>& faults) {
    const int land = PersonLand(content, sources, person.person);
    if (land < 0) return;  // a person who stands nowhere offers nothing
    for (const MissionOfferDef& offer : person.offers) {
        const std::string mission = "missions.json: mission " + std::to_string(offer.mission) +
                                    " of person " + std::to_string(person.person) + ", in land " +
                                    std::to_string(land) + ", needs ";
        const std::string late = ", which nothing gives by then";
        for (int item : offer.items) {
            if (!sources.ComesFor(item, offer.mission, land))
                faults.push_back(mission + ItemName(content, item) + late);
        }
        for (const GoalTerm& term : GoalOf(offer.mission).Terms()) {
            if (counters::IsFixed(term.counter) || RaisedWithoutItems(content, term.counter))
                continue;
            const std::vector<int> items = ItemsRaising(content, term.counter);
            const bool comes = std::any_of(items.begin(), items.end(), [&](int item) {
                return sources.ComesFor(item, offer.mission, land);
            });
            // Without an item that raises the counter there is none to be late, and one that comes
            // in time is enough. If items 4 and 9 both raise it and only 9 is late, there is no
            // fault; if both are late, one fault names them joined by "or".
            if (items.empty() || comes) continue;
            std::string names;
            for (int item : items)
                names += (names.empty() ? "" : " or ") + ItemName(content, item);
            faults.push_back(mission + names + " for counter " + std::to_string(term.counter) +
                             late);
        }
    }
}

}  // namespace

std::vector<std::string> ItemSourceFaults(const Content& content) {
    const ItemSourceMap sources(content);
    std::vector<std::string> faults;
    // An item without a source can appear twice in the result: here by its entry, and again under
    // a mission that needs it.
    for (size_t i = 0; i < content.items.size(); ++i) {
        const int id = content.items[i].parameters.Id;
        if (sources.HasAny(id)) continue;
        faults.push_back("items.json: entry " + std::to_string(i) + ", " + ItemName(content, id) +
                         ": nothing in play gives it: no creature about drops it, no stall sells "
                         "it as an ordinary ware and the lord does not drop it");
    }
    for (const MissionPersonDef& person : content.missionPersons)
        AddMissionFaults(content, sources, person, faults);
    return faults;
}

}  // namespace brivell
