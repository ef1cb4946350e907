/*
 * Plays fights turn by turn and checks what blows, runes, escapes and endings do to health,
 * history, buttons, player position and rewards. Engage sets both sides and the worn rune, a start
 * helper decides who strikes first, and Strike and CreatureTurn then alternate. Chance comes from
 * a queue of draws that must be filled before the blow or escape that uses them, in the order in
 * which the fight asks for them. Turns are one second apart, so the next one comes only when
 * Seconds moves time on. New history entries are put in front, so the latest stands first.
 */
#include "combat/Fight.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/CombatFixture.h"

namespace brivell {
namespace {

// Draws that decide nothing against chances of 0: no dodge, no critical.
constexpr float Miss = 1;
// The sound draw picks a clip: among the creature's blows below, 0 gives "hit" and 0.6 gives
// "hit2".
constexpr float FirstSound = 0;

// The fixture's English texts: text n reads "t<n>=".
std::string Said(int textId) {
    return "t" + NumberText(textId) + "=";
}

// A blow's line in the history, without the blank line that follows each entry.
std::string Blow(int captionId, const std::string& magic, const std::string& physical) {
    // Magic comes before physical, the reverse of the ad, md order in which a side is written: ad
    // 2 and md 1.5 are expected as Blow(id, "1.5", "2").
    return Said(captionId) + magic + Said(texts::PhysicalPart) + physical + Said(texts::BlowEnd);
}

class FightTest : public test::CombatFixture {
protected:
    Vec3 FightPlace() const { return fight.playerPlaceById[1]->position; }

    // The creature's blow of the next turn: its dodge and critical draws, then the sound.
    void CreatureTurn(const std::vector<float>& draws = {Miss, Miss, FirstSound}) {
        // The draws go in first because the blow falls within the second that follows and takes
        // them then. A dodged blow needs just the first, so cases with a dodge pass one draw.
        for (float draw : draws)
            device.random.Push(draw);
        Seconds(1.0f);
    }

    // A tap on the rune button during the player's turn, then the creature's harmless blow
    // that the activation gives it, and the player's turn again.
    void ActivateRune() {
        // The creature's blow is harmless only with ad and md of 0. With the ad of 1 in the escape
        // tests it does change health, so they read the health afterwards.
        runeButton->Click();
        CreatureTurn();
        Seconds(1.0f);
    }

    // Fits the history, where the newest entry is in front: the latest event can be checked
    // without spelling out the older ones behind it.
    bool StartsWith(const std::string& text, const std::string& prefix) const {
        return text.rfind(prefix, 0) == 0;
    }

    // The tests let a frame of 0.01 seconds pass before asking, since a beaten creature may still
    // be in the scene right after the winning blow.
    bool CreatureExists() const { return scene.FindByPath("creature") != nullptr; }
};

TEST_F(FightTest, StartPlacesBothFightersShowsTheCreatureAndLimitsTheBag) {
    Engage({.hp = 40, .ad = 5, .md = 3, .armor = 2.5f, .barrier = 1, .dodge = 12.5f}, {});
    StartWithCreatureFirst();

    EXPECT_TRUE(fight.isInFight);
    EXPECT_TRUE(fightUi.activeSelf());
    EXPECT_TRUE(eq.isLimitedEq);
    EXPECT_FALSE(AnyButtonOn());
    EXPECT_EQ(fight.EnyHealthBar->fillAmount, 1);
    EXPECT_EQ(fightObject.position, fight.enyPlacesById[1]->position);
    EXPECT_EQ(fightPos.position, FightPlace());
    EXPECT_EQ(playerObject.position, FightPlace());
    EXPECT_EQ(fight.previousLoc, WorldSpot);
    EXPECT_EQ(fight.enyHPText->text, "HP: 40");
    EXPECT_EQ(fight.enyADText->text, "AD: 5");
    EXPECT_EQ(fight.enyMDText->text, "MD: 3");
    EXPECT_EQ(fight.enyArmorText->text, "Armor: 2.5");
    EXPECT_EQ(fight.enyBarierText->text, "Barier: 1");
    EXPECT_EQ(fight.enyDodgeText->text, "Dodge chance: 12.5%");

    // A second start during the fight only empties the history.
    fight.damageHistory->text = "old";
    // Moves the creature off its place, so that a second placing by StartFight would show.
    fightObject.position = {};
    fight.StartFight();
    EXPECT_EQ(History(), "");
    EXPECT_EQ(fightObject.position, Vec3{});
    EXPECT_TRUE(fight.isInFight);
}

struct FirstStrikeCase {
    float draw;
    bool playerFirst;
    friend void PrintTo(const FirstStrikeCase& c, std::ostream* os) { *os << "draw " << c.draw; }
};

class FirstStrikeTest : public FightTest, public testing::WithParamInterface<FirstStrikeCase> {};

// One body serves both outcomes. If the player is first, the second that CreatureTurn lets pass
// brings the buttons, and its three draws stay unused. If the creature is first, the same second
// brings its blow, with the buttons still off. A draw of exactly 0.5 falls to the creature.
TEST_P(FirstStrikeTest, PlayerStrikesFirstOnlyAboveOneHalf) {
    Engage({.ad = 1}, {});
    device.random.Push(GetParam().draw);
    fight.StartFight();
    CreatureTurn();
    EXPECT_EQ(ButtonsOn(), GetParam().playerFirst);
    EXPECT_EQ(StartsWith(History(), Blow(texts::EnemyBlow, "0", "1")), !GetParam().playerFirst);
}

INSTANTIATE_TEST_SUITE_P(Draws, FirstStrikeTest,
                         testing::Values(FirstStrikeCase{0.5f, false},
                                         FirstStrikeCase{0.50001f, true}, FirstStrikeCase{1, true},
                                         FirstStrikeCase{0, false}));

TEST_F(FightTest, TurnsFollowOneSecondApartAndBothFightersMove) {
    Engage({.ad = 1}, {.ad = 1});
    device.random.Push(0.9f);
    fight.StartFight();
    // 0.5 and 0.49 stop just short of one second and 0.01 more completes it, so a shorter wait
    // would show as buttons that are on too early.
    Seconds(0.5f);
    Seconds(0.49f);
    EXPECT_FALSE(AnyButtonOn());
    Seconds(0.01f);
    EXPECT_TRUE(ButtonsOn());
    // No rune is worn. ButtonsOn holds all the same, so it does not cover the rune button, which
    // the tests check separately.
    EXPECT_FALSE(runeButton->interactable);

    // A blow by the player takes four draws: dodge, extra, critical, sound. The creature's takes
    // three, for it has no extra draw. The extra draw is the one that rune 3 wins on.
    Strike({Miss, Miss, Miss, FirstSound});
    EXPECT_FALSE(AnyButtonOn());
    EXPECT_EQ(fight.enyHP, 99);
    EXPECT_FLOAT_EQ(fight.EnyHealthBar->fillAmount, 0.99f);

    // The player rises half a unit in five steps of 0.01 seconds and comes back down.
    const float ground = playerObject.position.y;
    // The first frame shows no change yet and the last two are back on the ground. The twelve
    // frames use up 0.12 seconds of the pause between turns.
    const std::vector<float> rise{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0, 0};
    for (size_t frame = 0; frame < rise.size(); ++frame) {
        Seconds(0.01f);
        EXPECT_NEAR(playerObject.position.y, ground + rise[frame], 1e-4f) << "frame " << frame;
    }

    device.random.Push({Miss, Miss, FirstSound});
    // 0.12 and 0.87 make 0.99 seconds since the player's blow, so the creature has not struck yet;
    // the next 0.01 completes the second.
    Seconds(0.87f);
    EXPECT_EQ(player.HP, 100);
    Seconds(0.01f);
    EXPECT_EQ(player.HP, 99);
    EXPECT_FALSE(AnyButtonOn());

    // The creature dips the same way.
    const float height = fightObject.position.y;
    for (size_t frame = 0; frame < rise.size(); ++frame) {
        Seconds(0.01f);
        EXPECT_NEAR(fightObject.position.y, height - rise[frame], 1e-4f) << "frame " << frame;
    }
    Seconds(0.87f);
    EXPECT_FALSE(AnyButtonOn());
    Seconds(0.01f);
    EXPECT_TRUE(ButtonsOn());
}

struct PlayerBlowCase {
    const char* name;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name in a
    // failure instead of its raw bytes.
    friend void PrintTo(const PlayerBlowCase& c, std::ostream* os) { *os << c.name; }
    int rune;
    float enyDodge;
    float wynCrit;
    std::vector<float> draws;  // dodge, extra, critical, sound
    float enyHpBefore;
    float enyHpAfter;
    std::string entry;
    bool runeSpent;
    int criticalEffects;
};

class PlayerBlowTest : public FightTest, public testing::WithParamInterface<PlayerBlowCase> {};

TEST_P(PlayerBlowTest, MagicAndPhysicalPartsAgainstBarrierAndArmour) {
    const PlayerBlowCase& c = GetParam();
    Engage({.hp = c.enyHpBefore, .armor = 12, .barrier = 2, .dodge = c.enyDodge},
           {.ad = 10, .md = 5, .crit = c.wynCrit}, c.rune);
    StartWithPlayerFirst();
    // The creature has no ad or md here, so activation costs the player no health. Its blow is
    // already in the history when `before` is read, and so stays out of the comparison.
    if (c.rune != 0) ActivateRune();
    const std::string before = History();

    for (float draw : c.draws)
        device.random.Push(draw);
    attackButton->Click();

    EXPECT_FALSE(AnyButtonOn());
    EXPECT_FLOAT_EQ(fight.enyHP, c.enyHpAfter);
    EXPECT_EQ(History(), c.entry + before);
    EXPECT_EQ(fight.isRuneUsed, c.runeSpent);
    EXPECT_EQ(fight.enyCrit[0]->playRequests, c.criticalEffects);
    EXPECT_FLOAT_EQ(fight.EnyHealthBar->fillAmount, c.enyHpAfter / c.enyHpBefore);
    // No draw may be left over. In the dodged cases this matches a queue of one: the blow ends at
    // the dodge draw.
    EXPECT_EQ(device.random.Pending(), 0u);
    EXPECT_TRUE(fight.isInFight);
}

// With ad 10, md 5, armour 12 and barrier 2, magic is 5 - 2 = 3 and physical stops at 0 instead of
// -2, so 50 becomes 47. The piercing rune works with armour 6 and barrier 1: 4 and 4, so 42. A
// critical blow doubles both parts after the subtraction: 8 and 8, so 34. Dodge and critical
// succeed when the draw, taken as a percentage, is at or below the chance, so 0 succeeds even at
// chance 0. In the rounding case 47.125 becomes 47.12.
INSTANTIATE_TEST_SUITE_P(
    Blows, PlayerBlowTest,
    testing::Values(PlayerBlowCase{"Normal",
                                   0,
                                   0,
                                   0,
                                   {Miss, Miss, Miss, 0},
                                   50,
                                   47,
                                   Blow(texts::YourBlow, "3", "0") + "\n\n",
                                   false,
                                   0},
                    PlayerBlowCase{"Critical",
                                   0,
                                   0,
                                   50,
                                   {Miss, Miss, 0.5f, 0},
                                   50,
                                   44,
                                   Blow(texts::YourCriticalBlow, "6", "0") + "\n\n",
                                   false,
                                   1},
                    PlayerBlowCase{"CriticalAtNoChanceOnlyOnZero",
                                   0,
                                   0,
                                   0,
                                   {Miss, Miss, 0, 0},
                                   50,
                                   44,
                                   Blow(texts::YourCriticalBlow, "6", "0") + "\n\n",
                                   false,
                                   1},
                    PlayerBlowCase{"HealthRoundsHalvesToEven",
                                   0,
                                   0,
                                   0,
                                   {Miss, Miss, Miss, 0},
                                   50.125f,
                                   47.12f,
                                   Blow(texts::YourBlow, "3", "0") + "\n\n",
                                   false,
                                   0},
                    PlayerBlowCase{"PiercingRuneHalvesArmourAndBarrier",
                                   4,
                                   0,
                                   0,
                                   {Miss, Miss, Miss, 0},
                                   50,
                                   42,
                                   Blow(texts::YourBlow, "4", "4") + "\n\n",
                                   true,
                                   0},
                    PlayerBlowCase{"PiercingRuneCritical",
                                   4,
                                   0,
                                   100,
                                   {Miss, Miss, Miss, 0},
                                   50,
                                   34,
                                   Blow(texts::YourCriticalBlow, "8", "8") + "\n\n",
                                   true,
                                   1},
                    PlayerBlowCase{"DodgedAtFullChanceKeepsThePiercingRune",
                                   4,
                                   100,
                                   0,
                                   {Miss},
                                   50,
                                   50,
                                   Said(texts::EnemyDodged) + "\n\n",
                                   false,
                                   0},
                    PlayerBlowCase{"DodgedAtNoChanceOnlyOnZero",
                                   0,
                                   0,
                                   0,
                                   {0},
                                   50,
                                   50,
                                   Said(texts::EnemyDodged) + "\n\n",
                                   false,
                                   0},
                    PlayerBlowCase{"LandsJustAboveZero",
                                   0,
                                   0,
                                   0,
                                   {1e-6f, Miss, Miss, 0},
                                   50,
                                   47,
                                   Blow(texts::YourBlow, "3", "0") + "\n\n",
                                   false,
                                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightTest, PiercingRuneServesOneBlowOnly) {
    Engage({.hp = 50, .armor = 12, .barrier = 2}, {.ad = 10, .md = 5}, 4);
    StartWithPlayerFirst();
    ActivateRune();
    Strike({Miss, Miss, Miss, FirstSound});
    EXPECT_EQ(fight.enyHP, 42);
    CreatureTurn();
    Seconds(1.0f);
    EXPECT_FALSE(runeButton->interactable);
    Strike({Miss, Miss, Miss, FirstSound});
    // Full armour and barrier count again: this blow takes 3 where the first took 8, so 42 becomes
    // 39.
    EXPECT_EQ(fight.enyHP, 39);
}

struct CreatureBlowCase {
    const char* name;
    friend void PrintTo(const CreatureBlowCase& c, std::ostream* os) { *os << c.name; }
    int rune;
    test::Side eny;
    test::Side wyn;
    std::vector<float> draws;  // dodge, critical, sound
    float hpAfter;
    std::string entry;
    bool runeSpent;
    std::string clip;
};

class CreatureBlowTest : public FightTest, public testing::WithParamInterface<CreatureBlowCase> {};

// With a rune the player starts and activates it, and the creature's answer to that tap is the
// blow under test. ActivateRune would not do: it plays a blow of its own, which would already
// spend the heal-once rune.
TEST_P(CreatureBlowTest, BlowAndTheRunesThatAnswerIt) {
    const CreatureBlowCase& c = GetParam();
    Engage(c.eny, c.wyn, c.rune);
    std::string before;
    if (c.rune != 0) {
        StartWithPlayerFirst();
        before = History();
        runeButton->Click();
    } else {
        StartWithCreatureFirst();
    }
    CreatureTurn(c.draws);

    EXPECT_FLOAT_EQ(player.HP, c.hpAfter);
    // Health is held twice, in the player and in the fight, and both must come out equal.
    EXPECT_FLOAT_EQ(fight.wynHP, c.hpAfter);
    EXPECT_EQ(History(), c.entry + before);
    EXPECT_EQ(fight.isRuneUsed, c.runeSpent);
    EXPECT_EQ(fight.SFXsource->clip, c.clip);
    EXPECT_EQ(fight.SFXsource->playRequests, 1);
    EXPECT_EQ(device.random.Pending(), 0u);
    Seconds(1.0f);
    EXPECT_TRUE(ButtonsOn());
}

// The player starts with 100. Life steal with ad 5 and md 5 gives 100 - 10 + 2 = 92, the 2 being a
// fifth of the 10. A critical blow takes 20 but still gives back 2, so 82. The heal-once rune
// returns twice the normal blow: 100 - 10 + 20 = 110, above the starting health, and 100 - 20 + 20
// = 100 for a critical one. It is spent by this, while life steal stays unspent. Armour 5 against
// ad 2 gives 0, not a gain of 3.
INSTANTIATE_TEST_SUITE_P(
    Blows, CreatureBlowTest,
    testing::Values(CreatureBlowCase{"Normal",
                                     0,
                                     {.ad = 2, .md = 1.5f},
                                     {},
                                     {Miss, Miss, 0},
                                     96.5f,
                                     Blow(texts::EnemyBlow, "1.5", "2") + "\n\n",
                                     false,
                                     "hit"},
                    CreatureBlowCase{"CriticalDoublesBothParts",
                                     0,
                                     {.ad = 2, .md = 1.5f, .crit = 100},
                                     {},
                                     {Miss, Miss, 0.6f},
                                     93,
                                     Blow(texts::EnemyCriticalBlow, "3", "4") + "\n\n",
                                     false,
                                     "hit2"},
                    CreatureBlowCase{"ArmourAndBarrierNeverHeal",
                                     0,
                                     {.ad = 2, .md = 1},
                                     {.armor = 5, .barrier = 5},
                                     {Miss, Miss, 0},
                                     100,
                                     Blow(texts::EnemyBlow, "0", "0") + "\n\n",
                                     false,
                                     "hit"},
                    CreatureBlowCase{"DodgedAtNoChanceOnlyOnZero",
                                     0,
                                     {.ad = 2},
                                     {},
                                     {0},
                                     100,
                                     Said(texts::YouDodge) + "\n\n",
                                     false,
                                     "dodge"},
                    CreatureBlowCase{"LifeStealRuneGivesBackAFifth",
                                     6,
                                     {.ad = 5, .md = 5},
                                     {},
                                     {Miss, Miss, 0},
                                     92,
                                     Blow(texts::EnemyBlow, "5", "5") + "\n\n",
                                     false,
                                     "hit"},
                    CreatureBlowCase{"LifeStealRuneCriticalGivesBackAFifthOfANormalBlow",
                                     6,
                                     {.ad = 5, .md = 5, .crit = 100},
                                     {},
                                     {Miss, Miss, 0},
                                     82,
                                     Blow(texts::EnemyCriticalBlow, "10", "10") + "\n\n",
                                     false,
                                     "hit"},
                    CreatureBlowCase{"LifeStealRuneDodgedGivesNothing",
                                     6,
                                     {.ad = 5, .md = 5},
                                     {.dodge = 100},
                                     {Miss},
                                     100,
                                     Said(texts::YouDodge) + "\n\n",
                                     false,
                                     "dodge"},
                    CreatureBlowCase{"HealOnceRuneGivesBackTwice",
                                     2,
                                     {.ad = 6, .md = 4},
                                     {},
                                     {Miss, Miss, 0},
                                     110,
                                     Blow(texts::EnemyBlow, "4", "6") + "\n\n",
                                     true,
                                     "hit"},
                    CreatureBlowCase{"HealOnceRuneCriticalLeavesHealthAsItWas",
                                     2,
                                     {.ad = 6, .md = 4, .crit = 100},
                                     {},
                                     {Miss, Miss, 0},
                                     100,
                                     Blow(texts::EnemyCriticalBlow, "8", "12") + "\n\n",
                                     true,
                                     "hit"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two waits are defeats: 10800 seconds, or half of that when the second chance was tried and
// lost. In both rescue outcomes the player is left with 20 health; a failed one means that the
// fight goes on.
enum class Outcome { LongWait, ShortWait, Rescued, RescueFailed };

struct DefeatCase {
    const char* name;
    friend void PrintTo(const DefeatCase& c, std::ostream* os) { *os << c.name; }
    int rune;
    bool activate;
    // Lets the creature strike harmlessly once before the lethal blow. The activated rune answers
    // only that first blow, so by the lethal one it is gone.
    bool spentBefore;
    std::vector<float> rescueDraws;
    Outcome outcome;
};

class DefeatTest : public FightTest, public testing::WithParamInterface<DefeatCase> {};

TEST_P(DefeatTest, LethalBlowAndTheSecondChanceRune) {
    const DefeatCase& c = GetParam();
    Engage({}, {.hp = 10}, c.rune);
    StartWithPlayerFirst();
    // By the end of these branches the player has used the turn, with the rune, a strike or both,
    // and the creature's blow is one second away.
    if (c.activate) runeButton->Click();
    if (c.spentBefore) {
        CreatureTurn();
        Seconds(1.0f);
        Strike({Miss, Miss, Miss, FirstSound});
    } else if (!c.activate) {
        Strike({Miss, Miss, Miss, FirstSound});
    }
    // Raised only now, so that a blow before it does no harm. 50 against a health of 10 is lethal.
    fight.enyAD = 50;
    device.random.Push({Miss, Miss, FirstSound});
    // The rescue draws queue behind the three of the blow. The first loses the chance when it is
    // below 0.5; the second decides the escape, which fails at exactly 1, as at a chance of 100 in
    // the escape tests.
    for (float draw : c.rescueDraws)
        device.random.Push(draw);
    Seconds(1.0f);
    EXPECT_EQ(device.random.Pending(), 0u);

    switch (c.outcome) {
        case Outcome::LongWait:
        case Outcome::ShortWait:
            EXPECT_DOUBLE_EQ(WaitLeft(), c.outcome == Outcome::ShortWait ? 5400 : 10800);
            EXPECT_TRUE(timers.DeadPanel->activeSelf());
            EXPECT_FALSE(fight.isInFight);
            // Unlike a victory or an escape, a defeat leaves the fight screen up and the player at
            // the fight place, though the bag is no longer limited.
            EXPECT_TRUE(fightUi.activeSelf());
            EXPECT_EQ(playerObject.position, FightPlace());
            EXPECT_FALSE(eq.isLimitedEq);
            break;
        case Outcome::Rescued:
            EXPECT_EQ(player.HP, 20);
            EXPECT_FALSE(timers.DeadPanel->activeSelf());
            EXPECT_FALSE(fight.isInFight);
            EXPECT_FALSE(fightUi.activeSelf());
            EXPECT_EQ(playerObject.position, WorldSpot);
            break;
        case Outcome::RescueFailed:
            EXPECT_EQ(player.HP, 20);
            EXPECT_TRUE(fight.isInFight);
            // The failed escape is written after the blow and so stands before it. The blow's
            // entry shows its full 50, though the player had just 10 to lose.
            EXPECT_TRUE(StartsWith(History(), Said(texts::EscapeFailed) + "\n\n" +
                                                  Blow(texts::EnemyBlow, "0", "50") + "\n\n"));
            break;
    }
    // Defeat and rescue end the fight and clear both flags; after the failed rescue the rune is
    // still active.
    EXPECT_EQ(fight.isRuneActive, c.outcome == Outcome::RescueFailed);
    EXPECT_FALSE(fight.isRuneUsed);
}

INSTANTIATE_TEST_SUITE_P(
    Defeats, DefeatTest,
    testing::Values(
        DefeatCase{"NoRune", 0, false, false, {}, Outcome::LongWait},
        DefeatCase{"SecondChanceNotActivated", 5, false, false, {}, Outcome::LongWait},
        DefeatCase{"SecondChanceLost", 5, true, false, {0.49f}, Outcome::ShortWait},
        DefeatCase{"SecondChanceRescues", 5, true, false, {0.5f, 0.999f}, Outcome::Rescued},
        DefeatCase{
            "SecondChanceRescueFailsOnlyOnOne", 5, true, false, {0.5f, 1}, Outcome::RescueFailed},
        DefeatCase{"SecondChanceSpentByAnEarlierBlow", 5, true, true, {}, Outcome::LongWait},
        DefeatCase{"OtherRuneNoSecondChance", 6, true, false, {}, Outcome::LongWait}),
    [](const auto& info) { return std::string(info.param.name); });

// The blow of 5 - 2 = 3 meets a health of 3 and would win. The player's empty health takes
// precedence, so it counts as a defeat, with the full wait and no rewards.
TEST_F(FightTest, PlayerWithoutHealthLosesEvenWithTheKillingBlow) {
    Engage({.hp = 3, .barrier = 2}, {.md = 5});
    StartWithPlayerFirst();
    player.HP = 0;
    Strike({Miss, Miss, Miss, FirstSound});
    EXPECT_EQ(fight.enyHP, 0);
    EXPECT_DOUBLE_EQ(WaitLeft(), 10800);
    EXPECT_FALSE(fight.rewards->activeSelf());
}

TEST_F(FightTest, BlowToExactlyNoHealthWinsReturnsThePlayerAndPays) {
    // With the lowest and highest reward equal, the draws for it cannot change the amount. They
    // are the last two zeros of the strike below.
    creature.xpRewardMin = creature.xpRewardMax = 8;
    creature.coinRewardMin = creature.coinRewardMax = 2;
    Engage({.hp = 3, .barrier = 2}, {.md = 5}, 2);
    StartWithPlayerFirst();
    ActivateRune();
    fight.rewardList->text = "old";
    Strike({Miss, Miss, Miss, FirstSound, 0, 0});

    EXPECT_EQ(fight.enyHP, 0);
    EXPECT_FALSE(fight.isInFight);
    // The rune was spent in this fight; victory clears both flags, so the next fight can offer it.
    EXPECT_FALSE(fight.isRuneActive);
    EXPECT_FALSE(fight.isRuneUsed);
    EXPECT_FALSE(eq.isLimitedEq);
    EXPECT_TRUE(fight.rewards->activeSelf());
    EXPECT_FALSE(fightUi.activeSelf());
    EXPECT_EQ(playerObject.position, WorldSpot);
    EXPECT_EQ(fight.rewardList->text,
              "1. " + Said(texts::Experience) + "8\n2. " + Said(texts::Coins) + "2");
    EXPECT_EQ(player.currentXP, 8);
    EXPECT_EQ(player.coins, 2);
    Seconds(0.01f);
    EXPECT_FALSE(CreatureExists());

    // The next fight offers the rune again.
    SceneObject& next = scene.Create("next");
    next.Add<enymieStats>();
    Engage({.hp = 10}, {}, 2);
    fight.enymieKilled = &next;
    StartWithPlayerFirst();
    EXPECT_FALSE(fight.isRuneActive);
    EXPECT_TRUE(runeButton->interactable);
}

TEST_F(FightTest, FightLabelsWriteNumbersWithThePlatformSeparator) {
    device.system.decimalSeparator = ',';
    creature.xpRewardMin = creature.xpRewardMax = 12.5f;
    creature.coinRewardMin = creature.coinRewardMax = 0.25f;
    Engage({.hp = 2.5f, .md = 1.5f, .armor = 2.5f}, {.ad = 5});
    StartWithCreatureFirst();
    EXPECT_EQ(fight.enyHPText->text, "HP: 2,5");
    EXPECT_EQ(fight.enyArmorText->text, "Armor: 2,5");

    CreatureTurn();
    Seconds(1.0f);
    // 5 less armour 2.5 takes exactly the creature's 2.5 health, so this one blow gives both a
    // history entry and a reward list in which to check the comma.
    Strike({Miss, Miss, Miss, FirstSound, 0, 0});
    EXPECT_EQ(History(), Blow(texts::YourBlow, "0", "2,5") + "\n\n" +
                             Blow(texts::EnemyBlow, "1,5", "0") + "\n\n");
    EXPECT_EQ(fight.rewardList->text,
              "1. " + Said(texts::Experience) + "12,5\n2. " + Said(texts::Coins) + "0,25");
}

enum class Ending { Win, Flee, Lose };

void PrintTo(Ending ending, std::ostream* os) {
    *os << (ending == Ending::Win ? "Win" : ending == Ending::Flee ? "Flee" : "Lose");
}

class TeleportRuneTest : public FightTest, public testing::WithParamInterface<Ending> {};

// Rune 1 opens a choice of land instead of acting at once. The choice is first stored in
// placeToTp; the journey happens if the fight is then won, while an escape or a defeat leaves the
// player in the old land.
TEST_P(TeleportRuneTest, ChosenLandReachedOnlyByVictory) {
    creature.xpRewardMin = creature.xpRewardMax = 8;
    Engage({.hp = 3, .barrier = 2}, {.md = 5}, 1);
    fight.wynEscape = 50;
    StartWithPlayerFirst();
    runeButton->Click();
    EXPECT_TRUE(fight.TeleportPanel->activeSelf());
    // Two seconds would be enough for the creature's blow and the player's next turn; the buttons
    // stay off because the fight waits for the choice.
    Seconds(2.0f);
    EXPECT_FALSE(AnyButtonOn());

    landChoice->value = 3;
    fight.Teleport(landChoice);
    EXPECT_FALSE(fight.TeleportPanel->activeSelf());
    EXPECT_EQ(fight.placeToTp, 3);
    if (GetParam() == Ending::Lose) fight.enyAD = 500;
    // Making the choice ends the player's turn, as activating another rune does. With ad 500 this
    // blow is the defeat, so the checks of the next turn are left out for that ending.
    CreatureTurn();
    if (GetParam() != Ending::Lose) {
        Seconds(1.0f);
        EXPECT_TRUE(ButtonsOn());
        EXPECT_FALSE(runeButton->interactable);
    }
    switch (GetParam()) {
        case Ending::Win:
            Strike({Miss, Miss, Miss, FirstSound, 0, 0});
            EXPECT_EQ(timers.CurrentWorld, 3);
            EXPECT_TRUE(timers.TravelPanels[3]->activeSelf());
            EXPECT_EQ(playerObject.position, landSpots[3]->position);
            EXPECT_EQ(player.currentXP, 8);
            EXPECT_TRUE(fight.rewards->activeSelf());
            break;
        case Ending::Flee:
            device.random.Push(0.0f);
            escapeButton->Click();
            EXPECT_EQ(timers.CurrentWorld, 0);
            EXPECT_EQ(playerObject.position, WorldSpot);
            break;
        case Ending::Lose:
            EXPECT_EQ(timers.CurrentWorld, 0);
            EXPECT_EQ(playerObject.position, FightPlace());
            break;
    }
    EXPECT_FALSE(fight.isInFight);
    EXPECT_FALSE(fight.isRuneActive);
}

INSTANTIATE_TEST_SUITE_P(Endings, TeleportRuneTest,
                         testing::Values(Ending::Win, Ending::Flee, Ending::Lose));

struct InstantVictoryCase {
    const char* name;
    friend void PrintTo(const InstantVictoryCase& c, std::ostream* os) { *os << c.name; }
    int rune;
    bool activate;
    int enyId;
    bool earlierBlow;
    float extraDraw;
    bool wins;
    bool spent;
};

class InstantVictoryTest : public FightTest,
                           public testing::WithParamInterface<InstantVictoryCase> {};

// Rune 3 wins when the extra draw is below 0.1: 0.09 does, 0.1 does not. It is tried on one blow
// that lands and is then spent, and against kBossId it fails even at 0.
TEST_P(InstantVictoryTest, RuneThreeWinsOutrightOnALowExtraDraw) {
    const InstantVictoryCase& c = GetParam();
    Engage({.hp = 1000}, {.md = 5}, c.rune);
    fight.EnyId = c.enyId;
    StartWithPlayerFirst();
    if (c.activate) ActivateRune();
    if (c.earlierBlow) {
        Strike({Miss, 0.5f, Miss, FirstSound});
        CreatureTurn();
        Seconds(1.0f);
    }
    const float healthBefore = fight.enyHP;
    // The two trailing zeros serve the rewards on a win; otherwise they stay in the queue, and no
    // later blow of this test takes them.
    Strike({Miss, c.extraDraw, Miss, FirstSound, 0, 0});

    EXPECT_EQ(fight.isInFight, !c.wins);
    EXPECT_EQ(fight.rewards->activeSelf(), c.wins);
    // An outright win leaves the creature's health untouched. Otherwise the blow takes its usual
    // 5, from 1000 or from the 995 that an earlier blow left.
    EXPECT_EQ(fight.enyHP, c.wins ? healthBefore : healthBefore - 5);
    EXPECT_EQ(fight.isRuneUsed, c.spent);
    Seconds(0.01f);
    EXPECT_EQ(CreatureExists(), !c.wins);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, InstantVictoryTest,
    testing::Values(InstantVictoryCase{"BelowTheChance", 3, true, 1, false, 0.09f, true, false},
                    InstantVictoryCase{"AtTheChance", 3, true, 1, false, 0.1f, false, true},
                    InstantVictoryCase{"NeverAgainstTheBoss", 3, true, kBossId, false, 0, false,
                                       true},
                    InstantVictoryCase{"NotActivated", 3, false, 1, false, 0, false, false},
                    InstantVictoryCase{"SpentByAnEarlierBlow", 3, true, 1, true, 0, false, true},
                    InstantVictoryCase{"OtherRune", 6, true, 1, false, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RuneIdCase {
    int rune;
    bool offered;
    friend void PrintTo(const RuneIdCase& c, std::ostream* os) { *os << "rune " << c.rune; }
};

class RuneIdTest : public FightTest, public testing::WithParamInterface<RuneIdCase> {};

TEST_P(RuneIdTest, OnlyRunesOneToSixAreOfferedAndTheFightGoesOnWithoutOne) {
    const RuneIdCase& c = GetParam();
    Engage({.hp = 50}, {.ad = 1}, c.rune);
    // The first pass checks the turn after the start, the second a turn after a full round, so the
    // offer is shown not to depend on the opening. One blow of 1 leaves the creature alive at 49.
    for (int turn = 0; turn < 2; ++turn) {
        if (turn == 0) {
            StartWithPlayerFirst();
        } else {
            Strike({Miss, Miss, Miss, FirstSound});
            CreatureTurn();
            Seconds(1.0f);
        }
        EXPECT_TRUE(ButtonsOn());
        EXPECT_EQ(runeButton->interactable, c.offered);
        Seconds(0.5f);
        EXPECT_EQ(runeButton->interactable, c.offered);
    }
    // A tap on a button that is not interactable does nothing, so the player's turn goes on. An
    // offered rune takes the buttons away; rune 1 does so by waiting for a land and is not active
    // yet.
    runeButton->Click();
    EXPECT_EQ(ButtonsOn(), !c.offered);
    EXPECT_EQ(fight.isRuneActive, c.offered && c.rune != 1);
}

INSTANTIATE_TEST_SUITE_P(Ids, RuneIdTest,
                         testing::Values(RuneIdCase{0, false}, RuneIdCase{7, false},
                                         RuneIdCase{12, false}, RuneIdCase{-1, false},
                                         RuneIdCase{1, true}, RuneIdCase{2, true},
                                         RuneIdCase{6, true}));

struct EscapeCase {
    float chance;
    float draw;
    bool succeeds;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) {
        *os << "chance " << c.chance << " draw " << c.draw;
    }
};

class EscapeTest : public FightTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, FleeingBelowTheChanceOrTakingTheCreaturesBlow) {
    const EscapeCase& c = GetParam();
    Engage({.hp = 50, .ad = 1}, {}, 2);
    fight.wynEscape = c.chance;
    StartWithPlayerFirst();
    // Spends the heal-once rune: the blow of 1 gives back 2, so health goes from 100 to 101. After
    // a failed escape the creature's blow then costs a plain 1.
    ActivateRune();
    const std::string before = History();
    device.random.Push(c.draw);
    escapeButton->Click();
    EXPECT_FALSE(AnyButtonOn());

    if (c.succeeds) {
        EXPECT_FALSE(fight.isInFight);
        EXPECT_FALSE(fightUi.activeSelf());
        EXPECT_FALSE(fight.rewards->activeSelf());
        EXPECT_EQ(playerObject.position, WorldSpot);
        EXPECT_FALSE(eq.isLimitedEq);
        EXPECT_FALSE(fight.isRuneActive);
        EXPECT_FALSE(fight.isRuneUsed);
        // A frame passes first, so that a removal still to come would show: fleeing leaves the
        // creature in the scene.
        Seconds(0.01f);
        EXPECT_TRUE(CreatureExists());

        // The creature can be fought again, and the rune is offered again.
        Engage({.hp = 50}, {}, 2);
        StartWithPlayerFirst();
        EXPECT_TRUE(runeButton->interactable);
        EXPECT_TRUE(eq.isLimitedEq);
    } else {
        EXPECT_EQ(History(), Said(texts::EscapeFailed) + "\n\n" + before);
        EXPECT_TRUE(fight.isInFight);
        const float health = player.HP;
        CreatureTurn();
        EXPECT_EQ(player.HP, health - 1);
        EXPECT_TRUE(StartsWith(
            History(), Blow(texts::EnemyBlow, "0", "1") + "\n\n" + Said(texts::EscapeFailed)));
    }
}

// Here the draw must be strictly below the chance: 0.49 flees at 50 and 0.5 does not, and 1 fails
// even at 100. Dodge and critical also accept equality.
INSTANTIATE_TEST_SUITE_P(Chances, EscapeTest,
                         testing::Values(EscapeCase{0, 0, false}, EscapeCase{100, 0.999f, true},
                                         EscapeCase{100, 1, false}, EscapeCase{50, 0.49f, true},
                                         EscapeCase{50, 0.5f, false}));

}  // namespace
}  // namespace brivell
