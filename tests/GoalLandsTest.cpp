// Where an offer sends the player: the lands other than its person's own where the goal can be
// done, as the default world has them.

#include "scene/GoalLands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/Content.h"
#include "scene/MakeGame.h"

namespace brivell {
namespace {

TEST(GoalLandsTest, AGoalAwayFromItsPersonsLandNamesTheLandsWhereItIsDone) {
    const auto content = ReadContent(BRIVELL_SOURCE_CONTENT);
    struct Case {
        int mission;
        std::vector<int> lands;
    };
    const Case cases[] = {
        {1, {}},    // earthworms, asked in the valley
        {9, {}},    // a level is reached anywhere
        {19, {1}},  // the old oak stands in the forest, the chronicler in the valley
        {28, {0}},  // the valley's wasps, asked in the forest
        {41, {}},   // the forester's own watch fire
        {44, {0}},  // earthworms, asked in the jungle
        {48, {1}},  // wolves, asked in the jungle
        {57, {0}},  // beetles, asked in the desert
        {67, {3}},  // the oasis, asked in the jungle
        {90, {1}},  // fallen trees, asked in the bay
        {93, {}},   // every kind: every land
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoalLands(*content, c.mission), c.lands) << "mission " << c.mission;
}

TEST(GoalLandsTest, TheLandNamedFollowsTheDeedWhereverItStands) {
    Content content = *ReadContent(BRIVELL_SOURCE_CONTENT);
    constexpr int Oak = 19, OakCounter = 15;
    auto& forest = content.lands[1].deeds;
    const auto oak = std::find_if(forest.begin(), forest.end(),
                                  [](const DeedDef& deed) { return deed.counter == OakCounter; });
    ASSERT_NE(oak, forest.end());
    content.lands[3].deeds.push_back(*oak);
    forest.erase(oak);
    EXPECT_EQ(GoalLands(content, Oak), std::vector<int>{3});
    content.lands[0].deeds.push_back(content.lands[3].deeds.back());
    EXPECT_EQ(GoalLands(content, Oak), std::vector<int>{});
}

}  // namespace
}  // namespace brivell
