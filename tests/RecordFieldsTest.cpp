// Each of the 67 fields of the save record in its place: three records in which any two fields
// differ in at least one (the two land fields, which the game always writes alike, excepted) are
// written byte for byte as typed here, read back into the same values, put into the running game
// at the members named here, and taken from there unchanged. Two fields swapped anywhere in the
// table, in their text, their value or their member, fail here.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "missions/MissionChains.h"
#include "missions/MissionSystem.h"
#include "persistence/SaveRecord.h"
#include "persistence/SaveState.h"
#include "persistence/SettingsSystem.h"
#include "platform/Headless.h"
#include "platform/NumberText.h"
#include "platform/SceneObject.h"
#include "platform/TextPieces.h"
#include "player/PlayerStats.h"
#include "scene/MakeGame.h"
#include "shell/GameIds.h"
#include "shell/MapSizeSystem.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

// Three records give a flag three bits, hence eight possible patterns, enough for the seven flags
// to take the codes 1 to 7. With two records there would be only four patterns and some flags
// would look alike.
constexpr int kRecords = 3;
// A day marker: ticks with no zone, which read back as they are.
constexpr int64_t kSomeDay = 638396640000000000;

// Record r of the three, built field by field with the text each field must be written as.
class DistinctRecord {
public:
    explicit DistinctRecord(int r) : r_(r) { Build(); }

    GameState state;
    // Sized up front and filled by field number, so a field that Build forgets stays an empty text
    // at its place and does not shift those after it.
    std::vector<std::string> texts = std::vector<std::string>(kRecordFields);

private:
    void Float(float& value, int field) {
        // Field 2 of record 1 becomes 1000.25 + 2 + 100 = 1102.25. The step of 100 between records
        // is larger than the number of fields, so no two float fields share a value in any
        // records, and a quarter is exact in a float.
        value = 1000.25f + static_cast<float>(field + 100 * r_);
        texts[field] = RecordFloatText(value);
    }
    void Int(int& value, int field) { Int(value, field, 2000 + field + 100 * r_); }
    // For fields that get a number of their own instead of the pattern, such as CurrentWorld with
    // 1 to 3. CheckFits must accept the record before it is put into the game.
    void Int(int& value, int field, int given) {
        value = given;
        texts[field] = std::to_string(given);
    }
    // Over the three records a flag takes the bits of `code`: no two flags alike.
    void Flag(bool& value, int field, int code) {
        // Bit r belongs to record r: the code 0b011 is true in records 0 and 1 and false in record
        // 2.
        value = ((code >> r_) & 1) == 1;
        texts[field] = value ? "1" : "0";
    }
    void Date(int64_t& value, int field) {
        // The step between fields is a hundred times the step between records, so the shift of a
        // later record never reaches the value of the next field.
        value = kSomeDay + int64_t{field} * 1'000'000'000 + int64_t{r_} * 10'000'000;
        texts[field] = std::to_string(value);
    }
    // Builds the expected text by joining the entries with '#'. An empty entry still gets its
    // separator, so the empty bag places remain countable.
    template <class Entry>
    void List(std::vector<Entry>& value, int field, std::vector<Entry> entries) {
        value = std::move(entries);
        std::string text;
        for (size_t i = 0; i < value.size(); ++i) {
            if (i > 0) text += "#";
            // The choice has to be made at compile time, as std::to_string does not accept a
            // string and the unused branch would not compile. Floats take the record's own form
            // because std::to_string would write six decimals.
            if constexpr (std::is_same_v<Entry, std::string>) {
                text += value[i];
            } else if constexpr (std::is_same_v<Entry, float>) {
                text += RecordFloatText(value[i]);
            } else {
                text += std::to_string(value[i]);
            }
        }
        texts[field] = text;
    }
    std::vector<int> Ints(int length, int field) {
        std::vector<int> list;
        // Lists of two fields differ from their first entry on: in record 0, field 64 starts at
        // 3640 and field 65 at 3650.
        for (int i = 0; i < length; ++i)
            list.push_back(3000 + field * 10 + i + 1000 * r_);
        return list;
    }

    void Build() {
        GameState& s = state;
        Float(s.HP, 0);
        Float(s.maxHP, 1);
        Float(s.Energy, 2);
        Float(s.maxEnergy, 3);
        Float(s.AD, 4);
        Float(s.MD, 5);
        Float(s.Armor, 6);
        Float(s.MagicBarier, 7);
        Float(s.Speed, 8);
        Float(s.Dodge, 9);
        Int(s.charyzma, 10);
        Float(s.escape, 11);
        Float(s.maxXP, 12);
        Float(s.currentXP, 13);
        Float(s.siła, 14);
        Float(s.intelekt, 15);
        Float(s.wytrzymalosc, 16);
        Float(s.bariera, 17);
        Float(s.kondycja, 18);
        Float(s.spryt, 19);
        Float(s.zwinnosc, 20);
        Float(s.charyzmaUpgrade, 21);
        Float(s.predkosc, 22);
        Float(s.critChance, 23);
        Float(s.xpBoost, 24);
        Int(s.Level, 25);
        Int(s.LevelPoints, 26);
        Float(s.coins, 27);
        List(s.CurrentLevel, 28, Ints(kSkills, 28));
        // Small potions, potions and berries at bag places; a wooden sword worn at its place.
        std::vector<std::string> bag(kInventoryPlaces);
        // Written as "10|0", "11|1" and "12|2" over the three records, while place 46 runs the
        // other way with "40|2", "39|1" and "38|0". Both numbers of a pair change, so mixing them
        // up shows.
        bag[0] = NumberText(10 + r_) + "|" + NumberText(r_);
        bag[3] = "2|9";
        bag[46] = NumberText(40 - r_) + "|" + NumberText(2 - r_);
        List(s.eqIds, 29, bag);
        List(s.progress, 30, Ints(kMissionCounters, 30));
        std::vector<int> chains;
        for (int person = 0; person < kPersons; ++person)
            chains.push_back(kChainStarts[person] + r_);
        List(s.missionsProgress, 31, chains);
        Flag(s.isOnMission, 32, 0b111);
        Flag(s.isMissionDone, 33, 0b001);
        Date(s.DP_podroz, 34);
        Date(s.DK_podroz, 35);
        Date(s.DP_dead, 36);
        Date(s.DK_dead, 37);
        Date(s.DP_xpBoost, 38);
        Date(s.DK_xpBoost, 39);
        Flag(s.isDone, 40, 0b010);
        Flag(s.isDoneXp, 41, 0b011);
        Flag(s.isAlive, 42, 0b100);
        Float(s.currentXpBoost, 43);
        Int(s.CurrentWorld, 44, 1 + r_);
        Float(s.controllerPosition.x, 45);
        Float(s.controllerPosition.y, 46);
        Float(s.controllerPosition.z, 47);
        Int(s.currentMissionId, 48, 13 + r_);
        // Has to equal field 44. The running game keeps a single CurrentWorld, from which both
        // fields are taken, so a different number here could not come back.
        Int(s.CurrentWorldAgain, 49, 1 + r_);
        Float(s.playerPosition.x, 50);
        Float(s.playerPosition.y, 51);
        Float(s.playerPosition.z, 52);
        Int(s.TotalTimePlayed, 53);
        Date(s.DP_energyRest, 54);
        Date(s.DK_energyRest, 55);
        Flag(s.isEnergyRestDone, 56, 0b101);
        Int(s.FirstSkill, 57, 7 + r_);
        Int(s.Streak, 58);
        Int(s.TodaysMissionId, 59, 10 + r_);
        Flag(s.isMissionClimed, 60, 0b110);
        std::vector<float> daily;
        for (int i = 0; i < kDailyMissions; ++i)
            daily.push_back(0.5f + static_cast<float>(i + 100 * r_));
        List(s.missionDayliProgress, 61, daily);
        Date(s.lastMissionClimed, 62);
        Date(s.lastMissionGenerated, 63);
        List(s.knownPlaces, 64, Ints(kLandCount, 64));
        List(s.knownItems, 65, Ints(kKnownItemsLength, 65));
        Int(s.activeRune, 66, 4 + r_);
    }

    int r_;
};

// The running game's values, each taken by its own name, in the record's order.
std::vector<std::string> LiveByName(const SavedParts& parts, Clock& clock) {
    // Reads the members directly instead of going through CaptureState. If ApplyState and
    // CaptureState swapped the same two fields, the swap would cancel out on the way back, and
    // only this independent list would show it.
    const PlayerStats& p = parts.player;
    const MissionSystem& m = parts.missions;
    const TimeCountingSystem& t = parts.timers;
    const MapSizeSystem& map = parts.map;
    const auto f = [](float v) { return RecordFloatText(v); };
    const auto i = [](int v) { return std::to_string(v); };
    const auto b = [](bool v) { return std::string(v ? "1" : "0"); };
    // The game holds dates as DateTime while the record holds integers; the conversion takes the
    // clock of the same device that applied the state.
    const auto d = [&clock](DateTime v) { return std::to_string(v.ToBinary(clock)); };
    const auto list = [](const auto& entries, auto form) {
        std::string text;
        // `form` must return a std::string: the conditional yields a plain character pointer, and
        // only a string on the right makes this a concatenation.
        for (size_t k = 0; k < entries.size(); ++k)
            text += (k > 0 ? "#" : "") + form(entries[k]);
        return text;
    };
    // Lets the bag, whose entries are already text, pass through the same joining helper as the
    // numbers.
    const auto same = [](const std::string& entry) { return entry; };
    const Vec3& c = parts.controller.position;
    const Vec3& at = parts.playerObject.position;
    // The position in this list is the field number, so a new field must be added at the same
    // place here, in Build and in the record. CurrentWorld stands twice, at 44 and 49.
    return {f(p.HP),
            f(p.maxHP),
            f(p.Energy),
            f(p.maxEnergy),
            f(p.AD),
            f(p.MD),
            f(p.Armor),
            f(p.MagicBarier),
            f(p.Speed),
            f(p.Dodge),
            i(p.charyzma),
            f(p.escape),
            f(p.maxXP),
            f(p.currentXP),
            f(p.siła),
            f(p.intelekt),
            f(p.wytrzymalosc),
            f(p.bariera),
            f(p.kondycja),
            f(p.spryt),
            f(p.zwinnosc),
            f(p.charyzmaUpgrade),
            f(p.predkosc),
            f(p.critChance),
            f(p.xpBoost),
            i(p.Level),
            i(p.LevelPoints),
            f(p.coins),
            list(p.CurrentLevel, i),
            list(parts.inventory.eqIds, same),
            list(m.progress, i),
            list(m.missionsProgress, i),
            b(m.isOnMission),
            b(m.isMissionDone),
            d(t.DP_podroz),
            d(t.DK_podroz),
            d(t.DP_dead),
            d(t.DK_dead),
            d(t.DP_xpBoost),
            d(t.DK_xpBoost),
            b(t.isDone),
            b(t.isDoneXp),
            b(t.isAlive),
            f(t.currentXpBoost),
            i(t.CurrentWorld),
            f(c.x),
            f(c.y),
            f(c.z),
            i(m.currentMissionId),
            i(t.CurrentWorld),
            f(at.x),
            f(at.y),
            f(at.z),
            i(parts.settings.TotalTimePlayed),
            d(t.DP_energyRest),
            d(t.DK_energyRest),
            b(t.isEnergyRestDone),
            i(p.FirstSkill),
            i(m.Streak),
            i(m.TodaysMissionId),
            b(m.isMissionClimed),
            list(m.missionDayliProgress, f),
            d(t.lastMissionClimed),
            d(t.lastMissionGenerated),
            list(map.knownPlaces, i),
            list(map.knownItems, i),
            i(p.activeRune)};
}

// Cuts the record at the first '$' and splits what comes before at '@', so "a@b$c" gives "a" and
// "b". The pieces are copied into strings because the views point into `record`, which may be a
// temporary of the caller.
std::vector<std::string> FieldsOf(const std::string& record) {
    std::vector<std::string> fields;
    for (std::string_view field : Split(std::string_view(record).substr(0, record.find('$')), '@'))
        fields.emplace_back(field);
    return fields;
}

std::vector<DistinctRecord> Records() {
    std::vector<DistinctRecord> records;
    for (int r = 0; r < kRecords; ++r)
        records.emplace_back(r);
    return records;
}

TEST(RecordFieldsTest, AnyTwoFieldsDifferInOneOfTheRecords) {
    // Checks the test data itself. Two fields with equal texts in all three records could be
    // swapped without the tests below noticing.
    const std::vector<DistinctRecord> records = Records();
    for (int a = 0; a < kRecordFields; ++a) {
        for (int b = a + 1; b < kRecordFields; ++b) {
            if (a == 44 && b == 49) continue;
            bool differ = false;
            for (const DistinctRecord& record : records)
                differ = differ || record.texts[a] != record.texts[b];
            // EXPECT rather than ASSERT, so one run names every pair that is alike.
            EXPECT_TRUE(differ) << "fields " << a << " and " << b;
        }
    }
}

TEST(RecordFieldsTest, EachFieldIsWrittenInItsPlaceAndReadBackIntoItsValue) {
    for (const DistinctRecord& record : Records()) {
        const std::string text = WriteRecord(record.state);
        // Compared with the texts noted in Build, not with anything read back, so a mistake made
        // equally in writing and reading is still found.
        EXPECT_EQ(FieldsOf(text), record.texts);
        const RecordRead read = ReadRecord(text);
        ASSERT_TRUE(read.state) << read.error.detail;
        // The state read back is compared through its text. The check above has tied each member
        // to its own place in that text, so an equal text means the values returned to their
        // members.
        EXPECT_EQ(WriteRecord(*read.state), text);
    }
}

TEST(RecordFieldsTest, EachFieldGoesIntoItsMemberOfTheGameAndComesBackFromIt) {
    HeadlessPlatform device;
    const std::unique_ptr<Scene> game = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    std::optional<SavedParts> parts = SavedParts::Find(*game);
    ASSERT_TRUE(parts);
    // All three records go into the same game one after the other, so a number that ApplyState
    // fails to set keeps the previous record's value and shows up as a difference.
    for (const DistinctRecord& record : Records()) {
        // Asked before ApplyState, and with ASSERT, so a record that does not fit stops the test
        // with its reason and is never applied.
        const std::optional<RecordError> misfit = CheckFits(record.state, *parts, device.clock);
        ASSERT_FALSE(misfit) << misfit->detail;
        ApplyState(record.state, *parts, device.clock);
        // Looks at the game before anything is captured from it: a failure here points to
        // ApplyState, one only in the next line to CaptureState.
        EXPECT_EQ(LiveByName(*parts, device.clock), record.texts);
        EXPECT_EQ(FieldsOf(WriteRecord(CaptureState(*parts, device.clock))), record.texts);
    }
}

}  // namespace
}  // namespace brivell
