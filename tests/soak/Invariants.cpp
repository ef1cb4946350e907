/*
 * Judges a running game against a set of rules and returns one line of text per broken rule, so an
 * empty list means that nothing was found. CheckGame locates the live parts that make up a save,
 * captures them once into a GameState, and hands the state and the live parts to a row of check
 * functions that append to one shared list. They keep going after a finding, so a single call can
 * report several unrelated problems. The limits for timed states come from the content through
 * LongestStates, whose result the caller passes into CheckGame.
 */
#include "Invariants.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "combat/Fight.h"
#include "combat/enymieStats.h"
#include "items/EqSystem.h"
#include "items/InventoryEntry.h"
#include "items/itemParameters.h"
#include "missions/MissionSystem.h"
#include "persistence/SaveRecord.h"
#include "persistence/SaveState.h"
#include "platform/DateTime.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "player/PlayerStats.h"
#include "scene/Content.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"
#include "world/PlayerWalker.h"

namespace brivell::soak {
namespace {

// The upkeep clamps health to its maximum and then rounds it to two decimals, which may lift it
// by less than half a hundredth over a maximum with more decimals.
constexpr float kRoundingSlack = 0.005f;
// A state's end lies its length after its start, give or take the truncation to whole seconds.
constexpr double kLengthSlack = 1;
// The player's feet may stand a little past his land's edge tiles.
constexpr float kEdgeSlack = 0.5f;

class Findings {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Finite(const std::string& name, float value) {
        // Catches NaN as well as both infinities. The range checks further down depend on it,
        // because a comparison such as "value < 0" is false for NaN and would let it pass.
        if (!std::isfinite(value)) Add(name + " is " + std::to_string(value));
    }
    // Moves the list out, so this belongs at the very end, after the last check has added its
    // lines.
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

// Tests only that the numbers are finite, whatever their size or sign. It reads the captured
// state, so what is tested is what a save would hold.
void CheckPlayerNumbers(const GameState& s, Findings& out) {
    const std::pair<const char*, float> numbers[] = {
        {"HP", s.HP},
        {"maxHP", s.maxHP},
        {"Energy", s.Energy},
        {"maxEnergy", s.maxEnergy},
        {"AD", s.AD},
        {"MD", s.MD},
        {"Armor", s.Armor},
        {"MagicBarier", s.MagicBarier},
        {"Speed", s.Speed},
        {"Dodge", s.Dodge},
        {"escape", s.escape},
        {"maxXP", s.maxXP},
        {"currentXP", s.currentXP},
        {"siła", s.siła},
        {"intelekt", s.intelekt},
        {"wytrzymalosc", s.wytrzymalosc},
        {"bariera", s.bariera},
        {"kondycja", s.kondycja},
        {"spryt", s.spryt},
        {"zwinnosc", s.zwinnosc},
        {"charyzmaUpgrade", s.charyzmaUpgrade},
        {"predkosc", s.predkosc},
        {"critChance", s.critChance},
        {"xpBoost", s.xpBoost},
        {"coins", s.coins},
        {"currentXpBoost", s.currentXpBoost},
        {"controller x", s.controllerPosition.x},
        {"controller y", s.controllerPosition.y},
        {"player x", s.playerPosition.x},
        {"player y", s.playerPosition.y},
    };
    for (const auto& [name, value] : numbers)
        out.Finite(name, value);
    for (size_t i = 0; i < s.missionDayliProgress.size(); ++i)
        out.Finite("daily progress " + std::to_string(i), s.missionDayliProgress[i]);
}

void CheckHealth(const PlayerStats& p, const TimeCountingSystem& t, Findings& out) {
    // Written as "not above 0" instead of "at most 0", so that NaN is reported here too.
    if (!(p.maxHP > 0)) out.Add("maxHP is " + NumberText(p.maxHP));
    // With a maxHP of 120.126, health rounded up to 120.13 passes, being 0.004 above, while 120.14
    // is reported.
    if (p.HP > p.maxHP + kRoundingSlack)
        out.Add("HP " + NumberText(p.HP) + " above maxHP " + NumberText(p.maxHP));
    // Only a lost fight takes health to 0 or below, and it starts the resurrection wait.
    if (t.isAlive && !(p.HP > 0)) out.Add("alive with HP " + NumberText(p.HP));
    // Zero is allowed for energy, coins, experience and level points; the level itself starts at
    // 1.
    if (p.Energy < 0) out.Add("Energy " + NumberText(p.Energy) + " below 0");
    if (p.coins < 0) out.Add("coins " + NumberText(p.coins) + " below 0");
    if (p.currentXP < 0) out.Add("currentXP " + NumberText(p.currentXP) + " below 0");
    if (p.Level < 1) out.Add("Level " + std::to_string(p.Level));
    if (p.LevelPoints < 0) out.Add("LevelPoints " + std::to_string(p.LevelPoints));
}

// CheckGame calls this only while a fight is on, so numbers lying in the Fight object between
// fights are not judged.
void CheckFight(const Fight& f, Findings& out) {
    const std::pair<const char*, float> numbers[] = {
        {"enyHP", f.enyHP},
        {"wynHP", f.wynHP},
        {"enyAD", f.enyAD},
        {"wynAD", f.wynAD},
        {"enyMD", f.enyMD},
        {"wynMD", f.wynMD},
        {"enyArmor", f.enyArmor},
        {"wynArmor", f.wynArmor},
        {"enyBarier", f.enyBarier},
        {"wynBarier", f.wynBarier},
        {"enyDodge", f.enyDodge},
        {"wynDodge", f.wynDodge},
        {"wynEscape", f.wynEscape},
        {"wynCritChance", f.wynCritChance},
        {"enyCritChance", f.enyCritChance},
    };
    for (const auto& [name, value] : numbers)
        out.Finite(std::string("fight ") + name, value);
}

void CheckCreature(const SceneObject& object, Findings& out) {
    const enymieStats* e = object.Get<enymieStats>();
    // Objects without creature statistics and inactive ones are passed over in silence.
    if (e == nullptr || !object.IsActive()) return;
    for (const float value :
         {e->AD, e->MD, e->Armor, e->MagicBarier, e->DodgeChance, e->HP, e->CritChance}) {
        // The line names the object but not the statistic, so a creature with several bad values
        // yields the same line several times.
        if (!std::isfinite(value)) out.Add(object.name + ": a rolled statistic is not a number");
    }
}

// Walks the object tree depth first. An object that CheckCreature passes over still has its
// children visited.
void CheckCreatures(const SceneObject& object, Findings& out) {
    CheckCreature(object, out);
    for (const SceneObject* child : object.children())
        CheckCreatures(*child, out);
}

// Returns the first catalogue item whose id matches the text, or null when none does. Each object
// in the bag's items must carry itemParameters, since the result of Get is used without a test.
const itemParameters* Prototype(const EqSystem& bag, std::string_view idText) {
    for (const SceneObject* prototype : bag.items) {
        const itemParameters* item = prototype->Get<itemParameters>();
        if (HasIdText(*item, idText)) return item;
    }
    return nullptr;
}

// Each entry an item of the catalogue at a place of its own; a worn one at its item's place.
void CheckBag(const EqSystem& bag, Findings& out) {
    // The list has a fixed length: a free slot is an empty text, not a missing entry.
    if (bag.eqIds.size() != static_cast<size_t>(kInventoryPlaces))
        out.Add("the bag has " + std::to_string(bag.eqIds.size()) + " entries");
    // The places claimed by the entries seen so far.
    std::set<int> taken;
    for (const std::string& text : bag.eqIds) {
        if (text.empty()) continue;
        const InventoryEntry entry = InventoryEntry::Split(text);
        const std::optional<int> place = entry.Place();
        const itemParameters* item = Prototype(bag, entry.idText);
        // The range is tested before the place is claimed, so an entry at no valid place never
        // takes one from another entry.
        if (!place || *place < 0 || *place >= kInventoryPlaces) {
            out.Add("bag entry \"" + text + "\" is at no place");
        } else if (!taken.insert(*place).second) {
            // The first entry at a place claims it and later ones are reported: of two entries at
            // place 3, only the second gets a line.
            out.Add("bag entry \"" + text + "\" shares its place");
        }
        // Tested apart from the place, so an entry wrong in both ways gets a line for each.
        if (item == nullptr) {
            out.Add("bag entry \"" + text + "\" is no item");
        } else if (place && *place < kWornPlaces && item->eqPlace != *place) {
            // Places below kWornPlaces are the worn ones, and there the place number must equal
            // the item's eqPlace. From kWornPlaces on, an item may lie anywhere.
            out.Add("bag entry \"" + text + "\" is worn at another item's place");
        }
    }
}

void CheckCounters(const GameState& s, const PlayerStats& p, const MissionSystem& m,
                   Findings& out) {
    for (size_t k = 0; k < s.progress.size(); ++k) {
        if (s.progress[k] < 0) out.Add("counter " + std::to_string(k) + " below 0");
    }
    for (size_t i = 0; i < s.missionDayliProgress.size(); ++i) {
        if (s.missionDayliProgress[i] < 0) out.Add("daily counter " + std::to_string(i) + " < 0");
    }
    // Walks the two lists side by side and stops at the end of the shorter one, which keeps both
    // indexes in range.
    for (size_t i = 0; i < p.CurrentLevel.size() && i < p.MaxLevel.size(); ++i) {
        if (p.CurrentLevel[i] < 0 || p.CurrentLevel[i] > p.MaxLevel[i])
            out.Add("skill " + std::to_string(i) + " at level " +
                    std::to_string(p.CurrentLevel[i]));
    }
    // Two special ids stand for having no mission, and both must be let through before the range
    // test.
    const bool noMission = m.currentMissionId == MissionSystem::AfterClaim ||
                           m.currentMissionId == MissionSystem::AfterCancel;
    // Both ends are valid here: 0 and kMissionOffers itself.
    if (!noMission && (m.currentMissionId < 0 || m.currentMissionId > kMissionOffers))
        out.Add("current mission " + std::to_string(m.currentMissionId));
    if (m.Streak < 1 || m.Streak > MissionSystem::MaxStreak)
        out.Add("daily streak " + std::to_string(m.Streak));
}

// The player stands in the land the game has him in; the walker keeps him there, and outside it
// he could not walk at all.
void CheckWhereThePlayerIs(const SceneObject& player, int land, Findings& out) {
    const PlayerWalker* walker = player.Get<PlayerWalker>();
    if (walker == nullptr) return;
    // Must come before landBounds is indexed. The early return leaves the position unjudged, as
    // there are no bounds to hold it against.
    if (land < 0 || static_cast<size_t>(land) >= walker->landBounds.size()) {
        out.Add("the player is in land " + std::to_string(land) + ", which has no ground");
        return;
    }
    const LandBounds& b = walker->landBounds[land];
    const Vec3 at = player.position;
    // With a right edge at 20, x = 20.4 still passes and 20.6 is reported.
    if (at.x < b.left - kEdgeSlack || at.x > b.right + kEdgeSlack || at.y < b.bottom - kEdgeSlack ||
        at.y > b.top + kEdgeSlack)
        out.Add("the player stands at " + NumberText(at.x) + ", " + NumberText(at.y) +
                ", outside land " + std::to_string(land));
}

// One row of the table in CheckTimedStates. While done is true the state is not running and its
// times are ignored; longest is in seconds.
struct TimedState {
    const char* name;
    bool done;
    DateTime start;
    DateTime end;
    double longest;
};

// A running state ends on the first frame after its end, and its end lies no further from its
// start than the state can last.
void CheckTimedStates(const TimeCountingSystem& t, Clock& clock, const StateLengths& longest,
                      Findings& out) {
    // Read once, so that the four states are judged against the same moment.
    const DateTime now = clock.Now();
    const TimedState states[] = {
        {"journey", t.isDone, t.DP_podroz, t.DK_podroz, longest.journey},
        {"experience boost", t.isDoneXp, t.DP_xpBoost, t.DK_xpBoost, longest.boost},
        {"resurrection wait", t.isAlive, t.DP_dead, t.DK_dead, longest.death},
        {"energy rest", t.isEnergyRestDone, t.DP_energyRest, t.DK_energyRest, longest.rest},
    };
    for (const TimedState& state : states) {
        if (state.done) continue;
        // The game needs a frame at the current clock time before this check. If the clock is
        // moved past an end and no frame follows, the state still counts as running and is
        // reported.
        if (now > state.end) {
            out.Add(std::string(state.name) + " still runs " +
                    NumberText(static_cast<float>((now - state.end).TotalSeconds())) +
                    " s after its end");
        }
        // Measured from start to end, not from now, so an overlong state is caught as soon as it
        // begins. With a limit of 60 seconds, 61 passes and 61.5 is reported.
        const double length = (state.end - state.start).TotalSeconds();
        if (length > state.longest + kLengthSlack)
            out.Add(std::string(state.name) + " lasts " + NumberText(static_cast<float>(length)) +
                    " s");
    }
}

// Written, read and written again, the record is the same text, and the next start takes it.
void CheckRecordRoundTrip(const GameState& state, const SavedParts& parts, Clock& clock,
                          Findings& out) {
    // Comparing the two texts spares a comparison of GameState field by field, which would need
    // extending with each new field.
    const std::string record = WriteRecord(state);
    const RecordRead read = ReadRecord(record);
    if (!read.state) {
        out.Add("the live record does not read: " + read.error.detail);
        return;
    }
    if (WriteRecord(*read.state) != record) out.Add("the record reads back to another record");
    // Tests the state as read back, not the live one, because that is what a next start would get
    // from the record.
    if (const std::optional<RecordError> misfit = CheckFits(*read.state, parts, clock))
        out.Add("the next start would refuse the record: " + misfit->detail);
}

}  // namespace

// Works out the limits for journeys and experience boosts from the content. The limits for death
// and rest are not set here and keep the defaults of StateLengths.
StateLengths LongestStates(const Content& content) {
    StateLengths longest;
    float longestRoad = 0;
    for (const LandDef& land : content.lands) {
        for (const RoadDef& road : land.roads)
            longestRoad = std::max(longestRoad, road.time);
    }
    // A journey lasts its road's time less the player's speed in percent; worn items of negative
    // speed, at most one at each worn place, slow him down.
    std::vector<float> slowest(kWornPlaces, 0);
    for (const ItemDef& item : content.items) {
        const itemParameters& p = item.parameters;
        // Each place starts at 0 and only goes down, so items that add speed leave it alone and a
        // place without a slowing item counts as empty.
        if (p.isEquickable && p.eqPlace >= 0 && p.eqPlace < kWornPlaces)
            slowest[p.eqPlace] = std::min(slowest[p.eqPlace], p.add_speed);
        longest.boost = std::max(longest.boost, static_cast<double>(p.xpBoostTimeInSec));
    }
    float slowdown = 0;
    for (const float speed : slowest)
        slowdown -= speed;
    // Slowest values of -10 and -5 at two places give a slowdown of 15, so a longest road of 600
    // allows a journey of 690.
    longest.journey = longestRoad * (100.0 + slowdown) / 100.0;
    return longest;
}

std::vector<std::string> CheckGame(const Scene& game, Clock& clock, const StateLengths& longest) {
    Findings out;
    const std::optional<SavedParts> parts = SavedParts::Find(game);
    // Without these parts there is nothing for the other checks to read, so this line is returned
    // alone.
    if (!parts) return {"the scene has no game to save"};
    const GameState state = CaptureState(*parts, clock);
    CheckPlayerNumbers(state, out);
    CheckHealth(parts->player, parts->timers, out);
    // There may be no Fight at all, hence the null test before its flag is read.
    if (parts->fight != nullptr && parts->fight->isInFight) CheckFight(*parts->fight, out);
    for (const SceneObject* root : game.roots())
        CheckCreatures(*root, out);
    CheckWhereThePlayerIs(parts->playerObject, parts->timers.CurrentWorld, out);
    CheckBag(parts->inventory, out);
    CheckCounters(state, parts->player, parts->missions, out);
    CheckTimedStates(parts->timers, clock, longest, out);
    CheckRecordRoundTrip(state, *parts, clock, out);
    return out.Take();
}

// Gives the text a save would hold at this moment. The scene must contain the saved parts: unlike
// CheckGame, this does not test for them first.
std::string LiveRecord(const Scene& game, Clock& clock) {
    return WriteRecord(CaptureState(*SavedParts::Find(game), clock));
}

}  // namespace brivell::soak
