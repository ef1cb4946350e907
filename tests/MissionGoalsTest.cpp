// The goals of all 93 personal missions, typed out by hand from the design of the chains and
// compared with the table the game reads: a term dropped, moved or given another counter or
// threshold there fails here, also for the missions no other test plays.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "missions/MissionGoals.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

// [counter] >= threshold, in the order the progress panel shows them.
using Terms = std::vector<std::pair<int, int>>;

// By mission number, from 1. An empty list is a farewell, done as soon as it is accepted.
const std::vector<Terms> kTypedGoals = {
    // Person 0: missions 1 to 5.
    {{0, 5}},
    {{2, 8}},
    {{0, 10}, {2, 10}},
    {{7, 1}},
    {},
    // Person 1: 6 to 12.
    {{5, 5}},
    {{1, 10}},
    {{8, 1}},
    {{9, 5}},
    {{4, 3}},
    {{6, 1}},
    {},
    // Person 2: 13 to 22.
    {{10, 1}},
    {{11, 1}},
    {{12, 1}},
    {{9, 15}},
    {{13, 1}},
    {{14, 1}},
    {{15, 1}},
    {{16, 100}},
    {{17, 3}},
    {},
    // Person 3: 23 to 32.
    {{18, 10}},
    {{19, 10}},
    {{18, 15}, {19, 15}},
    {{20, 5}},
    {{20, 15}, {18, 20}, {19, 20}},
    {{4, 20}},
    {{21, 1}},
    {{17, 5}},
    {{18, 1}, {19, 1}, {20, 1}, {21, 1}},
    {},
    // Person 4: 33 to 42.
    {{22, 1}},
    {{23, 1}},
    {{24, 5}},
    {{25, 1}},
    {{26, 1}},
    {{27, 1}},
    {{28, 1}},
    {{29, 1}},
    {{30, 1}},
    {},
    // Person 5: 43 to 52.
    {{31, 10}},
    {{0, 25}},
    {{32, 10}},
    {{31, 50}},
    {{33, 5}},
    {{17, 10}},
    {{34, 5}},
    {{22, 1}},
    {{35, 1}},
    {},
    // Person 6: 53 to 62.
    {{36, 7}},
    {{37, 5}},
    {{38, 10}},
    {{36, 15}, {38, 15}},
    {{2, 25}},
    {{35, 5}},
    {{39, 3}},
    {{36, 1}, {37, 1}, {38, 1}, {39, 1}},
    {{61, 1}},
    {},
    // Person 7: 63 to 72.
    {{40, 1}},
    {{41, 1}},
    {{42, 1}},
    {{43, 1}},
    {{44, 1}},
    {{45, 1}},
    {{46, 1}},
    {{47, 1}},
    {{48, 1}},
    {},
    // Person 8: 73 to 82.
    {{49, 5}},
    {{49, 15}},
    {{50, 3}},
    {{9, 15}},
    {{51, 8}},
    {{52, 2}},
    {{51, 10}, {50, 10}},
    {{49, 1}, {50, 1}, {51, 1}},
    {{53, 1}},
    {},
    // Person 9: 83 to 92.
    {{54, 1}},
    {{55, 1}},
    {{56, 1}},
    {{57, 1}},
    {{58, 1}},
    {{59, 1}},
    {{60, 1}},
    {{24, 8}},
    {{9, 30}},
    {},
    // Person 10: 93, a victory over each of the 25 kinds.
    {{62, 25}},
};

TEST(MissionGoalsTest, EveryMissionAsksWhatItsChainSays) {
    ASSERT_EQ(kTypedGoals.size(), static_cast<size_t>(kMissionOffers));
    for (int mission = 1; mission <= kMissionOffers; ++mission) {
        Terms read;
        for (const GoalTerm& term : GoalOf(mission).Terms())
            read.emplace_back(term.counter, term.threshold);
        EXPECT_EQ(read, kTypedGoals[mission - 1]) << "mission " << mission;
        EXPECT_EQ(GoalOf(mission).IsDoneAtOnce(), kTypedGoals[mission - 1].empty())
            << "mission " << mission;
    }
}

// The last mission counts these kinds of victory, and no other counter.
TEST(MissionGoalsTest, TheLastMissionCountsTheTwentyFiveKinds) {
    const std::vector<int> kinds = {0,  1,  2,  3,  4,  17, 18, 19, 20, 21, 31, 32, 33,
                                    34, 35, 37, 38, 39, 36, 49, 50, 51, 52, 53, 61};
    EXPECT_EQ(std::vector<int>(kAllKinds.begin(), kAllKinds.end()), kinds);
    std::vector<int> progress(kMissionCounters, 0);
    for (int counter : kinds)
        progress[counter] = 1;
    EXPECT_EQ(KindsDone(progress), 25);
    progress[3] = 0;
    EXPECT_EQ(KindsDone(progress), 24);
    progress.assign(kMissionCounters, 1);
    for (int counter : kinds)
        progress[counter] = 0;
    EXPECT_EQ(KindsDone(progress), 0);
}

}  // namespace
}  // namespace brivell
