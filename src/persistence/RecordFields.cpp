#include "persistence/RecordFields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <vector>

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "items/InventoryEntry.h"
#include "items/itemParameters.h"
#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"
#include "missions/MissionSystem.h"
#include "persistence/SaveState.h"
#include "persistence/SettingsSystem.h"
#include "platform/DateTime.h"
#include "platform/NumberText.h"
#include "platform/SceneObject.h"
#include "platform/TextPieces.h"
#include "player/PlayerStats.h"
#include "shell/GameIds.h"
#include "shell/MapSizeSystem.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

using Why = std::optional<std::string>;
using enum FieldForm;

constexpr char kListSeparator = '#';
// Runes 1 to 6; 0 when none is worn.
constexpr int kLastRune = 6;

// ---- Where a value lives in GameState: a member, or one axis of a position.

struct AxisOf {
    Vec3 GameState::*position;
    float Vec3::*axis;
};

template <class Value>
Value& Slot(GameState& s, Value GameState::*member) {
    return s.*member;
}
template <class Value>
const Value& Slot(const GameState& s, Value GameState::*member) {
    return s.*member;
}
inline float& Slot(GameState& s, AxisOf at) {
    return (s.*at.position).*at.axis;
}
inline const float& Slot(const GameState& s, AxisOf at) {
    return (s.*at.position).*at.axis;
}

// ---- Where it lives in the running game: a member of one of the saved components, or one axis
// of the controller's or the player's position.

struct ControllerAxis {
    float Vec3::*axis;
};
struct PlayerAxis {
    float Vec3::*axis;
};

template <class Part>
Part& PartOf(const SavedParts& parts);
template <>
PlayerStats& PartOf<PlayerStats>(const SavedParts& parts) {
    return parts.player;
}
template <>
EqSystem& PartOf<EqSystem>(const SavedParts& parts) {
    return parts.inventory;
}
template <>
MissionSystem& PartOf<MissionSystem>(const SavedParts& parts) {
    return parts.missions;
}
template <>
TimeCountingSystem& PartOf<TimeCountingSystem>(const SavedParts& parts) {
    return parts.timers;
}
template <>
MapSizeSystem& PartOf<MapSizeSystem>(const SavedParts& parts) {
    return parts.map;
}
template <>
SettingsSystem& PartOf<SettingsSystem>(const SavedParts& parts) {
    return parts.settings;
}

template <class Part, class Value>
Value LiveValue(Value Part::*member, const SavedParts& parts, Clock&) {
    return PartOf<Part>(parts).*member;
}
template <class Part>
int64_t LiveValue(DateTime Part::*member, const SavedParts& parts, Clock& clock) {
    return (PartOf<Part>(parts).*member).ToBinary(clock);
}
float LiveValue(ControllerAxis at, const SavedParts& parts, Clock&) {
    return parts.controller.position.*at.axis;
}
// A game saved during a fight resumes where the player stood before it.
float LiveValue(PlayerAxis at, const SavedParts& parts, Clock&) {
    const bool inFight = parts.fight != nullptr && parts.fight->isInFight;
    return (inFight ? parts.fight->previousLoc : parts.playerObject.position).*at.axis;
}

template <class Part, class Value>
void SetLive(Value Part::*member, const Value& value, SavedParts& parts, Clock&) {
    PartOf<Part>(parts).*member = value;
}
// Piece i into entry i; entries past the last piece keep what they hold.
template <class Part, class Entry>
void SetLive(std::vector<Entry> Part::*member, const std::vector<Entry>& pieces, SavedParts& parts,
             Clock&) {
    std::copy(pieces.begin(), pieces.end(), (PartOf<Part>(parts).*member).begin());
}
template <class Part>
void SetLive(DateTime Part::*member, int64_t binary, SavedParts& parts, Clock& clock) {
    PartOf<Part>(parts).*member = *DateTime::FromBinary(binary, clock);
}
void SetLive(ControllerAxis at, float value, SavedParts& parts, Clock&) {
    parts.controller.position.*at.axis = value;
}
void SetLive(PlayerAxis at, float value, SavedParts& parts, Clock&) {
    parts.playerObject.position.*at.axis = value;
}

const itemParameters* Prototype(const EqSystem& inventory, std::string_view idText) {
    for (const SceneObject* prototype : inventory.items) {
        const auto* item = prototype->Get<itemParameters>();
        if (HasIdText(*item, idText)) return item;
    }
    return nullptr;
}

// An entry whose item the content no longer has leaves its place empty.
void SetLive(std::vector<std::string> EqSystem::*member, const std::vector<std::string>& pieces,
             SavedParts& parts, Clock&) {
    std::vector<std::string>& entries = parts.inventory.*member;
    std::copy(pieces.begin(), pieces.end(), entries.begin());
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!entries[i].empty() &&
            Prototype(parts.inventory, InventoryEntry::Split(entries[i]).idText) == nullptr) {
            entries[i].clear();
        }
    }
}

template <class Part, class Entry>
size_t Length(std::vector<Entry> Part::*member, const SavedParts& parts) {
    return (PartOf<Part>(parts).*member).size();
}

// ---- The text forms.

// No rule of the game makes a value that is not a number or infinite: such a value would win
// every fight, or never let the player die.
std::optional<float> ParseFinite(std::string_view text) {
    const std::optional<float> value = ParseRecordFloat(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// A number list without entries is written as an empty field, which reads back as no entries:
// unlike a text, a number is never empty.
std::vector<std::string_view> NumberPieces(std::string_view field) {
    if (field.empty()) return {};
    return Split(field, kListSeparator);
}

void WriteValue(float value, std::string& out) {
    out += RecordFloatText(value);
}
void WriteValue(int value, std::string& out) {
    out += std::to_string(value);
}
void WriteValue(int64_t value, std::string& out) {
    out += std::to_string(value);
}
void WriteValue(bool value, std::string& out) {
    out.push_back(value ? '1' : '0');
}
void WriteValue(const std::string& value, std::string& out) {
    out += value;
}
template <class Entry>
void WriteValue(const std::vector<Entry>& list, std::string& out) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out.push_back(kListSeparator);
        WriteValue(list[i], out);
    }
}

Why ReadValue(std::string_view text, float& value) {
    const std::optional<float> parsed = ParseFinite(text);
    if (!parsed) return "is not a finite number";
    value = *parsed;
    return std::nullopt;
}
Why ReadValue(std::string_view text, int& value) {
    const std::optional<int> parsed = ParseInteger<int>(text);
    if (!parsed) return "is not a whole number";
    value = *parsed;
    return std::nullopt;
}
Why ReadValue(std::string_view text, int64_t& value) {
    const std::optional<int64_t> parsed = ParseInteger<int64_t>(text);
    if (!parsed) return "is not a date-time";
    value = *parsed;
    return std::nullopt;
}
Why ReadValue(std::string_view text, bool& value) {
    if (text != "1" && text != "0") return "is not 0 or 1";
    value = text == "1";
    return std::nullopt;
}
Why ReadValue(std::string_view text, std::vector<std::string>& list) {
    for (std::string_view piece : Split(text, kListSeparator))
        list.emplace_back(piece);
    return std::nullopt;
}
Why ReadValue(std::string_view text, std::vector<int>& list) {
    for (std::string_view piece : NumberPieces(text)) {
        const std::optional<int> entry = ParseInteger<int>(piece);
        if (!entry) return "holds an entry that is not a whole number";
        list.push_back(*entry);
    }
    return std::nullopt;
}

// Pieces that are not numbers read as 0: older builds wrote these lists loosely. A float piece
// that reads but is not finite is still refused.
Why ReadLoose(std::string_view text, std::vector<int>& list) {
    for (std::string_view piece : NumberPieces(text))
        list.push_back(ParseInteger<int>(piece).value_or(0));
    return std::nullopt;
}
Why ReadLoose(std::string_view text, std::vector<float>& list) {
    for (std::string_view piece : NumberPieces(text)) {
        const std::optional<float> entry = ParseRecordFloat(piece);
        if (entry && !std::isfinite(*entry)) return "holds an entry that is not a finite number";
        list.push_back(entry.value_or(0));
    }
    return std::nullopt;
}

// ---- What the fields may hold beyond their forms.

bool Within(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

int Lands(const SavedParts& parts) {
    return static_cast<int>(
        std::min(parts.timers.TravelPanels.size(), parts.map.knownPlaces.size()));
}

Why ALand(int land, const SavedParts& parts) {
    if (Within(land, 0, Lands(parts) - 1)) return std::nullopt;
    return "names no land of the game";
}
Why CurrentLand(const GameState& s, const SavedParts& parts) {
    return ALand(s.CurrentWorld, parts);
}
Why CurrentLandAgain(const GameState& s, const SavedParts& parts) {
    return ALand(s.CurrentWorldAgain, parts);
}

Why ASkill(const GameState& s, const SavedParts& parts) {
    if (Within(s.FirstSkill, 0, static_cast<int>(parts.player.upgradeProgress.size()))) {
        return std::nullopt;
    }
    return "names no skill";
}

Why ADailyMission(const GameState& s, const SavedParts& parts) {
    const int dailies = static_cast<int>(
        std::min(parts.missions.missionGoal.size(), parts.missions.missionDayliProgress.size()));
    if (Within(s.TodaysMissionId, 0, dailies - 1)) return std::nullopt;
    return "names no daily mission";
}

Why ARune(const GameState& s, const SavedParts&) {
    if (Within(s.activeRune, 0, kLastRune)) return std::nullopt;
    return "names no rune";
}

// Every entry at a place of its own, and a worn item only at the equipment place it is worn at:
// no move or use puts two items at one place or wears one elsewhere. The bag is looked at as the
// record leaves it, with the entries past its last piece as they are. An item the content no
// longer has is not looked at; its place is emptied.
Why BagPlaces(const GameState& s, const SavedParts& parts) {
    const std::vector<std::string>& live = parts.inventory.eqIds;
    std::array<bool, kInventoryPlaces> taken{};
    for (size_t i = 0; i < std::max(s.eqIds.size(), live.size()); ++i) {
        const std::string& text = i < s.eqIds.size() ? s.eqIds[i] : live[i];
        if (text.empty()) continue;
        const InventoryEntry entry = InventoryEntry::Split(text);
        const std::optional<int> place = entry.Place();
        if (!place || !Within(*place, 0, kInventoryPlaces - 1)) {
            return "holds \"" + text + "\", not at a place 0 to " +
                   std::to_string(kInventoryPlaces - 1);
        }
        if (taken[*place]) return "holds two entries at place " + std::to_string(*place);
        taken[*place] = true;
        const itemParameters* item = Prototype(parts.inventory, entry.idText);
        if (item != nullptr && entry.IsWorn() && (!item->isEquickable || item->eqPlace != *place)) {
            return "wears item " + std::string(entry.idText) + " at place " +
                   std::to_string(*place) + ", which is not its own";
        }
    }
    return std::nullopt;
}

// Each person's entry is the next mission of the chain, or one past its last once all are done;
// the last person's goes one further when the realm's lord falls.
Why Chains(const GameState& s, const SavedParts&) {
    for (size_t person = 0; person < s.missionsProgress.size(); ++person) {
        const int entry = s.missionsProgress[person];
        const int highest = person == kBossPerson ? kAfterBossMission : kChainLimits[person];
        if (!Within(entry, kChainStarts[person], highest)) {
            return "gives person " + std::to_string(person) + " mission " + std::to_string(entry) +
                   ", outside the chain";
        }
    }
    return std::nullopt;
}

// Only the frame check marks a mission done, and only the accepted one; claiming and cancelling
// clear both. A done mark with none accepted would let a claim pay for no deed.
Why DoneOnlyWhenAccepted(const GameState& s, const SavedParts&) {
    if (!s.isMissionDone || s.isOnMission) return std::nullopt;
    return "is set while no mission is accepted";
}

// A mission is accepted only through its offer's button, which names it.
Why AcceptedMission(const GameState& s, const SavedParts&) {
    if (!s.isOnMission || IsMissionNumber(s.currentMissionId)) return std::nullopt;
    return "is no mission, yet one is accepted";
}

// ---- One row's functions, made from its form, its two places and its own check.

template <auto Saved>
void WriteField(const GameState& s, std::string& out) {
    WriteValue(Slot(s, Saved), out);
}

template <FieldForm Form, auto Saved>
Why ReadField(std::string_view text, GameState& s) {
    if constexpr (Form == LooseIntList || Form == LooseFloatList) {
        return ReadLoose(text, Slot(s, Saved));
    } else {
        return ReadValue(text, Slot(s, Saved));
    }
}

template <auto Saved, auto Live>
void CaptureField(const SavedParts& parts, Clock& clock, GameState& s) {
    Slot(s, Saved) = LiveValue(Live, parts, clock);
}

template <auto Saved, auto Live>
void ApplyField(const GameState& s, SavedParts& parts, Clock& clock) {
    SetLive(Live, Slot(s, Saved), parts, clock);
}

template <class Value>
constexpr bool kIsList = false;
template <class Entry>
constexpr bool kIsList<std::vector<Entry>> = true;

template <FieldForm Form, auto Saved, auto Live, auto Own>
Why FitsField(const GameState& s, const SavedParts& parts, Clock& clock) {
    const auto& value = Slot(s, Saved);
    if constexpr (Form == Date) {
        if (!DateTime::FromBinary(value, clock)) return "is no date-time of the calendar";
    }
    if constexpr (kIsList<std::decay_t<decltype(value)>>) {
        const size_t kept = Length(Live, parts);
        if (value.size() > kept) {
            return "has " + std::to_string(value.size()) + " entries; the game keeps " +
                   std::to_string(kept);
        }
    }
    if constexpr (!std::is_same_v<decltype(Own), std::nullptr_t>) return Own(s, parts);
    return std::nullopt;
}

template <FieldForm Form, auto Saved, auto Live, auto Own = nullptr>
constexpr RecordField Row(int number, std::string_view name) {
    return {number,
            name,
            Form,
            &WriteField<Saved>,
            &ReadField<Form, Saved>,
            &CaptureField<Saved, Live>,
            &ApplyField<Saved, Live>,
            &FitsField<Form, Saved, Live, Own>};
}

using S = GameState;
using P = PlayerStats;
using M = MissionSystem;
using T = TimeCountingSystem;
constexpr AxisOf kControllerX{&S::controllerPosition, &Vec3::x};
constexpr AxisOf kControllerY{&S::controllerPosition, &Vec3::y};
constexpr AxisOf kControllerZ{&S::controllerPosition, &Vec3::z};
constexpr AxisOf kPlayerX{&S::playerPosition, &Vec3::x};
constexpr AxisOf kPlayerY{&S::playerPosition, &Vec3::y};
constexpr AxisOf kPlayerZ{&S::playerPosition, &Vec3::z};

// Number, form, the value read, the member it comes from and goes back to, and what it may hold
// beyond its form (every float finite, every date-time in the calendar, every list no longer
// than the game's array; where no check is named, any value of the form).
constexpr RecordField kFields[] = {
    Row<Float, &S::HP, &P::HP>(0, "hit points"),
    Row<Float, &S::maxHP, &P::maxHP>(1, "maximum hit points"),
    Row<Float, &S::Energy, &P::Energy>(2, "energy"),
    Row<Float, &S::maxEnergy, &P::maxEnergy>(3, "maximum energy"),
    Row<Float, &S::AD, &P::AD>(4, "attack damage"),
    Row<Float, &S::MD, &P::MD>(5, "magic damage"),
    Row<Float, &S::Armor, &P::Armor>(6, "armour"),
    Row<Float, &S::MagicBarier, &P::MagicBarier>(7, "magic barrier"),
    Row<Float, &S::Speed, &P::Speed>(8, "speed"),
    Row<Float, &S::Dodge, &P::Dodge>(9, "dodge"),
    Row<Int, &S::charyzma, &P::charyzma>(10, "charisma"),
    Row<Float, &S::escape, &P::escape>(11, "escape chance"),
    Row<Float, &S::maxXP, &P::maxXP>(12, "experience needed for the next level"),
    Row<Float, &S::currentXP, &P::currentXP>(13, "experience"),
    Row<Float, &S::siła, &P::siła>(14, "strength"),
    Row<Float, &S::intelekt, &P::intelekt>(15, "intellect"),
    Row<Float, &S::wytrzymalosc, &P::wytrzymalosc>(16, "endurance"),
    Row<Float, &S::bariera, &P::bariera>(17, "barrier"),
    Row<Float, &S::kondycja, &P::kondycja>(18, "condition"),
    Row<Float, &S::spryt, &P::spryt>(19, "cunning"),
    Row<Float, &S::zwinnosc, &P::zwinnosc>(20, "agility"),
    Row<Float, &S::charyzmaUpgrade, &P::charyzmaUpgrade>(21, "charisma upgrade"),
    Row<Float, &S::predkosc, &P::predkosc>(22, "pace"),
    Row<Float, &S::critChance, &P::critChance>(23, "critical chance"),
    Row<Float, &S::xpBoost, &P::xpBoost>(24, "experience boost"),
    Row<Int, &S::Level, &P::Level>(25, "level"),
    Row<Int, &S::LevelPoints, &P::LevelPoints>(26, "level points"),
    Row<Float, &S::coins, &P::coins>(27, "coins"),
    Row<IntList, &S::CurrentLevel, &P::CurrentLevel>(28, "skill levels"),
    Row<TextList, &S::eqIds, &EqSystem::eqIds, BagPlaces>(29, "inventory entries"),
    Row<IntList, &S::progress, &M::progress>(30, "mission progress counters"),
    Row<IntList, &S::missionsProgress, &M::missionsProgress, Chains>(
        31, "personal mission stage of each person"),
    Row<Flag, &S::isOnMission, &M::isOnMission>(32, "a personal mission is running"),
    Row<Flag, &S::isMissionDone, &M::isMissionDone, DoneOnlyWhenAccepted>(
        33, "the running personal mission is done"),
    Row<Date, &S::DP_podroz, &T::DP_podroz>(34, "journey start"),
    Row<Date, &S::DK_podroz, &T::DK_podroz>(35, "journey end"),
    Row<Date, &S::DP_dead, &T::DP_dead>(36, "moment of death"),
    Row<Date, &S::DK_dead, &T::DK_dead>(37, "moment of resurrection"),
    Row<Date, &S::DP_xpBoost, &T::DP_xpBoost>(38, "boost start"),
    Row<Date, &S::DK_xpBoost, &T::DK_xpBoost>(39, "boost end"),
    Row<Flag, &S::isDone, &T::isDone>(40, "journey ended"),
    Row<Flag, &S::isDoneXp, &T::isDoneXp>(41, "boost ended"),
    Row<Flag, &S::isAlive, &T::isAlive>(42, "alive"),
    Row<Float, &S::currentXpBoost, &T::currentXpBoost>(43, "amount of the running boost"),
    Row<Int, &S::CurrentWorld, &T::CurrentWorld, CurrentLand>(44, "current land"),
    Row<Float, kControllerX, ControllerAxis{&Vec3::x}>(45, "controller position x"),
    Row<Float, kControllerY, ControllerAxis{&Vec3::y}>(46, "controller position y"),
    Row<Float, kControllerZ, ControllerAxis{&Vec3::z}>(47, "controller position z"),
    Row<Int, &S::currentMissionId, &M::currentMissionId, AcceptedMission>(
        48, "current personal mission"),
    // The reader takes the land from here, over field 44.
    Row<Int, &S::CurrentWorldAgain, &T::CurrentWorld, CurrentLandAgain>(49, "current land, again"),
    Row<Float, kPlayerX, PlayerAxis{&Vec3::x}>(50, "player position x"),
    Row<Float, kPlayerY, PlayerAxis{&Vec3::y}>(51, "player position y"),
    Row<Float, kPlayerZ, PlayerAxis{&Vec3::z}>(52, "player position z"),
    Row<Int, &S::TotalTimePlayed, &SettingsSystem::TotalTimePlayed>(53, "seconds played"),
    Row<Date, &S::DP_energyRest, &T::DP_energyRest>(54, "energy rest start"),
    Row<Date, &S::DK_energyRest, &T::DK_energyRest>(55, "energy rest end"),
    Row<Flag, &S::isEnergyRestDone, &T::isEnergyRestDone>(56, "no energy rest running"),
    Row<Int, &S::FirstSkill, &P::FirstSkill, ASkill>(57, "first skill chosen"),
    Row<Int, &S::Streak, &M::Streak>(58, "daily streak"),
    Row<Int, &S::TodaysMissionId, &M::TodaysMissionId, ADailyMission>(59, "today's daily mission"),
    Row<Flag, &S::isMissionClimed, &M::isMissionClimed>(60, "daily mission completed"),
    Row<LooseFloatList, &S::missionDayliProgress, &M::missionDayliProgress>(
        61, "daily mission progress"),
    Row<Date, &S::lastMissionClimed, &T::lastMissionClimed>(62, "day of the last daily completion"),
    Row<Date, &S::lastMissionGenerated, &T::lastMissionGenerated>(63, "day of the last daily draw"),
    Row<LooseIntList, &S::knownPlaces, &MapSizeSystem::knownPlaces>(64, "known lands"),
    Row<LooseIntList, &S::knownItems, &MapSizeSystem::knownItems>(65, "known items"),
    Row<Int, &S::activeRune, &P::activeRune, ARune>(66, "active rune"),
};

static_assert(std::size(kFields) == kRecordFields);
static_assert([] {
    for (int i = 0; i < kRecordFields; ++i) {
        if (kFields[i].number != i) return false;
    }
    return true;
}());

}  // namespace

std::span<const RecordField> RecordFields() {
    return kFields;
}

}  // namespace brivell
