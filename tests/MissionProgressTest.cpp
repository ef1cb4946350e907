// The progress view: the accepted mission term by term, today's daily mission, the next payout.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/MissionFixture.h"

namespace brivell {
namespace {

using test::MissionFixture;

// Checks the texts written when the progress view opens: the personal mission's terms, today's
// daily count and the next payout. The parameterised cases set counters directly, call
// ShowMissionProgress and compare whole lines, so term order and line breaks matter too. The
// single tests cover when the personal line changes: opening the view writes it, and a frame
// without a mission empties it.
struct LineCase {
    const char* name;
    int mission;
    std::vector<std::pair<int, int>> counters;  // counter, value
    const char* line;
};

class PersonalLine : public MissionFixture, public testing::WithParamInterface<LineCase> {};

TEST_P(PersonalLine, ShowsEveryTermCappedAtItsThreshold) {
    const LineCase& c = GetParam();
    Take(c.mission);
    // Counters are filled after Take, since accepting a mission sets them to 0.
    for (const auto& [counter, value] : c.counters)
        missions.progress[counter] = value;
    missions.ShowMissionProgress();
    EXPECT_EQ(missions.progressText->text, c.line);
    EXPECT_TRUE(missions.progressPanel->activeSelf());
    EXPECT_TRUE(missions.DMissionProgressPanel->activeSelf());
    // The number of kinds is worked out for display and not stored: the Kinds case shows 3/25
    // while this counter stays 0.
    EXPECT_EQ(missions.progress[counters::KindsDone], 0);
}

// Values past a threshold are cut to it, as 11 of 10 becomes 10/10. Kinds raises four counters yet
// shows 3, so the line neither adds up their values nor counts every raised counter. Mission 60's
// line keeps a newline after its last term.
INSTANTIATE_TEST_SUITE_P(
    Missions, PersonalLine,
    testing::Values(
        LineCase{"PastItsGoal", 1, {{0, 12}}, "T0: 5/5"},
        LineCase{"TwoTerms", 3, {{0, 4}, {2, 11}}, "T0: 4/10\nT2: 10/10"},
        LineCase{"InTheTablesOrder", 27, {{18, 3}}, "T20: 0/15\nT18: 3/20\nT19: 0/20"},
        LineCase{"EveryDesertKind", 60, {{38, 2}}, "T36: 0/1\nT37: 0/1\nT38: 1/1\nT39: 0/1\n"},
        LineCase{"TheBay", 79, {{50, 4}}, "T51: 0/10\nT50: 4/10"},
        LineCase{"Kinds", 93, {{0, 2}, {3, 1}, {61, 5}, {5, 9}}, "T62: 3/25"},
        LineCase{"AFarewell", 5, {}, "t41="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionFixture, WithNoMissionThePersonalLineIsLeftAloneAndTheFrameEmptiesIt) {
    missions.progressText->text = "old";
    missions.ShowMissionProgress();
    EXPECT_EQ(missions.progressText->text, "old");
    Frame();
    EXPECT_EQ(missions.progressText->text, "");
}

TEST_F(MissionFixture, TheLinesAreWrittenAsTheViewOpensAndNotAfter) {
    Take(1);
    missions.ShowMissionProgress();
    Defeat(0, 2);
    Frame();
    // The two victories come after the line was written, so it still shows 0 although a frame has
    // passed.
    EXPECT_EQ(missions.progressText->text, "T0: 0/5");
}

struct DailyCase {
    const char* name;
    int id;
    float progress, goal;
    int streak;
    const char* line;
    const char* reward;
};

class DailyLine : public MissionFixture, public testing::WithParamInterface<DailyCase> {};

TEST_P(DailyLine, ShowsTheCountCappedAtTheGoalAndTheNextPayout) {
    const DailyCase& c = GetParam();
    missions.TodaysMissionId = c.id;
    missions.missionDayliProgress[c.id] = c.progress;
    missions.missionGoal[c.id] = c.goal;
    missions.Streak = c.streak;
    missions.ShowMissionProgress();
    EXPECT_EQ(missions.DProgressText->text, c.line);
    EXPECT_EQ(missions.rewardText->text, c.reward);
}

// The reward is 50 times the current streak, so streak 3 promises 150XP. Counts are capped at the
// goal, 8 of 6 showing as 6/6, while a fraction such as 37.25 is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyLine,
    testing::Values(DailyCase{"Counting", 4, 2, 6, 1, "D4: 2/6", "t42=50XP"},
                    DailyCase{"PastTheGoal", 9, 8, 6, 3, "D9: 6/6", "t42=150XP"},
                    DailyCase{"Experience", 0, 37.25f, 250, 5, "D0: 37.25/250", "t42=250XP"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivell
