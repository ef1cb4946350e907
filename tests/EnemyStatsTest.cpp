/*
 * Checks how a creature rolls its statistics and what its defeat pays, with random draws queued by
 * the tests so that amounts can be worked out by hand. A test makes a creature, runs a frame in
 * which it takes its seven statistic draws, then queues the draws for Reward, which takes them in
 * the order drops, experience, coins. Reward draws queued before that frame would go to the
 * statistics instead. The bag, player, mission counters and reward list are shared through the
 * fixture, so a case can see what the one before it left.
 */
#include "combat/enymieStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/CombatFixture.h"

namespace brivell {
namespace {

// Texts in the fixture read "p<text id>=" in Polish, "t<text id>=" in English.
std::string Polish(int textId) {
    return "p" + NumberText(textId) + "=";
}
std::string English(int textId) {
    return "t" + NumberText(textId) + "=";
}

class EnemyStatsTest : public test::CombatFixture {
protected:
    // A creature made after the scene began; it rolls before its first frame.
    enymieStats& Creature(bool shown = true) {
        // The running number keeps names apart, so a later lookup by name can find only this
        // creature.
        SceneObject& object = scene.Create("beast" + NumberText(++creatures_));
        object.SetActive(shown);
        enymieStats& stats = object.Add<enymieStats>();
        // The spans make amounts easy to trace: an experience draw of 0.25 gives 10 + 0.25 x 10 =
        // 12.5, a coin draw of 0.5 gives 2 + 0.5 x 2 = 3.
        stats.xpRewardMin = 10;
        stats.xpRewardMax = 20;
        stats.coinRewardMin = 2;
        stats.coinRewardMax = 4;
        return stats;
    }

    static void SetAllRanges(enymieStats& stats, float lo, float hi) {
        // The pairs hold pointers, so writing through the copied min and max changes the creature
        // itself. The first pair names the type that the braced ones after it take.
        for (auto [min, max] : {std::pair{&stats.AdMin, &stats.AdMax},
                                {&stats.MdMin, &stats.MdMax},
                                {&stats.ArmorMin, &stats.ArmorMax},
                                {&stats.MagicBarierMin, &stats.MagicBarierMax},
                                {&stats.DodgeChanceMin, &stats.DodgeChanceMax},
                                {&stats.HpMin, &stats.HpMax},
                                {&stats.minCritChance, &stats.maxCritChance}}) {
            *min = lo;
            *max = hi;
        }
    }

    // Lists the values in the order in which the roll draws them, so a swapped draw shows up as a
    // difference between vectors.
    static std::vector<float> Rolled(const enymieStats& s) {
        return {s.AD, s.MD, s.Armor, s.MagicBarier, s.DodgeChance, s.HP, s.CritChance};
    }

    // Drops for the given rates, the next draws being the drop draws, then experience and coins.
    void GiveDrops(enymieStats& stats, const std::vector<float>& rates) {
        // Rate i belongs to item 5 + i, so three rates stand for the items 5, 6 and 7.
        for (size_t i = 0; i < rates.size(); ++i) {
            stats.itemsDrop.push_back(&Prototype(5 + static_cast<int>(i)));
            stats.itemDromRate.push_back(rates[i]);
        }
        // One empty entry for each rate. After Reward, an entry that is no longer null tells that
        // the item at that index dropped.
        stats.droppedItems.assign(rates.size(), nullptr);
    }

    std::string List() const { return fight.rewardList->text; }

    // Looks for the item at any place: an entry reads "place|id", and only the part after the bar
    // is compared, so "9|5" holds item 5. Empty strings are free entries.
    bool Holds(int id) const {
        for (const std::string& entry : eq.eqIds) {
            if (!entry.empty() && entry.substr(entry.find('|') + 1) == NumberText(id)) return true;
        }
        return false;
    }

private:
    int creatures_ = 0;
};

TEST_F(EnemyStatsTest, RollTakesOneDrawPerStatisticInOrderAndRoundsHalvesToEven) {
    struct Case {
        float lo, hi, draw, expected;
    };
    // 0.125 and 0.375 are exact in binary, so they are true halves at two decimals: 12.5
    // hundredths go down to 12 and 37.5 go up to 38, the even neighbour each time.
    const std::vector<Case> cases{
        {40, 40, 0.3f, 40},
        {0.125f, 0.125f, 0.7f, 0.12f},
        {10, 20, 0, 10},
        {10, 20, 1, 20},
        {10, 20, 0.5f, 15},
        {0, 1, 1.0f / 3, 0.33f},
        {0.375f, 0.375f, 0, 0.38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " draw " << c.draw);
        enymieStats& stats = Creature();
        SetAllRanges(stats, c.lo, c.hi);
        for (int i = 0; i < 7; ++i)
            device.random.Push(c.draw);
        // Creatures of earlier cases are still in the scene, but they have rolled already and take
        // none of these draws.
        scene.RunFrame(0.01f);
        EXPECT_EQ(Rolled(stats), std::vector<float>(7, c.expected));
    }

    // Each statistic takes its own draw, in declaration order.
    enymieStats& stats = Creature();
    // Over 0 to 10, a draw of 0.1 gives 1 and one of 0.7 gives 7, so each value names the draw it
    // came from.
    SetAllRanges(stats, 0, 10);
    device.random.Push({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    scene.RunFrame(0.01f);
    EXPECT_EQ(Rolled(stats), (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(EnemyStatsTest, RollsOnceWhenFirstShownAndEveryCopyRollsItsOwn) {
    enymieStats& hidden = Creature(false);
    SetAllRanges(hidden, 0, 100);
    scene.RunFrame(0.01f);
    // Still 0: a hidden creature has not rolled, which is why its draws are queued only after
    // this.
    EXPECT_EQ(hidden.HP, 0);

    for (int i = 0; i < 7; ++i)
        device.random.Push(0.5f);
    hidden.object().SetActive(true);
    scene.RunFrame(0.01f);
    EXPECT_EQ(hidden.HP, 50);

    // Hiding and showing again must not roll anew, or the 50 would be lost.
    hidden.object().SetActive(false);
    scene.RunFrame(0.01f);
    hidden.object().SetActive(true);
    scene.RunFrame(0.01f);
    EXPECT_EQ(hidden.HP, 50);

    SceneObject& spawner = scene.Create("spawner");
    for (int i = 0; i < 7; ++i)
        device.random.Push(0.25f);
    // The copy is made from a creature that has already rolled 50. Its own 25 shows that the
    // finished roll is not carried over with the other values.
    SceneObject& copy = scene.Instantiate(hidden.object(), spawner);
    scene.RunFrame(0.01f);
    EXPECT_EQ(copy.Get<enymieStats>()->HP, 25);
    EXPECT_EQ(hidden.HP, 50);
}

TEST_F(EnemyStatsTest, DropDrawAgainstTheRateIncludesBothEnds) {
    struct Case {
        float rate, draw;
        bool drops;
    };
    // An item drops when its draw times 100 is not above the rate: 0.375 gives 37.5 and meets a
    // rate of 37.5, while 0.38 gives 38 and misses. At rate 0 only a draw of exactly 0 drops.
    const std::vector<Case> cases{
        {100, 1, true}, {100, 0, true},        {0, 0, true},          {0, 1e-7f, false},
        {0, 1, false},  {37.5f, 0.375f, true}, {37.5f, 0.38f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " draw " << c.draw);
        enymieStats& stats = Creature();
        scene.RunFrame(0.01f);
        GiveDrops(stats, {c.rate});
        fight.rewardList->text.clear();
        // The first draw decides the drop; the two zeros pay the least experience and coins.
        device.random.Push({c.draw, 0, 0});
        stats.Reward();
        EXPECT_EQ(stats.droppedItems[0] != nullptr, c.drops);
        // rfind from position 0 asks whether the list starts with this line. Without a drop,
        // experience takes number 1.
        EXPECT_EQ(List().rfind("1. en5\n", 0) == 0, c.drops);
    }
}

TEST_F(EnemyStatsTest, RewardListNumbersDropsThenExperienceAndCoins) {
    struct Case {
        std::vector<float> rates;
        std::vector<float> dropDraws;
        int language;
        std::string list;
        std::vector<int> held;
    };
    // In the first case item 6 misses, since its draw of 0.5 stands for 50 against a rate of 0.
    // Numbering closes the gap, so item 7 is second and experience third.
    const std::vector<Case> cases{
        {{100, 0, 100},
         {1, 0.5f, 0},
         1,
         "1. en5\n2. en7\n3. " + English(texts::Experience) + "12.5\n4. " + English(texts::Coins) +
             "3",
         {5, 7}},
        {{0, 100},
         {0.5f, 0.5f},
         0,
         "1. pl6\n2. " + Polish(texts::Experience) + "12.5\n3. " + Polish(texts::Coins) + "3",
         {6}},
        {{},
         {},
         1,
         "1. " + English(texts::Experience) + "12.5\n2. " + English(texts::Coins) + "3",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Empties the bag and redraws it, so that the items found afterwards come from this case
        // alone.
        eq.eqIds.assign(EqSystem::PlaceCount, "");
        eq.items.clear();
        eq.UpdateItems();
        settings.languageId = c.language;
        device.prefs.SetInt("language", c.language);
        fight.rewardList->text.clear();
        enymieStats& stats = Creature();
        scene.RunFrame(0.01f);
        GiveDrops(stats, c.rates);
        for (float draw : c.dropDraws)
            device.random.Push(draw);
        device.random.Push({0.25f, 0.5f});  // 12.5 experience, 3 coins
        stats.Reward();
        EXPECT_EQ(List(), c.list);
        for (int id : {5, 6, 7}) {
            const bool held = std::find(c.held.begin(), c.held.end(), id) != c.held.end();
            EXPECT_EQ(Holds(id), held) << "item " << id;
            // Known items must match the gained ones here; the mark is then cleared so that the
            // next case starts without it.
            EXPECT_EQ(mapSize.knownItems[id], held ? 1 : 0) << "item " << id;
            mapSize.knownItems[id] = 0;
        }

        // The creature is gone after the frame, and never pays twice.
        const std::string name = stats.object().name;
        // The frame destroys the creature and leaves stats dangling, so the name had to be copied
        // before it.
        scene.RunFrame(0.01f);
        EXPECT_EQ(scene.FindByPath(name), nullptr);
    }
}

TEST_F(EnemyStatsTest, VictoryCountsMissionAndDailyProgressAndPaysRoundedAmounts) {
    struct Case {
        bool givesProgress;
        int expectedKills;
    };
    // Counters of this kind of creature, as its content would name them.
    constexpr int KillCounter = 18;
    constexpr int DailyKillCounter = 7;
    // The flag governs the mission counter only: it goes from 3 to 4 or stays at 3, while the
    // daily kill counter goes from 1 to 2 in both cases.
    for (const Case& c : {Case{true, 4}, Case{false, 3}}) {
        SCOPED_TRACE(c.givesProgress);
        missions.progress[KillCounter] = 3;
        missions.missionDayliProgress = std::vector<float>(kDailyMissions, 0);
        missions.missionDayliProgress[daily::Experience] = 5;
        missions.missionDayliProgress[daily::Coins] = 2;
        missions.missionDayliProgress[DailyKillCounter] = 1;
        player.currentXP = 1;
        player.coins = 4;
        enymieStats& stats = Creature();
        stats.isGivingProgress = c.givesProgress;
        stats.progressId = KillCounter;
        stats.dailyProgressId = DailyKillCounter;
        stats.xpRewardMin = 10;
        stats.xpRewardMax = 11;
        stats.coinRewardMin = 1;
        stats.coinRewardMax = 2;
        scene.RunFrame(0.01f);
        // 1.125 is another exact half and rounds to the even 1.12. The daily counters and the
        // player must both receive the rounded amounts.
        device.random.Push({0.333f, 0.125f});  // 10.333 and 1.125 before rounding
        stats.Reward();

        EXPECT_EQ(missions.progress[KillCounter], c.expectedKills);
        EXPECT_EQ(missions.missionDayliProgress[DailyKillCounter], 2);
        EXPECT_FLOAT_EQ(missions.missionDayliProgress[daily::Experience], 5 + 10.33f);
        EXPECT_FLOAT_EQ(missions.missionDayliProgress[daily::Coins], 2 + 1.12f);
        EXPECT_FLOAT_EQ(player.currentXP, 1 + 10.33f);
        EXPECT_FLOAT_EQ(player.coins, 4 + 1.12f);
        // Lets the paid creature leave the scene before the next case makes its own.
        scene.RunFrame(0.01f);
    }
}

// The boost is a percentage, 10.01 x 1.33, and the same rounded result must reach the player, the
// daily counter and the list. The coins stay at 2, the bottom of their range.
TEST_F(EnemyStatsTest, TheBoostRaisesTheExperienceWonWhereverItIsCounted) {
    player.xpBoost = 33;
    player.currentXP = 0;
    missions.missionDayliProgress[daily::Experience] = 0;
    enymieStats& stats = Creature();
    stats.dailyProgressId = 7;  // a kill counter apart from the experience
    scene.RunFrame(0.01f);
    device.random.Push({0.001f, 0});  // 10.01 experience: 13.3133 with the boost

    stats.Reward();

    EXPECT_FLOAT_EQ(player.currentXP, 13.31f);
    EXPECT_FLOAT_EQ(missions.missionDayliProgress[daily::Experience], 13.31f);
    EXPECT_EQ(List(),
              "1. " + English(texts::Experience) + "13.31\n2. " + English(texts::Coins) + "2");
}

TEST_F(EnemyStatsTest, OnlyTheBossOpensWhatFollowsIt) {
    // The second kind is the id just below the boss's, for which the gate must stay closed and the
    // mission stay at 7.
    for (int kind : {kBossId, kBossId - 1}) {
        SCOPED_TRACE(kind);
        missions.missionsProgress[kBossPerson] = 7;
        SceneObject& gate = scene.Create("afterBoss");
        gate.SetActive(false);
        enymieStats& stats = Creature();
        stats.enyId = kind;
        // The creature gets the gate by pointer, so the gate of the first pass, which has the same
        // name, is not confused with it.
        stats.toShowAfterBoss = {&gate};
        scene.RunFrame(0.01f);
        stats.Reward();
        EXPECT_EQ(gate.activeSelf(), kind == kBossId);
        EXPECT_EQ(missions.missionsProgress[kBossPerson], kind == kBossId ? kAfterBossMission : 7);
    }
}

TEST_F(EnemyStatsTest, FullBagMarksTheDropLeftBehindAndKeepsNothing) {
    Prototype(1);
    // Places count from kWornPlaces but strings from 0, so the first bag place goes into string 0.
    // The equipment places stay free and must not take the drop.
    for (int place = kWornPlaces; place < kInventoryPlaces; ++place)
        eq.eqIds[place - kWornPlaces] = NumberText(place) + "|1";
    // The entries were written directly, so the slots have to be redrawn before the bag looks
    // full.
    eq.UpdateItems();
    enymieStats& stats = Creature();
    scene.RunFrame(0.01f);
    GiveDrops(stats, {100});
    device.random.Push({0.5f, 0, 0});
    stats.Reward();
    // The item lost still takes number 1 in the list, with the mark straight after its name, and
    // experience follows as 2.
    EXPECT_EQ(List(), "1. en5" + English(texts::LeftBehind) + "\n2. " + English(texts::Experience) +
                          "10\n3. " + English(texts::Coins) + "2");
    EXPECT_FALSE(Holds(5));
    EXPECT_TRUE(eq.itemDropped->activeSelf());
    // An item left behind still becomes known.
    EXPECT_EQ(mapSize.knownItems[5], 1);
}

}  // namespace
}  // namespace brivell
