/*
 * Moves the game's state between the live components and the flat GameState record, and checks a
 * state before it may go back. SavedParts::Find gathers the components, CaptureState reads them
 * into a record, and on the way back CheckFits must accept a state before ApplyState writes it,
 * because the writing copies lists and decodes dates without testing them again. The checks stop
 * at the first value that does not fit and return it as an error carrying the record's field
 * number. Capture, check and apply walk the same date table, so a date listed there takes part in
 * all three.
 */
#include "persistence/SaveState.h"

#include <algorithm>

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "items/InventoryEntry.h"
#include "items/itemParameters.h"
#include "missions/MissionChains.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "player/PlayerStats.h"
#include "shell/GameIds.h"
#include "shell/MapSizeSystem.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

// Runes 1 to 6; 0 when none is worn.
constexpr int kLastRune = 6;

// Record fields that hold what the live arrays index with.
namespace field {
// These numbers serve error reports only: they tell the player and the log which field was
// refused, and no value is read or written through them.
constexpr int SkillLevels = 28;
constexpr int Inventory = 29;
constexpr int Counters = 30;
constexpr int Chains = 31;
constexpr int Land = 44;
constexpr int LandAgain = 49;
constexpr int FirstSkill = 57;
constexpr int DailyMission = 59;
constexpr int DailyProgress = 61;
constexpr int KnownLands = 64;
constexpr int KnownItems = 65;
constexpr int Rune = 66;
}  // namespace field

// The date-time fields, in record order with their number.
struct DateField {
    int number;
    // Pointers to members let one loop pair each date's 64-bit form in the record with its live
    // DateTime in the timers.
    int64_t GameState::*binary;
    DateTime TimeCountingSystem::*live;
};
constexpr DateField kDateFields[] = {
    {34, &GameState::DP_podroz, &TimeCountingSystem::DP_podroz},
    {35, &GameState::DK_podroz, &TimeCountingSystem::DK_podroz},
    {36, &GameState::DP_dead, &TimeCountingSystem::DP_dead},
    {37, &GameState::DK_dead, &TimeCountingSystem::DK_dead},
    {38, &GameState::DP_xpBoost, &TimeCountingSystem::DP_xpBoost},
    {39, &GameState::DK_xpBoost, &TimeCountingSystem::DK_xpBoost},
    {54, &GameState::DP_energyRest, &TimeCountingSystem::DP_energyRest},
    {55, &GameState::DK_energyRest, &TimeCountingSystem::DK_energyRest},
    {62, &GameState::lastMissionClimed, &TimeCountingSystem::lastMissionClimed},
    {63, &GameState::lastMissionGenerated, &TimeCountingSystem::lastMissionGenerated},
};

// The number goes into the error twice: inside the text, as in "field 66 (...) names no rune", and
// on its own, so that the import message can append it to a translated text.
RecordError Misfit(int number, const std::string& what) {
    return {RecordFault::DoesNotFit, number,
            "field " + std::to_string(number) + " (" + std::string(RecordFieldName(number)) + ") " +
                what};
}

template <class List, class Array>
std::optional<RecordError> CheckLength(int number, const List& list, const Array& array) {
    // A shorter list passes, since CopyInto then leaves the remaining entries alone. Twelve
    // entries against an array of ten give "has 12 entries; the game keeps 10".
    if (list.size() <= array.size()) return std::nullopt;
    return Misfit(number, "has " + std::to_string(list.size()) + " entries; the game keeps " +
                              std::to_string(array.size()));
}

// Both ends count as inside, so callers checking an index pass size - 1. For an empty array that
// makes the range 0 to -1, which no value satisfies.
bool Within(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

// Compares every list that ApplyState copies with its live array. All comparisons are made while
// the array is built; the loop then picks the first failure, in ascending field number.
std::optional<RecordError> CheckLengths(const GameState& s, const SavedParts& parts) {
    const std::optional<RecordError> checks[] = {
        CheckLength(field::SkillLevels, s.CurrentLevel, parts.player.CurrentLevel),
        CheckLength(field::Inventory, s.eqIds, parts.inventory.eqIds),
        CheckLength(field::Counters, s.progress, parts.missions.progress),
        CheckLength(field::Chains, s.missionsProgress, parts.missions.missionsProgress),
        CheckLength(field::DailyProgress, s.missionDayliProgress,
                    parts.missions.missionDayliProgress),
        CheckLength(field::KnownLands, s.knownPlaces, parts.map.knownPlaces),
        CheckLength(field::KnownItems, s.knownItems, parts.map.knownItems),
    };
    for (const std::optional<RecordError>& error : checks) {
        if (error) return error;
    }
    return std::nullopt;
}

std::optional<RecordError> CheckInventoryPlaces(const GameState& s) {
    for (const std::string& text : s.eqIds) {
        if (text.empty()) continue;
        // Only the place is judged here. An entry with a valid place but an unknown item passes,
        // and ApplyInventory empties it later.
        const std::optional<int> place = InventoryEntry::Split(text).Place();
        if (!place || !Within(*place, 0, kInventoryPlaces - 1)) {
            return Misfit(field::Inventory, "holds \"" + text + "\", not at a place 0 to " +
                                                std::to_string(kInventoryPlaces - 1));
        }
    }
    return std::nullopt;
}

// Each person's entry is the next mission of the chain, or one past its last once all are done;
// the last person's goes one further when the realm's lord falls.
std::optional<RecordError> CheckChains(const GameState& s) {
    for (size_t person = 0; person < s.missionsProgress.size(); ++person) {
        const int entry = s.missionsProgress[person];
        const int highest = person == kBossPerson ? kAfterBossMission : kChainLimits[person];
        // The person's position in the list is the index into the chain tables, so CheckLengths
        // has to cap the list's length before this runs.
        if (!Within(entry, kChainStarts[person], highest)) {
            return Misfit(field::Chains, "gives person " + std::to_string(person) + " mission " +
                                             std::to_string(entry) + ", outside the chain");
        }
    }
    return std::nullopt;
}

std::optional<RecordError> CheckIndices(const GameState& s, const SavedParts& parts) {
    // A land has to be valid in both arrays, so the shorter one sets the limit: with 8 travel
    // panels and 6 known places, only 0 to 5 pass.
    const int lands =
        static_cast<int>(std::min(parts.timers.TravelPanels.size(), parts.map.knownPlaces.size()));
    // Both land fields must be valid, although ApplyState takes the current land from the second
    // one alone.
    for (const auto& [number, land] : {std::pair{field::Land, s.CurrentWorld},
                                       std::pair{field::LandAgain, s.CurrentWorldAgain}}) {
        if (!Within(land, 0, lands - 1)) return Misfit(number, "names no land of the game");
    }
    // The upper end here is the size itself, not size - 1: with 5 entries in upgradeProgress, 0 to
    // 5 pass.
    if (!Within(s.FirstSkill, 0, static_cast<int>(parts.player.upgradeProgress.size()))) {
        return Misfit(field::FirstSkill, "names no skill");
    }
    // As with lands, the daily mission's number must fit the shorter of the two arrays.
    const int dailies = static_cast<int>(
        std::min(parts.missions.missionGoal.size(), parts.missions.missionDayliProgress.size()));
    if (!Within(s.TodaysMissionId, 0, dailies - 1)) {
        return Misfit(field::DailyMission, "names no daily mission");
    }
    if (!Within(s.activeRune, 0, kLastRune)) return Misfit(field::Rune, "names no rune");
    // Errors come in the order of these checks, not of the record: a bad land (44) is reported
    // before a bad inventory place (29).
    if (auto error = CheckInventoryPlaces(s)) return error;
    return CheckChains(s);
}

// The decoded value is dropped; what counts is that decoding succeeds, because ApplyState decodes
// the same numbers again and uses the result without a test.
std::optional<RecordError> CheckDates(const GameState& s, Clock& clock) {
    for (const DateField& date : kDateFields) {
        if (!DateTime::FromBinary(s.*date.binary, clock)) {
            return Misfit(date.number, "is no date-time of the calendar");
        }
    }
    return std::nullopt;
}

// Piece i into entry i; entries past the last piece keep what they hold.
template <class List, class Array>
void CopyInto(const List& pieces, Array& array) {
    // Nothing here stops a longer list from writing past the array's end; CheckLengths is what
    // rules that out.
    std::copy(pieces.begin(), pieces.end(), array.begin());
}

bool HasPrototype(const EqSystem& inventory, std::string_view idText) {
    return std::any_of(inventory.items.begin(), inventory.items.end(),
                       [idText](const SceneObject* prototype) {
                           // Each prototype in the list must be non-null and carry itemParameters,
                           // as both are dereferenced directly.
                           return HasIdText(*prototype->Get<itemParameters>(), idText);
                       });
}

// Takes the plain values as recorded, since CheckFits sets no range for them. FirstSkill and
// activeRune also belong to the player but are set later, by ApplyState itself.
void ApplyPlayer(const GameState& s, PlayerStats& p) {
    p.HP = s.HP;
    p.maxHP = s.maxHP;
    p.Energy = s.Energy;
    p.maxEnergy = s.maxEnergy;
    p.AD = s.AD;
    p.MD = s.MD;
    p.Armor = s.Armor;
    p.MagicBarier = s.MagicBarier;
    p.Speed = s.Speed;
    p.Dodge = s.Dodge;
    p.charyzma = s.charyzma;
    p.escape = s.escape;
    p.maxXP = s.maxXP;
    p.currentXP = s.currentXP;
    p.siła = s.siła;
    p.intelekt = s.intelekt;
    p.wytrzymalosc = s.wytrzymalosc;
    p.bariera = s.bariera;
    p.kondycja = s.kondycja;
    p.spryt = s.spryt;
    p.zwinnosc = s.zwinnosc;
    p.charyzmaUpgrade = s.charyzmaUpgrade;
    p.predkosc = s.predkosc;
    p.critChance = s.critChance;
    p.xpBoost = s.xpBoost;
    p.Level = s.Level;
    p.LevelPoints = s.LevelPoints;
    p.coins = s.coins;
    CopyInto(s.CurrentLevel, p.CurrentLevel);
}

void ApplyInventory(const GameState& s, EqSystem& inventory) {
    CopyInto(s.eqIds, inventory.eqIds);
    // Goes over the live copies, so the state passed in stays unchanged. The loop ends with the
    // recorded list: live entries past it are neither overwritten nor tested for a prototype.
    for (size_t i = 0; i < s.eqIds.size(); ++i) {
        std::string& entry = inventory.eqIds[i];
        if (!entry.empty() && !HasPrototype(inventory, InventoryEntry::Split(entry).idText)) {
            entry.clear();
        }
    }
}

}  // namespace

std::optional<SavedParts> SavedParts::Find(const Scene& scene) {
    SceneObject* controller = scene.FindWithTag(tags::Controller);
    SceneObject* playerObject = scene.FindWithTag(tags::Player);
    if (controller == nullptr || playerObject == nullptr) return std::nullopt;
    auto* settings = controller->Get<SettingsSystem>();
    auto* player = playerObject->Get<PlayerStats>();
    auto* missions = controller->Get<MissionSystem>();
    auto* timers = controller->Get<TimeCountingSystem>();
    // The two object references are tested along with the components because the next lookups go
    // through them.
    if (settings == nullptr || player == nullptr || missions == nullptr || timers == nullptr ||
        settings->eq == nullptr || settings->MapSystem == nullptr) {
        return std::nullopt;
    }
    auto* inventory = settings->eq->Get<EqSystem>();
    auto* map = settings->MapSystem->Get<MapSizeSystem>();
    if (inventory == nullptr || map == nullptr) return std::nullopt;
    const SceneObject* fightObject = scene.FindWithTag(tags::FightObject);
    // A missing fight object and one without a Fight both end as null, which CaptureState reads as
    // no fight running.
    const Fight* fight = fightObject != nullptr ? fightObject->Get<Fight>() : nullptr;
    return SavedParts{*controller, *settings, *playerObject, *player, *inventory,
                      *missions,   *timers,   *map,          fight};
}

// Reads without changing any component, so it can run at any moment of play, as the automatic save
// does.
GameState CaptureState(const SavedParts& parts, Clock& clock) {
    const PlayerStats& p = parts.player;
    const MissionSystem& m = parts.missions;
    const TimeCountingSystem& t = parts.timers;
    GameState s;
    s.HP = p.HP;
    s.maxHP = p.maxHP;
    s.Energy = p.Energy;
    s.maxEnergy = p.maxEnergy;
    s.AD = p.AD;
    s.MD = p.MD;
    s.Armor = p.Armor;
    s.MagicBarier = p.MagicBarier;
    s.Speed = p.Speed;
    s.Dodge = p.Dodge;
    s.charyzma = p.charyzma;
    s.escape = p.escape;
    s.maxXP = p.maxXP;
    s.currentXP = p.currentXP;
    s.siła = p.siła;
    s.intelekt = p.intelekt;
    s.wytrzymalosc = p.wytrzymalosc;
    s.bariera = p.bariera;
    s.kondycja = p.kondycja;
    s.spryt = p.spryt;
    s.zwinnosc = p.zwinnosc;
    s.charyzmaUpgrade = p.charyzmaUpgrade;
    s.predkosc = p.predkosc;
    s.critChance = p.critChance;
    s.xpBoost = p.xpBoost;
    s.Level = p.Level;
    s.LevelPoints = p.LevelPoints;
    s.coins = p.coins;
    // Lists are taken whole, so the captured state has as many entries as the live arrays.
    s.CurrentLevel = p.CurrentLevel;
    s.eqIds = parts.inventory.eqIds;
    s.progress = m.progress;
    s.missionsProgress = m.missionsProgress;
    s.isOnMission = m.isOnMission;
    s.isMissionDone = m.isMissionDone;
    for (const DateField& date : kDateFields)
        s.*date.binary = (t.*date.live).ToBinary(clock);
    s.isDone = t.isDone;
    s.isDoneXp = t.isDoneXp;
    s.isAlive = t.isAlive;
    s.currentXpBoost = t.currentXpBoost;
    // One live value fills both land fields, so a captured state has them equal.
    s.CurrentWorld = s.CurrentWorldAgain = t.CurrentWorld;
    s.controllerPosition = parts.controller.position;
    s.currentMissionId = m.currentMissionId;
    // A game saved during a fight resumes where the player stood before it.
    const bool inFight = parts.fight != nullptr && parts.fight->isInFight;
    // Only the position goes back to before the fight; health, energy and the other stats are
    // those of the moment of saving.
    s.playerPosition = inFight ? parts.fight->previousLoc : parts.playerObject.position;
    s.TotalTimePlayed = parts.settings.TotalTimePlayed;
    s.isEnergyRestDone = t.isEnergyRestDone;
    s.FirstSkill = p.FirstSkill;
    s.Streak = m.Streak;
    s.TodaysMissionId = m.TodaysMissionId;
    s.isMissionClimed = m.isMissionClimed;
    s.missionDayliProgress = m.missionDayliProgress;
    s.knownPlaces = parts.map.knownPlaces;
    s.knownItems = parts.map.knownItems;
    s.activeRune = p.activeRune;
    return s;
}

std::optional<RecordError> CheckFits(const GameState& state, const SavedParts& parts,
                                     Clock& clock) {
    // Lengths come first because the chain check indexes by list position. None of the checks
    // writes to a component, so a refused record leaves the running game as it was.
    if (auto error = CheckLengths(state, parts)) return error;
    if (auto error = CheckIndices(state, parts)) return error;
    return CheckDates(state, clock);
}

// There is no way to fail or roll back here: the first call already overwrites live values, which
// is why the whole state must be checked beforehand.
void ApplyState(const GameState& s, SavedParts& parts, Clock& clock) {
    ApplyPlayer(s, parts.player);
    ApplyInventory(s, parts.inventory);
    MissionSystem& m = parts.missions;
    CopyInto(s.progress, m.progress);
    CopyInto(s.missionsProgress, m.missionsProgress);
    m.isOnMission = s.isOnMission;
    m.isMissionDone = s.isMissionDone;
    TimeCountingSystem& t = parts.timers;
    for (const DateField& date : kDateFields)
        t.*date.live = *DateTime::FromBinary(s.*date.binary, clock);
    t.isDone = s.isDone;
    t.isDoneXp = s.isDoneXp;
    t.isAlive = s.isAlive;
    t.currentXpBoost = s.currentXpBoost;
    parts.controller.position = s.controllerPosition;
    // Has to follow ApplyInventory, so that it works on the new entries with unknown items already
    // cleared. The land, known items and rune still hold their old values at this point.
    parts.inventory.UpdateItems();
    m.currentMissionId = s.currentMissionId;
    t.CurrentWorld = s.CurrentWorldAgain;
    parts.playerObject.position = s.playerPosition;
    // Play time continues from the recorded total: at creation the game is loaded before
    // timeCounter starts adding a second at a time.
    parts.settings.TotalTimePlayed = s.TotalTimePlayed;
    t.isEnergyRestDone = s.isEnergyRestDone;
    parts.player.FirstSkill = s.FirstSkill;
    m.Streak = s.Streak;
    m.TodaysMissionId = s.TodaysMissionId;
    m.isMissionClimed = s.isMissionClimed;
    // For these three lists too, a record with fewer entries than the array leaves the rest at
    // their present values.
    CopyInto(s.missionDayliProgress, m.missionDayliProgress);
    CopyInto(s.knownPlaces, parts.map.knownPlaces);
    CopyInto(s.knownItems, parts.map.knownItems);
    parts.player.activeRune = s.activeRune;
}

}  // namespace brivell
