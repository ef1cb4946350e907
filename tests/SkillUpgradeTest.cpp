/*
 * Checks what PlayerStats::Upgrade does to the statistics, the points, the skill levels and the
 * log. The fixture starts each test with no skill learnt and ten points, and the parameterised
 * cases reach their statistic through a member pointer, so one test body serves several skills.
 * FirstSkill ties the tests together: it is 0 while no skill is chosen and afterwards holds the
 * chosen id plus one, and it decides between the factors 1.8 and 1.2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "player/PlayerStats.h"
#include "support/ItemsFixture.h"

namespace brivell {
namespace {

using test::ItemsFixture;
using testing::ElementsAre;

class SkillUpgradeTest : public ItemsFixture {
protected:
    SkillUpgradeTest() {
        player.CurrentLevel.assign(kSkills, 0);
        player.maxLevel.assign(kSkills, 5);
        // The price is looked up by skill id: ids 0 to 8 cost one point and id 9 costs two, which
        // lets a test tell a looked-up price from a fixed one.
        player.RequirePoints = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
        player.LevelPoints = 10;
    }
};

// One upgrade of one skill: the first ever gets the extra factor, a later one keeps it.
struct UpgradeCase {
    const char* name;
    // FirstSkill before the upgrade, in its stored form: 0 for none, otherwise an id plus one, so
    // 3 means skill 2.
    int firstSkill;
    int upgradeId;
    float PlayerStats::*statistic;
    float before;
    float after;
    friend void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }
};

class SkillUpgradeCaseTest : public SkillUpgradeTest,
                             public testing::WithParamInterface<UpgradeCase> {};

TEST_P(SkillUpgradeCaseTest, MultipliesTheStatistic) {
    const UpgradeCase& c = GetParam();
    player.FirstSkill = c.firstSkill;
    player.*c.statistic = c.before;

    player.Upgrade(c.upgradeId);

    EXPECT_FLOAT_EQ(player.*c.statistic, c.after);
    EXPECT_EQ(RoundTwoDecimals(player.*c.statistic), RoundTwoDecimals(c.after));
    EXPECT_EQ(player.CurrentLevel[c.upgradeId], 1);
    // A first upgrade records itself, while a later one must leave the earlier choice alone.
    EXPECT_EQ(player.FirstSkill, c.firstSkill == 0 ? c.upgradeId + 1 : c.firstSkill);
}

// The first two rows follow on from each other: 10 x 1.8 = 18 for the first skill, then 18 x 1.2 =
// 21.6 for a later one.
INSTANTIATE_TEST_SUITE_P(
    Skills, SkillUpgradeCaseTest,
    testing::Values(UpgradeCase{"FirstAttack", 0, 0, &PlayerStats::AD, 10, 18},
                    UpgradeCase{"LaterAttack", 1, 0, &PlayerStats::AD, 18, 21.6f},
                    UpgradeCase{"FirstMaxEnergy", 0, 4, &PlayerStats::maxEnergy, 100, 180},
                    UpgradeCase{"LaterCritical", 3, 9, &PlayerStats::critChance, 10, 12},
                    UpgradeCase{"FirstSpeed", 0, 8, &PlayerStats::Speed, 2, 3.6f}),
    [](const auto& info) { return std::string(info.param.name); });

// Charisma is added to, not multiplied: 3 + 2 = 5 as the first skill, then 5 + 1 = 6.
TEST_F(SkillUpgradeTest, CharismaRisesByTwoFirstAndByOneLater) {
    player.charyzma = 3;
    player.Upgrade(7);
    EXPECT_EQ(player.charyzma, 5);
    player.Upgrade(7);
    EXPECT_EQ(player.charyzma, 6);
    EXPECT_EQ(player.CurrentLevel[7], 2);
    EXPECT_EQ(player.FirstSkill, 8);
}

TEST_F(SkillUpgradeTest, OnlyTheChosenStatisticChangesAndThePointsArePaid) {
    GivePlayerStatistics();
    player.Upgrade(2);  // the first skill: armour
    const std::vector<float> afterFirst = Statistics();
    player.LevelPoints = 3;

    player.Upgrade(9);

    std::vector<float> expected = afterFirst;
    // Skill 9 changes the entry at position 12, from 9 to 10.8. Armour was the first skill, so the
    // smaller factor applies.
    expected[12] = 9 * 1.2f;
    EXPECT_THAT(Statistics(), testing::Pointwise(testing::FloatEq(), expected));
    // Skill 9 costs two of the three points.
    EXPECT_EQ(player.LevelPoints, 1);
    EXPECT_EQ(player.FirstSkill, 3);
    EXPECT_EQ(player.Energy, 40);
}

TEST_F(SkillUpgradeTest, WornBonusesAreLeftOutOfTheMultiplication) {
    itemParameters& sword = Prototype(20, true, 2);
    sword.add_ad = 5;
    sword.add_HP = 4;
    itemParameters& spare = Prototype(21, true, 3);  // carried only: not taken off
    spare.add_ad = 100;
    Hold(9, 20);
    Hold(10, 21);
    player.AD = 10;
    player.HP = 50;
    Use(9);
    ASSERT_EQ(player.AD, 15);

    player.Upgrade(0);

    EXPECT_EQ(player.AD, 23);  // 10 x 1.8 + 5, not 15 x 1.8
    // Health was not upgraded, so it must come back as 50 + 4, with the bonus of the worn sword
    // counted once.
    EXPECT_EQ(player.HP, 54);
}

// Such an id would otherwise be kept as the first skill and point its mark at no skill for good.
TEST_F(SkillUpgradeTest, AnIdThatNamesNoSkillChangesNothing) {
    GivePlayerStatistics();
    const std::vector<float> before = Statistics();
    // The ids lie on both sides of the valid range, which runs from 0 to kSkills - 1.
    for (int id : {-2, -1, kSkills, kSkills + 1}) {
        player.Upgrade(id);
        EXPECT_EQ(player.FirstSkill, 0) << id;
        EXPECT_EQ(player.LevelPoints, 10) << id;
    }
    EXPECT_EQ(Statistics(), before);
    EXPECT_THAT(player.CurrentLevel, testing::Each(0));
}

TEST_F(SkillUpgradeTest, LogsHealthAroundTheUpgradeAndEveryEmptyEntryOnce) {
    Prototype(20, true, 2).add_HP = 2.5f;
    eq.eqIds.assign(3, "");
    eq.eqIds[1] = "2|20";
    player.HP = 10;
    // Drops what the set-up logged, so the exact list below holds nothing but the lines of the
    // upgrade.
    device.log.lines.clear();

    player.Upgrade(1);

    // The two isNull lines stand for the empty entries 0 and 2; the filled entry 1 logs nothing.
    EXPECT_THAT(device.log.lines, ElementsAre("10", "isNull", "isNull", "10", "Saved"));
}

}  // namespace
}  // namespace brivell
