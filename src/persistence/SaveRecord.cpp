#include "persistence/SaveRecord.h"

#include <array>

#include "platform/NumberText.h"
#include "platform/TextPieces.h"

namespace brivell {
namespace {

constexpr char kFieldSeparator = '@';
constexpr char kListSeparator = '#';
constexpr char kVersionSeparator = '$';

constexpr std::array<std::string_view, kRecordFields> kFieldNames{
    "hit points",
    "maximum hit points",
    "energy",
    "maximum energy",
    "attack damage",
    "magic damage",
    "armour",
    "magic barrier",
    "speed",
    "dodge",
    "charisma",
    "escape chance",
    "experience needed for the next level",
    "experience",
    "strength",
    "intellect",
    "endurance",
    "barrier",
    "condition",
    "cunning",
    "agility",
    "charisma upgrade",
    "pace",
    "critical chance",
    "experience boost",
    "level",
    "level points",
    "coins",
    "skill levels",
    "inventory entries",
    "mission progress counters",
    "personal mission stage of each person",
    "a personal mission is running",
    "the running personal mission is done",
    "journey start",
    "journey end",
    "moment of death",
    "moment of resurrection",
    "boost start",
    "boost end",
    "journey ended",
    "boost ended",
    "alive",
    "amount of the running boost",
    "current land",
    "controller position x",
    "controller position y",
    "controller position z",
    "current personal mission",
    "current land, again",
    "player position x",
    "player position y",
    "player position z",
    "seconds played",
    "energy rest start",
    "energy rest end",
    "no energy rest running",
    "first skill chosen",
    "daily streak",
    "today's daily mission",
    "daily mission completed",
    "daily mission progress",
    "day of the last daily completion",
    "day of the last daily draw",
    "known lands",
    "known items",
    "active rune",
};

// Pieces of these lists that are not numbers read as 0: older builds wrote them loosely.
struct Lenient {};
constexpr Lenient kLenient;

// Calls `visit` once per field, in record order. The one list of the fields, for the writer and
// the reader alike.
template <class State, class Visit>
void VisitFields(State& s, Visit& visit) {
    visit(s.HP);
    visit(s.maxHP);
    visit(s.Energy);
    visit(s.maxEnergy);
    visit(s.AD);
    visit(s.MD);
    visit(s.Armor);
    visit(s.MagicBarier);
    visit(s.Speed);
    visit(s.Dodge);
    visit(s.charyzma);
    visit(s.escape);
    visit(s.maxXP);
    visit(s.currentXP);
    visit(s.siła);
    visit(s.intelekt);
    visit(s.wytrzymalosc);
    visit(s.bariera);
    visit(s.kondycja);
    visit(s.spryt);
    visit(s.zwinnosc);
    visit(s.charyzmaUpgrade);
    visit(s.predkosc);
    visit(s.critChance);
    visit(s.xpBoost);
    visit(s.Level);
    visit(s.LevelPoints);
    visit(s.coins);
    visit(s.CurrentLevel);
    visit(s.eqIds);
    visit(s.progress);
    visit(s.missionsProgress);
    visit(s.isOnMission);
    visit(s.isMissionDone);
    visit(s.DP_podroz);
    visit(s.DK_podroz);
    visit(s.DP_dead);
    visit(s.DK_dead);
    visit(s.DP_xpBoost);
    visit(s.DK_xpBoost);
    visit(s.isDone);
    visit(s.isDoneXp);
    visit(s.isAlive);
    visit(s.currentXpBoost);
    visit(s.CurrentWorld);
    visit(s.controllerPosition.x);
    visit(s.controllerPosition.y);
    visit(s.controllerPosition.z);
    visit(s.currentMissionId);
    visit(s.CurrentWorldAgain);
    visit(s.playerPosition.x);
    visit(s.playerPosition.y);
    visit(s.playerPosition.z);
    visit(s.TotalTimePlayed);
    visit(s.DP_energyRest);
    visit(s.DK_energyRest);
    visit(s.isEnergyRestDone);
    visit(s.FirstSkill);
    visit(s.Streak);
    visit(s.TodaysMissionId);
    visit(s.isMissionClimed);
    visit(s.missionDayliProgress, kLenient);
    visit(s.lastMissionClimed);
    visit(s.lastMissionGenerated);
    visit(s.knownPlaces, kLenient);
    visit(s.knownItems, kLenient);
    visit(s.activeRune);
}

// A number list without entries is written as an empty field, which reads back as no entries:
// unlike a text, a number is never empty.
std::vector<std::string_view> NumberPieces(std::string_view field) {
    if (field.empty()) return {};
    return Split(field, kListSeparator);
}

class Writer {
public:
    std::string text;

    void operator()(float value) { Next().append(RecordFloatText(value)); }
    void operator()(int value) { Next().append(std::to_string(value)); }
    void operator()(int64_t value) { Next().append(std::to_string(value)); }
    void operator()(bool value) { Next().push_back(value ? '1' : '0'); }
    void operator()(const std::vector<std::string>& list) {
        WriteList(list, [](const std::string& entry) -> const std::string& { return entry; });
    }
    void operator()(const std::vector<int>& list, Lenient = {}) {
        WriteList(list, [](int entry) { return std::to_string(entry); });
    }
    void operator()(const std::vector<float>& list, Lenient) { WriteList(list, RecordFloatText); }

private:
    std::string& Next() {
        if (fields_++ > 0) text.push_back(kFieldSeparator);
        return text;
    }

    template <class Entries, class Form>
    void WriteList(const Entries& list, Form form) {
        Next();
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) text.push_back(kListSeparator);
            text.append(form(list[i]));
        }
    }

    int fields_ = 0;
};

// Reads the fields in order and stops at the first that does not read; the state it fills is
// thrown away then.
class Reader {
public:
    explicit Reader(std::vector<std::string_view> fields) : fields_(std::move(fields)) {}

    std::optional<RecordError> error;

    void operator()(float& value) { Read(value, ParseRecordFloat, "is not a number"); }
    void operator()(int& value) { Read(value, ParseInteger<int>, "is not a whole number"); }
    void operator()(int64_t& value) { Read(value, ParseInteger<int64_t>, "is not a date-time"); }
    void operator()(bool& value) { Read(value, ParseFlag, "is not 0 or 1"); }
    void operator()(std::vector<std::string>& list) {
        const std::string_view field = Take();
        if (error) return;
        for (std::string_view piece : Split(field, kListSeparator))
            list.emplace_back(piece);
    }
    void operator()(std::vector<int>& list) {
        const std::string_view field = Take();
        if (error) return;
        for (std::string_view piece : NumberPieces(field)) {
            const std::optional<int> entry = ParseInteger<int>(piece);
            if (!entry) {
                Fail(field, "holds an entry that is not a whole number");
                return;
            }
            list.push_back(*entry);
        }
    }
    void operator()(std::vector<int>& list, Lenient) { ReadLenient(list, ParseInteger<int>); }
    void operator()(std::vector<float>& list, Lenient) { ReadLenient(list, ParseRecordFloat); }

private:
    static std::optional<bool> ParseFlag(std::string_view text) {
        if (text == "1") return true;
        if (text == "0") return false;
        return std::nullopt;
    }

    std::string_view Take() {
        if (error) return {};
        return fields_[next_++];
    }

    template <class Value, class Parse>
    void Read(Value& value, Parse parse, std::string_view what) {
        const std::string_view field = Take();
        if (error) return;
        if (const auto parsed = parse(field)) {
            value = *parsed;
        } else {
            Fail(field, what);
        }
    }

    template <class Value, class Parse>
    void ReadLenient(std::vector<Value>& list, Parse parse) {
        const std::string_view field = Take();
        if (error) return;
        for (std::string_view piece : NumberPieces(field))
            list.push_back(parse(piece).value_or(Value{0}));
    }

    void Fail(std::string_view field, std::string_view what) {
        const int number = next_ - 1;
        error = RecordError{RecordFault::BadValue, number,
                            "field " + std::to_string(number) + " (" +
                                std::string(RecordFieldName(number)) + ") \"" +
                                std::string(field.substr(0, 40)) + "\" " + std::string(what)};
    }

    std::vector<std::string_view> fields_;
    int next_ = 0;
};

RecordRead Fault(RecordFault fault, std::string detail) {
    return {std::nullopt, {fault, -1, std::move(detail)}};
}

}  // namespace

std::string WriteRecord(const GameState& state) {
    Writer writer;
    writer.text.reserve(4096);
    VisitFields(state, writer);
    writer.text.push_back(kVersionSeparator);
    writer.text.append(kRecordVersion);
    return std::move(writer.text);
}

RecordRead ReadRecord(std::string_view record) {
    if (record.empty()) return Fault(RecordFault::Empty, "the record is empty");
    const std::vector<std::string_view> parts = Split(record, kVersionSeparator);
    if (parts.size() < 2 || parts[1] != kRecordVersion) {
        return Fault(RecordFault::OtherVersion,
                     "the record does not end with $" + std::string(kRecordVersion));
    }
    if (parts.size() > 2) {
        return Fault(RecordFault::FieldCount, "text follows the version tag");
    }
    std::vector<std::string_view> fields = Split(parts[0], kFieldSeparator);
    if (fields.size() != kRecordFields) {
        return Fault(RecordFault::FieldCount, "the record has " + std::to_string(fields.size()) +
                                                  " fields, not " + std::to_string(kRecordFields));
    }
    GameState state;
    Reader reader(std::move(fields));
    VisitFields(state, reader);
    if (reader.error) return {std::nullopt, *reader.error};
    return {std::move(state), {}};
}

std::string_view RecordFieldName(int field) {
    if (field < 0 || field >= kRecordFields) return "";
    return kFieldNames[field];
}

}  // namespace brivell
