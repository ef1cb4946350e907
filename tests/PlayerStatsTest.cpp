/*
 * Sets fields of the player's statistics, runs whole frames and checks what each frame leaves
 * behind: labels, bars, buttons, mission counters, sounds and notifications. The order of work
 * inside a frame matters to nearly every expectation. The main displays are drawn from the values
 * the frame began with, then a level-up may change them, so its result is seen one Frame() later.
 * Being at full energy is remembered from frame to frame, which is why some tests run a frame only
 * to let the player be seen below the maximum.
 */
#include "player/PlayerStats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/PlayerFixture.h"

namespace brivell {
namespace {

using test::PlayerFixture;
using testing::ElementsAreArray;

class PlayerStatsTest : public PlayerFixture {
protected:
    // The flags come in the order of UpgradeBtns, so entry i belongs to skill i and the list can
    // be compared with a table row in one go.
    std::vector<bool> Interactable() const {
        std::vector<bool> flags;
        for (const Button* button : stats.UpgradeBtns)
            flags.push_back(button->interactable);
        return flags;
    }
};

TEST_F(PlayerStatsTest, DisplaysShowTheValuesAsTheFrameBegan) {
    // Only the decimal separator of the device is changed, so 75.5 must come out as "75,5" and
    // 12.5 coins as "12,5".
    device.system.decimalSeparator = ',';
    stats.HP = 75.5f;
    stats.Energy = 40;
    stats.maxEnergy = 80;
    stats.currentXP = 250;
    stats.coins = 12.5f;
    stats.Level = 3;
    stats.LevelPoints = 2;
    Frame();
    // The level-up of this frame shows on the next one.
    EXPECT_EQ(stats.HpPoints->text, "75,5/100");
    EXPECT_EQ(stats.miniHpPoints->text, "75,5/100");
    EXPECT_EQ(stats.energyPoints->text, "40/80");
    EXPECT_EQ(stats.miniEnergyPoints->text, "40/80");
    EXPECT_EQ(stats.expPoints->text, "<color=white>250</color>/100");
    EXPECT_EQ(stats.miniExpPoints->text, stats.expPoints->text);
    EXPECT_EQ(stats.level_t->text, "3");
    EXPECT_EQ(stats.playerLevelMini->text, "3");
    EXPECT_EQ(stats.lp_t->text, "2");
    EXPECT_EQ(stats.coins_text->text, "12,5");
    EXPECT_FLOAT_EQ(stats.HPbar->fillAmount, 0.755f);
    EXPECT_FLOAT_EQ(stats.miniHPbar->fillAmount, 0.755f);
    EXPECT_FLOAT_EQ(stats.energybar->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(stats.miniEnergybar->fillAmount, 0.5f);
    // 250 of 100 experience gives 2.5: the bar is handed the plain quotient, not one cut to 1.
    EXPECT_FLOAT_EQ(stats.expBar->fillAmount, 2.5f);
    EXPECT_FLOAT_EQ(stats.miniEXPbar->fillAmount, 2.5f);

    // Shows what the first frame's level-up left: health filled to 100, experience 250 - 100 =
    // 150, the requirement 100 x 1.2 = 120, and energy 40 + 50 = 90. The 90 stands above the
    // maximum of 80 because energy was full at creation and no frame has ended below the maximum
    // since, so it did not newly arrive there.
    Frame();
    EXPECT_EQ(stats.HpPoints->text, "100/100");
    EXPECT_EQ(stats.energyPoints->text, "90/80");
    EXPECT_EQ(stats.expPoints->text, "<color=white>150</color>/120");
    EXPECT_EQ(stats.level_t->text, "4");
    EXPECT_EQ(stats.lp_t->text, "3");
}

TEST_F(PlayerStatsTest, LevelsUpOncePerFrameCarryingTheSurplusOver) {
    stats.currentXP = 250;
    stats.HP = 10;
    stats.Energy = 20;

    struct Step {
        int level;
        float currentXP, maxXP, energy;
    };
    // The second +50 brings energy up to its maximum from below: the energy-full rule clamps it.
    const Step steps[] = {{2, 150, 120, 70}, {3, 30, 144, 100}, {3, 30, 144, 100}};
    for (const Step& step : steps) {
        Frame();
        EXPECT_EQ(stats.Level, step.level);
        EXPECT_EQ(stats.LevelPoints, step.level - 1);
        EXPECT_FLOAT_EQ(stats.currentXP, step.currentXP);
        EXPECT_FLOAT_EQ(stats.maxXP, step.maxXP);
        EXPECT_FLOAT_EQ(stats.Energy, step.energy);
    }
    EXPECT_EQ(stats.HP, 100);
    EXPECT_EQ(sound.clip, "levelup");
    // Two level-ups make two requests; the third frame, without a level-up, must not ask again.
    EXPECT_EQ(sound.playRequests, 2);
    for (SceneObject* shown : stats.LevelUpObjects)
        EXPECT_TRUE(shown->activeSelf());

    // The next requirement is rounded in the frame of the level-up: 144 x 1.2 = 172.8.
    stats.currentXP = 144;
    Frame();
    EXPECT_EQ(stats.maxXP, 172.8f);
    // Meeting the requirement exactly is enough for a level: 144 - 144 leaves 0.
    EXPECT_EQ(stats.currentXP, 0);
}

// One field with the value set before a frame and the value expected after it. The pointer to
// member lets a single test body reach whichever field the case names.
struct RoundingCase {
    const char* field;
    float PlayerStats::*member;
    float value;
    float expected;
    // GoogleTest finds this friend by argument lookup and prints a failing case with it, instead
    // of the raw bytes of the struct.
    friend void PrintTo(const RoundingCase& c, std::ostream* os) {
        *os << c.field << ' ' << c.value << " -> " << c.expected;
    }
};

class PlayerRoundingTest : public PlayerFixture,
                           public testing::WithParamInterface<RoundingCase> {};

TEST_P(PlayerRoundingTest, RoundsToTwoDecimalsWithHalvesToEven) {
    const RoundingCase& c = GetParam();
    stats.maxXP = 1000;  // no level-up in the way
    // Comes after the line above so that the maxXP case can replace the 1000 with its own
    // 1000.125.
    stats.*c.member = c.value;
    Frame();
    EXPECT_EQ(stats.*c.member, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PlayerRoundingTest,
    testing::Values(RoundingCase{"HP", &PlayerStats::HP, 0.125f, 0.12f},
                    RoundingCase{"HP", &PlayerStats::HP, 0.375f, 0.38f},
                    RoundingCase{"Energy", &PlayerStats::Energy, 0.625f, 0.62f},
                    RoundingCase{"coins", &PlayerStats::coins, -0.875f, -0.88f},
                    RoundingCase{"currentXP", &PlayerStats::currentXP, 1.125f, 1.12f},
                    RoundingCase{"maxXP", &PlayerStats::maxXP, 1000.125f, 1000.12f},
                    RoundingCase{"AD", &PlayerStats::AD, 10.125f, 10.12f},
                    RoundingCase{"MD", &PlayerStats::MD, 2.375f, 2.38f},
                    RoundingCase{"Armor", &PlayerStats::Armor, 0.005f, 0},
                    RoundingCase{"bariera", &PlayerStats::bariera, 3.14159f, 3.14f},
                    RoundingCase{"Speed", &PlayerStats::Speed, 1.625f, 1.62f},
                    RoundingCase{"Dodge", &PlayerStats::Dodge, 12.875f, 12.88f},
                    RoundingCase{"escape", &PlayerStats::escape, 5.125f, 5.12f},
                    RoundingCase{"critChance", &PlayerStats::critChance, 7.375f, 7.38f},
                    RoundingCase{"maxHP", &PlayerStats::maxHP, 100.125f, 100.125f},
                    RoundingCase{"maxEnergy", &PlayerStats::maxEnergy, 180.001f, 180.001f},
                    RoundingCase{"MagicBarier", &PlayerStats::MagicBarier, 0.125f, 0.125f},
                    RoundingCase{"xpBoost", &PlayerStats::xpBoost, 0.125f, 0.125f}),
    [](const testing::TestParamInfo<RoundingCase>& info) {
        // Test names must be unique, and HP occurs twice; the index makes them HP0 and HP1.
        return std::string(info.param.field) + std::to_string(info.index);
    });

// The level has no cap, but a level or points at the end of the int range (an edited record)
// stand there rather than wrap.
TEST_F(PlayerStatsTest, ALevelAtTheEndOfTheIntRangeStandsThere) {
    stats.Level = INT_MAX;
    stats.LevelPoints = INT_MAX;
    stats.currentXP = 250;
    Frame();
    EXPECT_EQ(stats.Level, INT_MAX);
    EXPECT_EQ(stats.LevelPoints, INT_MAX);
    // The level-up still takes place and costs its 100 experience; only the two counters stay put,
    // since adding 1 to INT_MAX would be undefined behaviour.
    EXPECT_FLOAT_EQ(stats.currentXP, 150);
}

TEST_F(PlayerStatsTest, DetailLabelsShowTheCappedValuesBeforeTheirRounding) {
    stats.AD = 12.5f;
    stats.MD = 7;
    stats.Armor = 3.125f;
    stats.bariera = 4;
    stats.Speed = 1.5f;
    stats.Dodge = 10;
    stats.charyzma = 3;
    stats.escape = 25.5f;
    stats.critChance = 55;
    stats.HP = 120;
    Frame();
    EXPECT_EQ(stats.critChance, 40);
    EXPECT_EQ(stats.HP, 100);
    const std::vector<std::string> shown{"12.5", "7", "3.125", "4",  "1.5",
                                         "10%",  "3", "25.5%", "40%"};
    std::vector<std::string> texts;
    for (const TextLabel* label : stats.playerStatsDetail)
        texts.push_back(label->text);
    EXPECT_THAT(texts, ElementsAreArray(shown));

    Frame();
    EXPECT_EQ(stats.playerStatsDetail[2]->text, "3.12");
}

// The counter drops the fraction towards zero, so 12.5 counts 12 and -2.5 counts -2, not -3.
// 2147483648 is the first float beyond INT_MAX, and converting it to int without a limit would be
// undefined; its negative is exactly INT_MIN and still fits.
TEST_F(PlayerStatsTest, WritesTheCoinsAndLevelCounters) {
    struct Case {
        float coins;
        int counted;
    };
    // Coins past the int range, which an edited record may hold, stand at its ends.
    for (const Case& c :
         {Case{12.5f, 12}, Case{-2.5f, -2}, Case{0.99f, 0}, Case{250, 250}, Case{3.4e38f, INT_MAX},
          Case{-3.4e38f, INT_MIN}, Case{2147483648.0f, INT_MAX}, Case{-2147483648.0f, INT_MIN}}) {
        stats.coins = c.coins;
        Frame();
        EXPECT_EQ(missions.progress[counters::Coins], c.counted) << c.coins;
    }
    // The level counter is written after this frame's level-up.
    stats.Level = 4;
    stats.currentXP = 100;
    Frame();
    EXPECT_EQ(missions.progress[counters::Level], 5);
}

TEST_F(PlayerStatsTest, EnergyIsClampedAndNotificationsResetOncePerArrivalAtTheMaximum) {
    // A journey and an energy rest run; the reset keeps the first and drops the second.
    timers.DK_podroz = device.clock.Now().AddSeconds(500);
    timers.DK_energyRest = device.clock.Now().AddSeconds(1000);
    const int before = device.notifications.cancelAllScheduledCalls;
    // Counted from `before`, so cancellations made while the fixture was set up do not matter.
    auto resets = [&] { return device.notifications.cancelAllScheduledCalls - before; };

    struct Step {
        const char* what;
        float setEnergy;  // negative: leave as it is
        float energy;
        int resets;
    };
    // The rule acts on arrival, not on the state. 130 given while already full neither is cut nor
    // resets anything; falling to 90 makes the next arrival count again, so 100.5 is cut to 100
    // and brings the second reset.
    const Step steps[] = {
        {"created full", -1, 100, 0},
        {"spent", 60, 60, 0},
        {"refilled exactly", 100, 100, 1},
        {"staying full", -1, 100, 1},
        {"given above the maximum while full", 130, 130, 1},
        {"spent below", 90, 90, 1},
        {"climbing past the maximum", 100.5f, 100, 2},
    };
    for (const Step& step : steps) {
        if (step.setEnergy >= 0) stats.Energy = step.setEnergy;
        Frame();
        EXPECT_EQ(stats.Energy, step.energy) << step.what;
        EXPECT_EQ(resets(), step.resets) << step.what;
    }
    // Two resets have run by now, yet the journey is scheduled once: each reset clears the old
    // entries before it schedules anew.
    ASSERT_EQ(device.notifications.scheduled.size(), 1u);
    EXPECT_EQ(device.notifications.scheduled[0].channelId, "travel_id");

    // A level-up while full leaves the +50 standing, and the label says so.
    stats.currentXP = 100;
    // The first frame adds the 50, the second draws it on the label.
    Frame();
    Frame();
    EXPECT_EQ(stats.Energy, 150);
    EXPECT_EQ(stats.energyPoints->text, "150/100");
    EXPECT_EQ(resets(), 2);
}

// A blow that leaves a tiny negative health rounds it to -0, and so can any rounded value.
TEST_F(PlayerStatsTest, LabelsNeverShowMinusZero) {
    // -0.0f compares equal to 0, so checking the fields themselves would miss the sign; it can
    // only be seen in the texts.
    stats.HP = -0.0f;
    stats.coins = -0.0f;
    stats.currentXP = -0.0f;
    stats.Armor = -0.0f;
    Frame();
    EXPECT_EQ(stats.HpPoints->text, "0/100");
    EXPECT_EQ(stats.miniHpPoints->text, "0/100");
    EXPECT_EQ(stats.coins_text->text, "0");
    EXPECT_EQ(stats.expPoints->text, "<color=white>0</color>/100");
    EXPECT_EQ(stats.playerStatsDetail[2]->text, "0");
}

// A stamina upgrade leaves the maximum with more than two decimals (50 × 1.2 × 1.5 is
// 90.00001 in floats) while energy is rounded to two: full is the maximum as the label shows it.
TEST_F(PlayerStatsTest, EnergyIsFullAtTheMaximumAsShownAfterStaminaUpgrades) {
    constexpr int StaminaSkill = 4;
    const int before = device.notifications.cancelAllScheduledCalls;
    auto resets = [&] { return device.notifications.cancelAllScheduledCalls - before; };
    stats.maxEnergy = 50;
    stats.Energy = 20;

    stats.Upgrade(StaminaSkill);
    Frame();
    EXPECT_EQ(stats.energyPoints->text, "20/90");
    stats.Energy = 90;  // a potion
    Frame();
    Frame();
    EXPECT_EQ(stats.energyPoints->text, "90/90");
    EXPECT_EQ(stats.miniEnergyPoints->text, "90/90");
    EXPECT_EQ(resets(), 1);

    // Each further upgrade multiplies by 1.2: 90 x 1.2 x 1.2 x 1.2 x 1.2 is about 186.624, shown
    // as 186.62. Energy of 186.62 must count as full although it is slightly below the real
    // maximum.
    for (int i = 0; i < 4; ++i)
        stats.Upgrade(StaminaSkill);
    // Needed for the second reset: this frame sees 90 energy under the raised maximum and so ends
    // the full state. Without it the refill would not be an arrival.
    Frame();
    stats.Energy = 186.62f;
    Frame();
    Frame();
    EXPECT_EQ(stats.energyPoints->text, "186.62/186.62");
    EXPECT_EQ(resets(), 2);
}

// A row of the button table. firstSkill counts from 1, with 0 for none chosen yet; both vectors
// have one entry for each skill. startInteractable shows whether a button was set by the frame or
// merely left as it was.
struct ButtonCase {
    const char* what;
    int firstSkill;
    int levelPoints;
    bool startInteractable;
    std::vector<int> currentLevel;
    std::vector<bool> interactable;
};

TEST_F(PlayerStatsTest, UpgradeButtonsFollowPointsAndMaximumLevels) {
    // Costs: 1, 1, 2, 2, 3, 1, 1, 2, 2, 3; every skill's maximum is 5.
    const ButtonCase cases[] = {
        {"before the first upgrade only skills 0 to 4 follow the points",
         0,
         2,
         false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"and the rest keep their state",
         0,
         2,
         true,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
        {"a skill at its maximum is never buyable",
         0,
         9,
         true,
         {0, 5, 0, 0, 0, 0, 0, 5, 0, 0},
         {1, 0, 1, 1, 1, 1, 1, 0, 1, 1}},
        {"after the first upgrade every skill follows the points",
         3,
         2,
         false,
         {0, 0, 1, 0, 0, 0, 2, 0, 0, 4},
         {1, 1, 1, 1, 0, 1, 1, 1, 1, 0}},
        {"with the points and at the maximum",
         1,
         9,
         true,
         {5, 0, 0, 0, 0, 0, 0, 0, 0, 5},
         {0, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one set of buttons and images, so what the previous case left must be
        // overwritten first.
        for (Button* button : stats.UpgradeBtns)
            button->interactable = c.startInteractable;
        for (Image* image : stats.upgradeProgress)
            image->fillAmount = 0;
        stats.FirstSkill = c.firstSkill;
        stats.LevelPoints = c.levelPoints;
        stats.CurrentLevel = c.currentLevel;
        Frame();
        EXPECT_THAT(Interactable(), ElementsAreArray(c.interactable));
        // Skills 5 and up show their level share; of 0 to 4 only the first skill is marked.
        for (int i = 0; i < Skills; ++i) {
            // Skill 6 at level 2 fills 2 / 5 = 0.4. A firstSkill of 3 marks index 2 fully, whereas
            // skill 1 at level 5 stays at 0 when it was not the first choice.
            const float fill = i >= 5                  ? c.currentLevel[i] / 5.0f
                               : i == c.firstSkill - 1 ? 1.0f
                                                       : 0.0f;
            EXPECT_FLOAT_EQ(stats.upgradeProgress[i]->fillAmount, fill) << "skill " << i;
        }
    }
}

TEST_F(PlayerStatsTest, SkillLevelCaptionsFollowTheLanguage) {
    stats.CurrentLevel = {0, 3, 0, 0, 0, 0, 0, 0, 0, 12};
    Frame();
    EXPECT_EQ(stats.upgradeLevel[1]->text, "Poziom 3");
    EXPECT_EQ(stats.upgradeLevel[9]->text, "Poziom 12");
    // The preference is changed between two frames, and the captions must follow without anything
    // being rebuilt.
    device.prefs.SetInt("language", 1);
    Frame();
    EXPECT_EQ(stats.upgradeLevel[0]->text, "Level 0");
    EXPECT_EQ(stats.upgradeLevel[1]->text, "Level 3");
}

TEST_F(PlayerStatsTest, DeadStartsTheResurrectionWaitAndChangesNoStatistic) {
    struct Case {
        bool isTimeShorter;
        int64_t seconds;
    };
    for (const Case& c : {Case{true, 5400}, Case{false, 10800}}) {
        SCOPED_TRACE(c.isTimeShorter);
        stats.HP = 0;
        // Set again for each case, because the previous call left it false and the check below
        // would then pass by itself.
        timers.isAlive = true;
        const int played = sound.playRequests;
        stats.Dead(c.isTimeShorter);
        EXPECT_EQ(sound.clip, "death");
        EXPECT_EQ(sound.playRequests, played + 1);
        // Compared to the exact tick, which needs a clock that stands still between the call and
        // this line. The waits are 1.5 hours when shortened and 3 hours otherwise.
        EXPECT_EQ((timers.DK_dead - device.clock.Now()).ticks,
                  c.seconds * DateTime::TicksPerSecond);
        EXPECT_FALSE(timers.isAlive);
        EXPECT_EQ(stats.HP, 0);
    }
}

}  // namespace
}  // namespace brivell
