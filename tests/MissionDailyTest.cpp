// The daily mission: the draw from the lands the player knows, the payout and its streak.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "support/MissionFixture.h"

namespace brivell {
namespace {

using test::MissionFixture;

// A draw that an integer range of `count` turns into `index`.
float DrawFor(int index, int count) {
    // The half puts the value in the middle of its slice, so float rounding cannot tip it into a
    // neighbour: index 2 of 6 gives 2.5 / 6, about 0.417, and scaling by 6 gives 2.5, which
    // truncates to 2.
    return (index + 0.5f) / count;
}
constexpr int Groups = 6;

class MissionDailyTest : public MissionFixture {
protected:
    // The land the game starts in is known from the start; each test says what it knows.
    MissionDailyTest() { mapSize.knownPlaces.assign(kLandCount, 0); }

    void Know(std::initializer_list<int> lands) {
        for (int land : lands)
            mapSize.knownPlaces[land] = 1;
    }
    void DrawGroups(std::initializer_list<int> groups) {
        for (int group : groups)
            device.random.Push(DrawFor(group, Groups));
    }
    // Makes today's mission reach its goal.
    void Reach() {
        // Reads the id at the time of the call, so a test has to draw or set today's mission
        // first. Reaching the goal pays nothing by itself; the payout comes with the next Frame.
        const int id = missions.TodaysMissionId;
        missions.missionDayliProgress[id] = missions.missionGoal[id];
    }
};

struct DrawCase {
    const char* name;
    std::vector<int> known;
    // Every entry but the last names a group the draw must refuse; the last is the one it settles
    // on. Group 0 needs no known land, and group n from 1 up belongs to land n - 1.
    std::vector<int> groups;  // the group draws, in order
    int pick;                 // the draw within the group
    int expectedId;
};

class DailyDraw : public MissionDailyTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(DailyDraw, TakesTheFirstGroupOfAKnownLand) {
    const DrawCase& c = GetParam();
    for (int land : c.known)
        mapSize.knownPlaces[land] = 1;
    // Queued numbers are used in order, so the group draws go in before the pick, and all of them
    // before StartDayMission.
    for (int group : c.groups)
        device.random.Push(DrawFor(group, Groups));
    // The pick is scaled by the size of the accepted group: two missions in the any-day group,
    // five in a land's.
    const int groupSize = c.groups.back() == 0 ? 2 : 5;
    device.random.Push(DrawFor(c.pick, groupSize));
    missions.StartDayMission();
    EXPECT_EQ(missions.TodaysMissionId, c.expectedId);
}

// In UnknownLandsDrawnAgain only land 0 is known, so groups 3, 5 and 2 are refused, group 1 is
// taken and pick 4 gives mission 6. OnlyTheBayOfAllLands refuses groups 1 to 4 and ends in group
// 0, whose pick 0 is mission 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyDraw,
    testing::Values(DrawCase{"AnyDay", {}, {0}, 1, 1}, DrawCase{"ValleyKnown", {0}, {1}, 2, 4},
                    DrawCase{"UnknownLandsDrawnAgain", {0}, {3, 5, 2, 1}, 4, 6},
                    DrawCase{"ForestKnown", {0, 1}, {4, 2}, 4, 16},
                    DrawCase{"JungleKnown", {0, 1, 2}, {3}, 0, 22},
                    DrawCase{"DesertKnown", {3}, {4}, 1, 18}, DrawCase{"BayKnown", {4}, {5}, 3, 14},
                    DrawCase{"OnlyTheBayOfAllLands", {4}, {1, 2, 3, 4, 0}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionDailyTest, WithOnlyTheValleyKnownEveryDrawIsAValleyOrAnyDayMission) {
    Know({0});
    for (int day = 0; day < 200; ++day) {
        missions.StartDayMission();
        // Ids 0 and 1 are the any-day missions and 2 to 6 the valley's, so a larger id would mean
        // an unknown land was accepted.
        EXPECT_LE(missions.TodaysMissionId, 6);
    }
}

TEST_F(MissionDailyTest, HundredDrawsOfUnknownLandsGiveAnAnyDayMission) {
    Know({0});
    // Group 3 belongs to land 2, which is unknown here. After a hundred refusals the draw falls
    // back to the any-day group without asking for another group, so the next queued number is
    // already the pick between its two missions.
    for (int draw = 0; draw < 100; ++draw)
        DrawGroups({3});
    device.random.Push(DrawFor(1, 2));
    missions.StartDayMission();
    EXPECT_EQ(missions.TodaysMissionId, 1);
}

TEST_F(MissionDailyTest, ADrawStartsTheCountersAfreshAndOpensThePayout) {
    std::fill(missions.missionDayliProgress.begin(), missions.missionDayliProgress.end(), 3.5f);
    missions.isMissionClimed = true;
    missions.StartDayMission();
    EXPECT_FALSE(missions.isMissionClimed);
    for (float counter : missions.missionDayliProgress)
        EXPECT_EQ(counter, 0);
}

TEST_F(MissionDailyTest, EachDrawPaysOnceAtTheStreakBeforeItIsRaised) {
    player.currentXP = 0;
    float paid = 0;
    // Each payout is 50 times the streak before the raise: 1 pays 50, 5 pays 250. The sixth pays
    // 250 again because the streak stops at MaxStreak.
    for (int expected : {50, 100, 150, 200, 250, 250}) {
        missions.StartDayMission();
        Frame();
        EXPECT_FLOAT_EQ(player.currentXP, paid);
        Reach();
        Frame();
        paid += expected;
        EXPECT_FLOAT_EQ(player.currentXP, paid);
        EXPECT_TRUE(missions.isMissionClimed);
        // The goal is still met on this frame, so only the claimed flag keeps the mission from
        // paying twice.
        Frame();
        EXPECT_FLOAT_EQ(player.currentXP, paid);
    }
    EXPECT_EQ(missions.Streak, MissionSystem::MaxStreak);
    EXPECT_TRUE(dailyDone.activeSelf());
    EXPECT_EQ(timers.lastMissionClimed, device.clock.Now().Date());
}

// A victory in the last moments of a day counts during input, before the first frame of the
// next; that frame's draw comes before the missions' payout. The goal is paid all the same, for
// the day it was met on, so the streak runs on.
TEST_F(MissionDailyTest, AGoalMetJustBeforeMidnightIsPaidForItsOwnDay) {
    const DateTime day = DateTime::FromParts(2024, 3, 1);
    device.clock.now = DateTime::FromParts(2024, 3, 1, 23, 59, 59, device.clock.now.kind);
    timers.lastMissionGenerated = day;
    timers.lastMissionClimed = DateTime::FromParts(2024, 2, 29);
    missions.isMissionClimed = false;
    missions.Streak = 2;
    player.currentXP = 0;
    const float reward = missions.DailyReward();
    Reach();
    device.clock.Advance(2);
    DrawGroups({0});
    device.random.Push(DrawFor(0, 2));
    Frame();
    EXPECT_FLOAT_EQ(player.currentXP, reward);
    EXPECT_EQ(missions.Streak, 3);
    EXPECT_EQ(timers.lastMissionClimed, day);
    EXPECT_EQ(timers.lastMissionGenerated, DateTime::FromParts(2024, 3, 2));
    // The new day's mission is open.
    EXPECT_FALSE(missions.isMissionClimed);
}

TEST_F(MissionDailyTest, AGoalMetWhenDrawnIsPaidOnTheNextFrame) {
    // With goals of 0 the fresh counters already satisfy them, which shows that the draw itself
    // does not pay.
    missions.missionGoal.assign(kDailyMissions, 0);
    player.currentXP = 0;
    missions.StartDayMission();
    EXPECT_FLOAT_EQ(player.currentXP, 0);
    Frame();
    EXPECT_FLOAT_EQ(player.currentXP, 50);
}

TEST_F(MissionDailyTest, AVictoryCountsForTheDailyOfItsKindAndTheExperienceAndCoinsDailies) {
    missions.TodaysMissionId = 7;
    creature.dailyProgressId = 7;
    // Equal minimum and maximum fix the reward, so the expected counts do not depend on a random
    // roll.
    creature.xpRewardMin = creature.xpRewardMax = 12.5f;
    creature.coinRewardMin = creature.coinRewardMax = 3;
    creature.Reward();
    EXPECT_EQ(missions.missionDayliProgress[7], 1);
    EXPECT_FLOAT_EQ(missions.missionDayliProgress[daily::Experience], 12.5f);
    EXPECT_FLOAT_EQ(missions.missionDayliProgress[daily::Coins], 3);
}

// An imported record may carry any streak; the payout never takes experience away, and the
// streak it leaves is one the game knows.
TEST_F(MissionDailyTest, AStreakFromOutsideItsRangePaysAsTheNearestOne) {
    const struct {
        int streak;
        float paid;
        // Streaks below 1 pay as 1 and move to 2; those above 5 pay as 5 and stay there. The
        // largest int would overflow if it were raised before being limited.
        int after;
    } cases[] = {{-3, 50, 2}, {0, 50, 2}, {7, 250, 5}, {std::numeric_limits<int>::max(), 250, 5}};
    for (const auto& c : cases) {
        missions.StartDayMission();
        player.currentXP = 0;
        missions.Streak = c.streak;
        Reach();
        Frame();
        EXPECT_FLOAT_EQ(player.currentXP, c.paid) << c.streak;
        EXPECT_EQ(missions.Streak, c.after) << c.streak;
    }
}

TEST_F(MissionDailyTest, TheExperienceBoostRaisesTheDailyPayout) {
    player.xpBoost = 20;
    player.currentXP = 0;
    missions.Streak = 2;
    Reach();
    Frame();
    // Streak 2 pays 100, and a boost of 20 adds a fifth of that.
    EXPECT_FLOAT_EQ(player.currentXP, 120);
}

}  // namespace
}  // namespace brivell
