/*
 * Checks gaining, showing, moving, using and throwing away items. What is held lives in the
 * strings of eqIds, each "place|id" or empty, and UpdateItems draws the slot images from them.
 * AddItem finds a free place from those images, so a test that writes the strings itself must call
 * UpdateItems before gaining anything. ShowDetails selects a place, and MoveItem, TrashItem and
 * UseItem then act on that selection. Places below kWornPlaces are equipment and the rest are the
 * bag.
 */
#include "items/EqSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ItemsFixture.h"

namespace brivell {
namespace {

using test::GiveAllStatistics;
using test::ItemsFixture;

class EqSystemTest : public ItemsFixture {};

// Gaining: the lowest free bag place, found from the slot images, into the first free string.
struct GainCase {
    const char* name;
    std::vector<int> freeBagPlaces;  // empty: the whole bag is free
    int expectedPlace;
    // GoogleTest finds this by argument lookup and prints the name of a failing case instead of
    // the raw bytes of the struct.
    friend void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring that base a second time.
class ItemGainTest : public ItemsFixture, public testing::WithParamInterface<GainCase> {};

TEST_P(ItemGainTest, GoesToTheLowestFreeBagPlace) {
    const GainCase& c = GetParam();
    // An empty list has to skip FillBag, which with no gaps given would take the whole bag.
    if (!c.freeBagPlaces.empty()) FillBag(c.freeBagPlaces);
    Prototype(5);
    eq.AddItem(5);

    EXPECT_EQ(IdAt(c.expectedPlace), "5");
    EXPECT_EQ(eq.eqItems[c.expectedPlace]->sprite, Icon(5));
    EXPECT_EQ(mapSize.knownItems[5], 1);
    EXPECT_FALSE(eq.itemDropped->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Places, ItemGainTest,
    testing::Values(GainCase{"EmptyBag", {}, kWornPlaces}, GainCase{"TwoGaps", {9, 20}, 9},
                    GainCase{"OnlyTheLast", {kInventoryPlaces - 1}, kInventoryPlaces - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EqSystemTest, GainTakesTheFirstFreeStringWhateverItsPosition) {
    // Strings 0 and 2 take the places 7 and 8, so the lowest free place is 9 while the first free
    // string is 1. The new entry joins the two.
    eq.eqIds[0] = "7|1";
    eq.eqIds[2] = "8|1";
    eq.UpdateItems();
    Prototype(5);
    eq.AddItem(5);
    EXPECT_EQ(eq.eqIds[1], "9|5");
}

// The counter that the herbs of these tests raise, as their content would name it.
constexpr int HerbCounter = 5;

TEST_F(EqSystemTest, GainIntoAFullBagLosesTheItemButMarksItKnown) {
    itemParameters& herb = Prototype(5);
    herb.isGivingProgress = true;
    herb.ProgressId = HerbCounter;
    FillBag();
    // A copy, so that the comparison below shows that no string was changed by the failed gain.
    const std::vector<std::string> before = eq.eqIds;

    eq.AddItem(5);

    EXPECT_TRUE(eq.itemDropped->activeSelf());
    EXPECT_EQ(eq.eqIds, before);
    // A lost item adds no progress, although it becomes known.
    EXPECT_EQ(missions.progress[HerbCounter], 0);
    EXPECT_EQ(mapSize.knownItems[5], 1);
}

TEST_F(EqSystemTest, ItemsThatGiveProgressCountWhenGainedAndWhenHeld) {
    itemParameters& herb = Prototype(5);
    herb.isGivingProgress = true;
    herb.ProgressId = HerbCounter;
    itemParameters& ring = Prototype(6, true, 5);
    ring.isGivingProgress = true;
    ring.ProgressId = HerbCounter;
    Prototype(7).ProgressId = HerbCounter;  // gives no progress

    // Three herbs count 3. Item 7 names the same counter but has its flag off, so it adds nothing.
    for (int i = 0; i < 3; ++i)
        eq.AddItem(5);
    eq.AddItem(7);
    EXPECT_EQ(missions.progress[HerbCounter], 3);

    // A mission start zeroes the counters, then counts what is held, worn or carried.
    missions.progress[HerbCounter] = 0;
    // The ring is placed on equipment place 5 directly, without being gained. MissionChecker then
    // finds three carried herbs and one worn ring, which makes 4.
    Hold(5, 6);
    eq.MissionChecker();
    EXPECT_EQ(missions.progress[HerbCounter], 4);
}

TEST_F(EqSystemTest, TheBagIsFullOnlyWhenEveryBagPlaceIsTaken) {
    // Leaves place 30 as the only gap, which is enough for the bag not to be full.
    FillBag({30});
    EXPECT_FALSE(eq.IsEqFull());
    Hold(30, FillerId);
    EXPECT_TRUE(eq.IsEqFull());  // all seven equipment places are still free
}

TEST_F(EqSystemTest, RedrawShowsWornPlacesItemsAndRarityStars) {
    const int rarities[] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        Prototype(10 + i).RareId = rarities[i];
        Hold(7 + i, 10 + i);
    }
    Prototype(20, true, 2);
    Hold(2, 20);
    Hold(15, 99);  // no prototype

    // Places 7 to 14 hold the rarities 0 to 7 in turn. Rarity 6 is the last with a colour of its
    // own, and 7 falls back to the common one.
    const Color expectedStars[] = {eq.commonColor, eq.FineColor,      eq.RareColor,
                                   eq.EpicColor,   eq.LegendaryColor, eq.UltimateColor,
                                   eq.MythicColor, eq.commonColor};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(eq.eqItems[7 + i]->sprite, Icon(10 + i));
        EXPECT_EQ(eq.rareStarObject[7 + i]->color, expectedStars[i]) << "RareId " << i;
    }
    EXPECT_EQ(eq.equiped[2]->sprite, Icon(20));
    EXPECT_EQ(eq.equiped[2]->color, (Color{1, 1, 1, 1}));
    // A free equipment place shows its own empty picture at half opacity, where a worn item is
    // fully opaque.
    EXPECT_EQ(eq.equiped[3]->sprite, eq.equipedEmpty[3]);
    EXPECT_EQ(eq.equiped[3]->color, (Color{1, 1, 1, 0.5f}));
    // An id without a prototype is drawn like a free place, with the common star.
    EXPECT_EQ(eq.eqItems[15]->sprite, eq.emptyImg);
    EXPECT_EQ(eq.rareStarObject[15]->color, eq.commonColor);

    // A place given up shows its empty look again.
    eq.eqIds.assign(EqSystem::PlaceCount, "");
    eq.UpdateItems();
    EXPECT_EQ(eq.eqItems[7]->sprite, eq.emptyImg);
    // Place 8 is the telling one, as its item had rarity 1 and another star colour; the star of
    // place 7 was common from the start.
    EXPECT_EQ(eq.rareStarObject[8]->color, eq.commonColor);
    EXPECT_EQ(eq.equiped[2]->sprite, eq.equipedEmpty[2]);
}

// Moving: the first press enters moving mode, the next tap chooses the target.
struct MoveCase {
    const char* name;
    int target;
    // Ids expected at these places after the tap, with an empty string for a free place.
    std::string at12, at15, at30, at3;
    bool stillMoving;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class ItemMoveTest : public ItemsFixture, public testing::WithParamInterface<MoveCase> {};

TEST_P(ItemMoveTest, TapAfterTheMoveButton) {
    const MoveCase& c = GetParam();
    Prototype(5);
    Prototype(6);
    Prototype(7, true, 3);
    Hold(12, 5);
    Hold(15, 6);
    Hold(3, 7);

    eq.ShowDetails(12);
    // This press only enters moving mode. The item to move is the one selected at 12, not the 0
    // passed here.
    eq.MoveItem(0);
    EXPECT_TRUE(eq.isMoving);
    EXPECT_TRUE(eq.WhileMovingPanel->activeSelf());
    EXPECT_FALSE(eq.details->activeSelf());

    // While moving, the same call that opens details takes its place as the target instead.
    eq.ShowDetails(c.target);

    EXPECT_EQ(IdAt(12), c.at12);
    EXPECT_EQ(IdAt(15), c.at15);
    EXPECT_EQ(IdAt(30), c.at30);
    EXPECT_EQ(IdAt(3), c.at3);
    EXPECT_EQ(eq.isMoving, c.stillMoving);
    EXPECT_EQ(eq.WhileMovingPanel->activeSelf(), c.stillMoving);
    EXPECT_EQ(eq.eqItems[12]->sprite, c.at12.empty() ? eq.emptyImg : "icon" + c.at12);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ItemMoveTest,
    testing::Values(MoveCase{"OntoATakenPlaceSwaps", 15, "6", "5", "", "7", false},
                    MoveCase{"OntoAFreePlaceMoves", 30, "", "6", "5", "7", false},
                    MoveCase{"OntoItsOwnPlaceStays", 12, "5", "6", "", "7", false},
                    // Equipment places are no targets: the tap changes nothing.
                    MoveCase{"OntoAWornPlaceDoesNothing", 3, "5", "6", "", "7", true},
                    MoveCase{"OntoAFreeEquipmentPlaceDoesNothing", 0, "5", "6", "", "7", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EqSystemTest, MovingModeEndsByCancelOrStaysWithoutASelectedItem) {
    Prototype(5);
    Hold(12, 5);
    eq.MoveItem(0);  // nothing selected yet
    // With nothing selected there is no item to move, so the second press leaves both the mode and
    // the bag as they are.
    eq.MoveItem(20);
    EXPECT_TRUE(eq.isMoving);
    EXPECT_EQ(IdAt(12), "5");

    eq.CancelMove();
    EXPECT_FALSE(eq.isMoving);
    EXPECT_FALSE(eq.WhileMovingPanel->activeSelf());
    eq.ShowDetails(12);  // a tap shows details again
    EXPECT_TRUE(eq.details->activeSelf());
    EXPECT_EQ(IdAt(12), "5");
}

// Throwing away pays the sale value: 0.3 of both health values, 5 for each point of a chance,
// 1 for everything else, summed in single precision.
struct TrashCase {
    const char* name;
    float add_total_HP, add_HP, add_ad, add_dodge, add_escameChance, CritChanse;
    int add_charyzma;
    float coinsBefore;
    float coinsAfter;
    friend void PrintTo(const TrashCase& c, std::ostream* os) { *os << c.name; }
};

class ItemTrashTest : public ItemsFixture, public testing::WithParamInterface<TrashCase> {};

TEST_P(ItemTrashTest, PaysTheSaleValueOfACarriedItem) {
    const TrashCase& c = GetParam();
    itemParameters& item = Prototype(5);
    item.add_total_HP = c.add_total_HP;
    item.add_HP = c.add_HP;
    item.add_ad = c.add_ad;
    item.add_dodge = c.add_dodge;
    item.add_escameChance = c.add_escameChance;
    item.CritChanse = c.CritChanse;
    item.add_charyzma = c.add_charyzma;
    // Gives the player statistics to lose, as throwing away an item that was only carried must
    // leave them alone.
    GivePlayerStatistics();
    player.coins = c.coinsBefore;
    const std::vector<float> before = Statistics();
    Hold(20, 5);

    eq.ShowDetails(20);
    eq.TrashItem();

    // Compared exactly, so the order and precision of the sum matter, not just its value to a few
    // decimals.
    EXPECT_EQ(player.coins, c.coinsAfter);
    EXPECT_EQ(Statistics(), before);
    EXPECT_EQ(EntryCount(), 0);
    EXPECT_EQ(eq.eqItems[20]->sprite, eq.emptyImg);
}

// HealthAndDodge is 0.3 x 10 + 5 x 2 = 13. EveryFactor is 3 + 3 + 1 + 5 + 5 + 5 + 2 = 24 on top of
// 100. A value of -8 turns 5 coins into -3, as the total is not held at zero.
INSTANTIATE_TEST_SUITE_P(
    Values, ItemTrashTest,
    testing::Values(TrashCase{"HealthAndDodge", 0, 10, 0, 2, 0, 0, 0, 0, 13},
                    TrashCase{"EveryFactor", 10, 10, 1, 1, 1, 1, 2, 100, 124},
                    // 0.3f x 1 + 0.3f x 1 + 0.1f in floats is 0.70000005, not 0.7.
                    TrashCase{"SinglePrecision", 1, 1, 0.1f, 0, 0, 0, 0, 0, 0.70000005f},
                    TrashCase{"NegativeTakesCoins", 0, 0, -8, 0, 0, 0, 0, 5, -3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EqSystemTest, ThrowingAWornItemAwayTakesBackEverythingItGave) {
    itemParameters& amulet = Prototype(30, true, 6);
    GiveAllStatistics(amulet);
    amulet.xpBoostPercent = 10;
    GivePlayerStatistics();
    const std::vector<float> before = Statistics();
    Hold(8, 30);
    Use(8);  // put on: statistics, rune and a permanent boost
    // These stop the test if the amulet was not put on, since the checks after them would then
    // prove nothing.
    ASSERT_EQ(IdAt(6), "30");
    ASSERT_EQ(player.activeRune, 4);
    ASSERT_EQ(player.xpBoost, 10);

    // The amulet moved from 8 to 6 when it was put on, so it has to be selected at its new place.
    eq.ShowDetails(6);
    eq.TrashItem();

    EXPECT_EQ(Statistics(), before);
    EXPECT_EQ(player.coins, amulet.SaleValue());
    EXPECT_EQ(EntryCount(), 0);
    EXPECT_EQ(eq.equiped[6]->sprite, eq.equipedEmpty[6]);
}

TEST_F(EqSystemTest, NothingSelectedMeansNothingIsThrownAwayOrUsed) {
    // The 10 health makes a mistaken action visible: a sale would pay 3 coins.
    Prototype(5).add_HP = 10;
    Hold(7, 5);
    eq.TrashItem();
    eq.UseItem();
    EXPECT_EQ(IdAt(7), "5");
    EXPECT_EQ(player.coins, 0);
    EXPECT_EQ(player.HP, 0);
}

}  // namespace
}  // namespace brivell
