// The default world can play every mission it offers: each goal term names a counter that
// something in a reachable land raises, as often as the term asks after the mission is accepted
// (accepting sets every counter to 0), and the places a mission calls into being stand clear of
// every other zone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"
#include "scene/Content.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

class MissionWriters {
public:
    explicit MissionWriters(const Content& content) : content_(content) { FindReachableLands(); }

    // What keeps the mission from being played, one line a fault.
    std::vector<std::string> Faults(int mission) const {
        std::vector<std::string> faults;
        for (const GoalTerm& term : GoalOf(mission).Terms()) {
            if (term.counter == counters::KindsDone) {
                for (int counter : kAllKinds) {
                    if (!Unlimited(counter, mission))
                        faults.push_back(
                            Say(mission, counter, "is a kind no reachable land keeps"));
                }
            } else if (!Enough(term, mission)) {
                faults.push_back(Say(mission, term.counter,
                                     "is raised by nothing that comes back as often as " +
                                         std::to_string(term.threshold) + " times"));
            }
        }
        return faults;
    }

    bool Reachable(int land) const { return reachable_.contains(land); }

private:
    static std::string Say(int mission, int counter, const std::string& what) {
        return "mission " + std::to_string(mission) + ": counter " + std::to_string(counter) + " " +
               what;
    }

    // Lands are reached over roads from the valley; the last one only through the gate.
    void FindReachableLands() {
        std::vector<int> open{0};
        while (!open.empty()) {
            const int land = open.back();
            open.pop_back();
            if (!reachable_.insert(land).second) continue;
            for (const RoadDef& road : content_.lands[land].roads)
                open.push_back(road.to);
        }
    }

    bool Enough(const GoalTerm& term, int mission) const {
        switch (term.counter) {
            case counters::Level:
            case counters::Coins:
                return true;  // the player's own level and purse
            case counters::ShopVisits:
                return AnyShop();
            default:
                return Unlimited(term.counter, mission);
        }
    }

    bool AnyShop() const {
        for (int land : reachable_)
            if (!content_.lands[land].shops.empty()) return true;
        return false;
    }

    // Writers that come back without end: creatures that spawners keep about, their drops,
    // wares, deeds that are not used up and used-up ones that a place of the mission restocks.
    // A used-up deed that stands from the start may be gone before its mission is accepted.
    bool Unlimited(int counter, int mission) const {
        for (int land : reachable_) {
            const LandDef& def = content_.lands[land];
            for (const SpawnerDef& spawner : def.spawners)
                if (KindRaises(spawner.kind, counter)) return true;
            for (const DeedDef& deed : def.deeds)
                if (deed.counter == counter && !deed.destroy) return true;
            for (const ShopDef& shop : def.shops)
                for (const WareDef& ware : shop.wares)
                    if (ware.counter == counter || (ware.counter < 0 && Gives(ware.item, counter)))
                        return true;
        }
        for (const MissionPlaceDef& place : content_.missionPlaces) {
            if (place.mission != mission || !Reachable(place.land)) continue;
            if (place.spawner.kind.empty() ? place.deed.counter == counter
                                           : KindRaises(place.spawner.kind, counter))
                return true;
        }
        return false;
    }

    // A victory over the kind, or one of its drops, raises the counter.
    bool KindRaises(const std::string& kind, int counter) const {
        const CreatureDef& creature = *content_.FindCreature(kind);
        if (creature.stats.isGivingProgress && creature.stats.progressId == counter) return true;
        for (const DropDef& drop : creature.drops)
            if (drop.rate > 0 && Gives(drop.item, counter)) return true;
        return false;
    }

    bool Gives(int item, int counter) const {
        const itemParameters& p = content_.FindItem(item)->parameters;
        return p.isGivingProgress && p.ProgressId == counter;
    }

    const Content& content_;
    std::set<int> reachable_;
};

const Content& DefaultWorld() {
    static const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    return content;
}

std::vector<std::string> FaultsOfEveryPerson(const Content& content) {
    const MissionWriters writers(content);
    std::vector<std::string> faults;
    for (int person = 0; person < kPersons; ++person) {
        const bool placed = std::any_of(content.lands.begin(), content.lands.end(), [&](auto& l) {
            return writers.Reachable(l.id) &&
                   std::any_of(l.persons.begin(), l.persons.end(),
                               [&](const PersonDef& p) { return p.person == person; });
        });
        if (!placed) faults.push_back("person " + std::to_string(person) + " stands nowhere");
        for (int mission = kChainStarts[person]; mission < kChainLimits[person]; ++mission) {
            for (std::string& fault : writers.Faults(mission))
                faults.push_back(std::move(fault));
        }
    }
    return faults;
}

TEST(MissionContentTest, EveryMissionCanBePlayedInTheDefaultWorld) {
    EXPECT_THAT(FaultsOfEveryPerson(DefaultWorld()), testing::IsEmpty());
}

TEST(MissionContentTest, TheCheckNamesWhatIsMissing) {
    Content content = DefaultWorld();
    for (LandDef& land : content.lands) {
        std::erase_if(land.spawners, [](const SpawnerDef& s) { return s.kind == "osa"; });
        std::erase_if(land.deeds, [](const DeedDef& d) { return d.counter == 11; });
        for (DeedDef& deed : land.deeds)
            deed.destroy = deed.destroy || deed.counter == 13;
    }
    std::erase_if(content.missionPlaces, [](const MissionPlaceDef& p) { return p.mission == 37; });
    EXPECT_THAT(FaultsOfEveryPerson(content),
                testing::UnorderedElementsAre(testing::StartsWith("mission 14: counter 11 "),
                                              testing::StartsWith("mission 17: counter 13 "),
                                              testing::StartsWith("mission 28: counter 4 "),
                                              testing::StartsWith("mission 37: counter 26 "),
                                              testing::StartsWith("mission 93: counter 4 ")));
}

// The poacher's trap comes only from the place of mission 36; gated on another mission it would
// never be there for it.
TEST(MissionContentTest, APlaceServesOnlyItsOwnMission) {
    Content content = DefaultWorld();
    for (MissionPlaceDef& place : content.missionPlaces)
        if (place.mission == 36) place.mission = 35;
    EXPECT_THAT(FaultsOfEveryPerson(content),
                testing::ElementsAre(testing::StartsWith("mission 36: counter 25 ")));
}

TEST(MissionContentTest, EveryLandsDailiesCountVictoriesOverItsOwnKinds) {
    const Content& content = DefaultWorld();
    for (const LandDef& land : content.lands) {
        if (land.id >= static_cast<int>(kLandDailies.size())) continue;
        for (int id : kLandDailies[land.id]) {
            const bool counted = std::any_of(
                content.creatures.begin(), content.creatures.end(), [&](const CreatureDef& c) {
                    return c.land == land.id && c.stats.dailyProgressId == id;
                });
            EXPECT_TRUE(counted) << "land " << land.id << ": daily mission " << id;
        }
    }
}

// One press acts on every zone the player stands in, so the places' points keep as far from
// every other zone as the lands' own zones keep from each other.
TEST(MissionContentTest, PlacesStandClearOfEveryOtherZone) {
    constexpr float kApart = 3.2f;
    const Content& content = DefaultWorld();
    for (const LandDef& land : content.lands) {
        std::vector<Vec3> zones;
        for (const SpawnerDef& spawner : land.spawners)
            zones.insert(zones.end(), spawner.points.begin(), spawner.points.end());
        for (const RoadDef& road : land.roads)
            zones.push_back(road.at);
        for (const DeedDef& deed : land.deeds)
            zones.push_back(deed.at);
        for (const PersonDef& person : land.persons)
            zones.push_back(person.at);
        for (const ShopDef& shop : land.shops)
            zones.push_back(shop.at);
        const size_t own = zones.size();
        for (const MissionPlaceDef& place : content.missionPlaces) {
            if (place.land == land.id)
                zones.insert(zones.end(), place.spawner.points.begin(), place.spawner.points.end());
        }
        for (size_t i = own; i < zones.size(); ++i) {
            for (size_t j = 0; j < zones.size(); ++j) {
                if (j == i) continue;
                EXPECT_GT(std::hypot(zones[i].x - zones[j].x, zones[i].y - zones[j].y), kApart)
                    << "land " << land.id << ": (" << zones[i].x << ", " << zones[i].y << ")";
            }
            EXPECT_GT(std::hypot(zones[i].x - land.arrival.x, zones[i].y - land.arrival.y),
                      kApart / 2)
                << "land " << land.id;
        }
    }
}

}  // namespace
}  // namespace brivell
