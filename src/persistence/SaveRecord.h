#pragma once

// The save record: the whole game state as one text, 67 fields joined by "@", lists joined by
// "#", ending "$0.5a". Writing and reading are pure functions over GameState; they know nothing
// of the scene (persistence/SaveState.h takes the state from the scene and puts it back).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Values.h"

namespace brivell {

inline constexpr std::string_view kRecordVersion = "0.5a";
inline constexpr int kRecordFields = 67;

// The values of the record, in record order, named after the fields they come from. Date-times
// are held in their binary form, as the record writes them; decoding one needs the clock.
struct GameState {
    float HP = 0;
    float maxHP = 0;
    float Energy = 0;
    float maxEnergy = 0;
    float AD = 0;
    float MD = 0;
    float Armor = 0;
    float MagicBarier = 0;
    float Speed = 0;
    float Dodge = 0;
    int charyzma = 0;
    float escape = 0;
    float maxXP = 0;
    float currentXP = 0;
    float siła = 0;
    float intelekt = 0;
    float wytrzymalosc = 0;
    float bariera = 0;
    float kondycja = 0;
    float spryt = 0;
    float zwinnosc = 0;
    float charyzmaUpgrade = 0;
    float predkosc = 0;
    float critChance = 0;
    float xpBoost = 0;
    int Level = 0;
    int LevelPoints = 0;
    float coins = 0;
    std::vector<int> CurrentLevel;
    std::vector<std::string> eqIds;
    std::vector<int> progress;
    std::vector<int> missionsProgress;
    bool isOnMission = false;
    bool isMissionDone = false;
    int64_t DP_podroz = 0;
    int64_t DK_podroz = 0;
    int64_t DP_dead = 0;
    int64_t DK_dead = 0;
    int64_t DP_xpBoost = 0;
    int64_t DK_xpBoost = 0;
    bool isDone = false;
    bool isDoneXp = false;
    bool isAlive = false;
    float currentXpBoost = 0;
    int CurrentWorld = 0;
    Vec3 controllerPosition;
    int currentMissionId = 0;
    int CurrentWorldAgain = 0;  // the land once more; the reader takes this one
    Vec3 playerPosition;        // where the player stood before a fight that was running
    int TotalTimePlayed = 0;
    int64_t DP_energyRest = 0;
    int64_t DK_energyRest = 0;
    bool isEnergyRestDone = false;
    int FirstSkill = 0;
    int Streak = 0;
    int TodaysMissionId = 0;
    bool isMissionClimed = false;
    std::vector<float> missionDayliProgress;
    int64_t lastMissionClimed = 0;
    int64_t lastMissionGenerated = 0;
    std::vector<int> knownPlaces;
    std::vector<int> knownItems;
    int activeRune = 0;

    friend bool operator==(const GameState&, const GameState&) = default;
};

// Why a record cannot be used. The order is that of the checks.
enum class RecordFault {
    Empty,         // no text at all
    OtherVersion,  // no "$" or another version tag: a record of some other build
    FieldCount,    // the tag is ours but there are not 67 fields, or text follows the tag
    BadValue,      // a field that does not read in its form
    DoesNotFit,    // reads, but holds a value this game's arrays cannot take
};

struct RecordError {
    RecordFault fault = RecordFault::Empty;
    int field = -1;      // the first bad field, where the fault lies in one
    std::string detail;  // what was found, in English, for the debug log
};

struct RecordRead {
    std::optional<GameState> state;  // set only when the whole record read
    RecordError error;               // when it did not
};

std::string WriteRecord(const GameState& state);
// Every field or none: a record that does not read to its end yields no state.
RecordRead ReadRecord(std::string_view record);

// What field `field` holds, in English ("inventory entries").
std::string_view RecordFieldName(int field);

}  // namespace brivell
