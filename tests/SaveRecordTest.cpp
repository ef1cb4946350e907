// The save record's text: its grammar, the forms of its values, and that reading and writing
// again gives back the same text.

#include <gtest/gtest.h>

#include <algorithm>

#include "persistence/SaveRecord.h"
#include "platform/DateTime.h"
#include "platform/Headless.h"
#include "platform/TextPieces.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

// A game well under way: every list at its length, values of every form and sign.
GameState PlayedState() {
    // Fractions, signs, large and tiny numbers are mixed here on purpose, as the form tests below
    // quote these very values. A changed value has to be changed in the expected text as well.
    GameState s;
    s.HP = 72.5f;
    s.maxHP = 140;
    s.Energy = 33.25f;
    s.maxEnergy = 60;
    s.AD = 1.0f / 3.0f;
    s.MD = -0.75f;
    // Eight digits, one more than the record keeps of a float: it is written as 1.234568E+07 and
    // read back as 12345680.
    s.Armor = 12345678;
    s.Dodge = 0.00001f;
    s.charyzma = -3;
    s.escape = 30;
    s.maxXP = 250;
    s.currentXP = 99.99f;
    s.siła = 1.2f;
    s.critChance = 5;
    s.xpBoost = 15;
    s.Level = 4;
    s.LevelPoints = 2;
    s.coins = 1234.5f;
    s.CurrentLevel = {1, 0, 2, 0, 0, 0, 0, 0, 0, 3};
    // An entry is two numbers joined by '|', and an empty string is an empty place, so "7|0" is
    // not the same as empty. The first number need not be the entry's own index, and the last
    // place, 46, is filled to test the list's end.
    s.eqIds.assign(kInventoryPlaces, "");
    s.eqIds[0] = "2|9";
    s.eqIds[1] = "7|0";
    s.eqIds[46] = "46|31";
    s.progress.assign(kMissionCounters, 0);
    s.progress[9] = 4;
    s.progress[62] = 7;
    s.missionsProgress = {3, 6, 13, 23, 33, 43, 53, 63, 73, 83, 94};
    s.isOnMission = true;
    s.currentMissionId = 3;
    FakeClock clock;
    // ToBinary takes the clock because these are local times. The second lies 600 seconds after
    // the first, so the two fields hold different numbers.
    s.DP_podroz = clock.now.ToBinary(clock);
    s.DK_podroz = clock.now.AddSeconds(600).ToBinary(clock);
    s.isDone = false;
    s.isDoneXp = true;
    s.isAlive = true;
    s.currentXpBoost = 10;
    s.CurrentWorld = s.CurrentWorldAgain = 1;
    s.controllerPosition = {0, 0, -10};
    s.playerPosition = {12.5f, -3.75f, 0};
    s.TotalTimePlayed = 90061;
    s.isEnergyRestDone = true;
    s.FirstSkill = 3;
    s.Streak = 2;
    s.TodaysMissionId = 26;
    s.missionDayliProgress.assign(kDailyMissions, 0);
    s.missionDayliProgress[0] = 120.5f;
    s.lastMissionGenerated = DateTime::FromParts(2024, 1, 1).ToBinary(clock);
    s.knownPlaces = {1, 1, 0, 0, 0, 0};
    s.knownItems.assign(kKnownItemsLength, 0);
    s.knownItems[9] = 1;
    s.activeRune = 6;
    return s;
}

// Cuts the version tag off and splits the rest, so an index into the result is the field number
// that the reader's errors use. Without a '$', find gives npos and the whole text is split.
std::vector<std::string> Fields(const std::string& record) {
    std::vector<std::string> fields;
    for (std::string_view field : Split(std::string_view(record).substr(0, record.find('$')), '@'))
        fields.emplace_back(field);
    // The pieces are views into the record, and the strings made from them are copies that a test
    // may change freely.
    return fields;
}

// The reverse of Fields. It counts and checks nothing, so it can also build records that the
// reader must refuse.
std::string Join(const std::vector<std::string>& fields) {
    std::string body;
    for (size_t i = 0; i < fields.size(); ++i)
        body += (i > 0 ? "@" : "") + fields[i];
    return body + "$0.5a";
}

// A function that returns a value cannot use ASSERT, so a refused record is reported by EXPECT and
// then gives "", which the caller's comparison fails on too.
std::string Rewritten(const std::string& record) {
    const RecordRead read = ReadRecord(record);
    EXPECT_TRUE(read.state.has_value()) << read.error.detail;
    return read.state ? WriteRecord(*read.state) : "";
}

// Lists part their entries with '#', so '@' stands between fields alone: 66 of them make 67
// fields, numbered 0 to 66.
TEST(SaveRecordTest, HasSixtySevenFieldsAndEndsWithItsVersionOnce) {
    for (const GameState& state : {GameState{}, PlayedState()}) {
        const std::string record = WriteRecord(state);
        EXPECT_EQ(std::count(record.begin(), record.end(), '@'), 66);
        EXPECT_EQ(std::count(record.begin(), record.end(), '$'), 1);
        EXPECT_TRUE(record.ends_with("$0.5a"));
    }
}

// It is the text that must come back, not each float: 12345678 returns as 12345680, yet both are
// written as 1.234568E+07. Comparing the states themselves would fail on such values.
TEST(SaveRecordTest, ReadingAndWritingAgainGivesTheSameText) {
    GameState emptyBag = PlayedState();
    emptyBag.eqIds.assign(kInventoryPlaces, "");
    GameState fullBag = PlayedState();
    // Every place gets a different entry, so a lost or swapped one shows: place 25 holds "25|5"
    // and place 46 holds "46|6".
    for (int place = 0; place < kInventoryPlaces; ++place)
        fullBag.eqIds[place] = std::to_string(place) + "|" + std::to_string(place % 20);
    for (const GameState& state : {GameState{}, PlayedState(), emptyBag, fullBag}) {
        const std::string record = WriteRecord(state);
        EXPECT_EQ(Rewritten(record), record);
    }
}

// The indices are part of the format: a field put in or taken out shifts all that follow it, here
// and in the refusal cases.
TEST(SaveRecordTest, FieldsHaveTheirForms) {
    const std::vector<std::string> f = Fields(WriteRecord(PlayedState()));
    EXPECT_EQ(f[0], "72.5");
    EXPECT_EQ(f[1], "140");
    // Floats carry at most seven significant digits. A third stops after seven, 12345678 rounds to
    // 1.234568 with an exponent, and 0.00001 takes an exponent of at least two digits.
    EXPECT_EQ(f[4], "0.3333333");
    EXPECT_EQ(f[5], "-0.75");
    EXPECT_EQ(f[6], "1.234568E+07");
    EXPECT_EQ(f[9], "1E-05");
    EXPECT_EQ(f[10], "-3");
    EXPECT_EQ(f[28], "1#0#2#0#0#0#0#0#0#3");
    EXPECT_EQ(f[32], "1");
    EXPECT_EQ(f[33], "0");
    // A local date-time is negative; one never set is 0; a day marker has no zone.
    EXPECT_LT(std::stoll(f[34]), 0);
    EXPECT_EQ(f[36], "0");
    // Ticks of 100 nanoseconds since the start of year 1: 738885 days of 864000000000 ticks lead
    // up to 1 January 2024. With no zone marked, the number stays positive.
    EXPECT_EQ(f[63], "638396640000000000");
    EXPECT_EQ(f[47], "-10");
    EXPECT_EQ(f[50], "12.5");
    EXPECT_EQ(f[53], "90061");
    EXPECT_EQ(f[64], "1#1#0#0#0#0");
}

TEST(SaveRecordTest, AnEmptyBagIsFortySixSeparatorsAndReadsBackAsFortySevenEmptyEntries) {
    GameState state;
    state.eqIds.assign(kInventoryPlaces, "");
    const std::string record = WriteRecord(state);
    // Entries are parted, not ended, by '#', so 47 empty ones leave 46 separators.
    EXPECT_EQ(Fields(record)[29], std::string(kInventoryPlaces - 1, '#'));
    const RecordRead read = ReadRecord(record);
    ASSERT_TRUE(read.state);
    EXPECT_EQ(read.state->eqIds, std::vector<std::string>(kInventoryPlaces, ""));
}

TEST(SaveRecordTest, LoosePiecesOfTheDailyAndMapListsReadAsZero) {
    std::vector<std::string> f = Fields(WriteRecord(PlayedState()));
    // Three pieces: "x" is no number and gives 0, 2.5 is kept, and the nothing after the last '#'
    // gives another 0. The length is not checked either, as three entries are accepted.
    f[61] = "x#2.5#";
    f[64] = "1#?#1";
    // A field with no text at all is an empty list, not a list of one zero.
    f[65] = "";
    const RecordRead read = ReadRecord(Join(f));
    ASSERT_TRUE(read.state) << read.error.detail;
    EXPECT_EQ(read.state->missionDayliProgress, (std::vector<float>{0, 2.5f, 0}));
    EXPECT_EQ(read.state->knownPlaces, (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(read.state->knownItems.empty());
}

// The field is -1 when the fault lies in the record as a whole, and otherwise the index of the
// value that could not be read.
struct BadCase {
    const char* name;
    std::string record;
    RecordFault fault;
    int field;
};

// The played record with some fields replaced.
std::string WithFields(std::initializer_list<std::pair<int, std::string>> changes) {
    // Starting from a good record makes the replaced fields the only possible cause of a refusal.
    std::vector<std::string> f = Fields(WriteRecord(PlayedState()));
    for (const auto& [field, text] : changes)
        f[field] = text;
    return Join(f);
}

std::string WithField(int field, const std::string& text) {
    return WithFields({{field, text}});
}

class SaveRecordRefusalTest : public testing::TestWithParam<BadCase> {};

TEST_P(SaveRecordRefusalTest, YieldsNoStateAndNamesTheFault) {
    const RecordRead read = ReadRecord(GetParam().record);
    EXPECT_FALSE(read.state.has_value());
    EXPECT_EQ(read.error.fault, GetParam().fault);
    EXPECT_EQ(read.error.field, GetParam().field);
    EXPECT_FALSE(read.error.detail.empty());
}

// This must stand above kBody, which is cut from it: globals of one file are initialised in the
// order they are written.
const std::string kGood = WriteRecord(PlayedState());
// The 5 is the length of "$0.5a", so a version text of another length needs another number here.
const std::string kBody = kGood.substr(0, kGood.size() - 5);

// The skill levels and counters (28 and 30) refuse a loose piece, unlike the daily and map lists.
// 2147483648 is one more than a 32-bit int holds, and the twenty nines are more than 64 bits hold.
// Text after the tag counts as a wrong field count, not as another version. The names become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, SaveRecordRefusalTest,
    testing::Values(
        BadCase{"Empty", "", RecordFault::Empty, -1},
        BadCase{"NoTag", kBody, RecordFault::OtherVersion, -1},
        BadCase{"OtherTag", kBody + "$0.4b", RecordFault::OtherVersion, -1},
        BadCase{"TextAfterTheTag", kGood + "$x", RecordFault::FieldCount, -1},
        BadCase{"CutShort", kGood.substr(0, kGood.rfind('@')) + "$0.5a", RecordFault::FieldCount,
                -1},
        BadCase{"OneFieldTooMany", kBody + "@0$0.5a", RecordFault::FieldCount, -1},
        BadCase{"FloatWithAComma", WithField(0, "12,5"), RecordFault::BadValue, 0},
        BadCase{"EmptyFloat", WithField(13, ""), RecordFault::BadValue, 13},
        BadCase{"IntWithAFraction", WithField(10, "1.5"), RecordFault::BadValue, 10},
        BadCase{"IntOutOfRange", WithField(25, "2147483648"), RecordFault::BadValue, 25},
        BadCase{"SkillLevelNotANumber", WithField(28, "1#a#2"), RecordFault::BadValue, 28},
        BadCase{"CounterEmpty", WithField(30, "1##2"), RecordFault::BadValue, 30},
        BadCase{"FlagNotZeroOrOne", WithField(42, "true"), RecordFault::BadValue, 42},
        BadCase{"DateTimeNotANumber", WithField(35, "12:00"), RecordFault::BadValue, 35},
        BadCase{"DateTimeTooLong", WithField(55, "99999999999999999999"), RecordFault::BadValue,
                55},
        // The first bad field is named, also when a later one is bad too.
        BadCase{"TwoBadFields", WithFields({{3, "x"}, {1, "z"}}), RecordFault::BadValue, 1},
        BadCase{"LastField", WithField(66, "-"), RecordFault::BadValue, 66}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivell
