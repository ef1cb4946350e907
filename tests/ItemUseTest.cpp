/*
 * Follows an item from its details panel to its use. ShowDetails writes the panel's text, sets its
 * buttons and remembers the place in positionDetail; the use button then acts on that remembered
 * place. The tests set up item prototypes, put items into numbered places with Hold, and compare
 * the entries, pictures and player statistics afterwards. Place 2 is where the wearable items go
 * when worn, and the places from 7 up that the tests fill are in the bag. An item must be given
 * its properties before it is shown or used, since both read them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items/EqSystem.h"
#include "items/ItemDetailText.h"
#include "support/ItemsFixture.h"

namespace brivell {
namespace {

using test::GiveAllStatistics;
using test::ItemsFixture;

class ItemUseTest : public ItemsFixture {};

// Texts in the test world read "p<text id>=" in Polish, "t<text id>=" in English.
std::string Polish(int textId) {
    return "p" + NumberText(textId) + "=";
}
std::string English(int textId) {
    return "t" + NumberText(textId) + "=";
}

// The details text: a numbered row for each statistic the item changes, the boost row, the
// comment.
struct RowsCase {
    // One item to describe. The setUp function changes the prototype before it is shown, and
    // expected is the whole text, line breaks included.
    const char* name;
    void (*setUp)(itemParameters&);
    int language;
    char decimalSeparator;
    std::string expected;
    // GoogleTest finds this function by the argument's type and prints the case's name in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }
};

class ItemDetailRowsTest : public ItemsFixture, public testing::WithParamInterface<RowsCase> {};

TEST_P(ItemDetailRowsTest, BuildsTheNumberedRows) {
    const RowsCase& c = GetParam();
    itemParameters& item = Prototype(5);
    // The comments are indexed by language like the names: 0 is Polish, 1 is English.
    item.commentStr = {"po polsku", "in English"};
    c.setUp(item);
    // The language is set both in the preferences and in settings, so the two cannot disagree
    // during the test.
    device.prefs.SetInt("language", c.language);
    settings.languageId = c.language;
    device.system.decimalSeparator = c.decimalSeparator;
    Hold(9, 5);

    eq.ShowDetails(9);

    EXPECT_EQ(eq.detailItem->text, c.expected);
    EXPECT_EQ(eq.detailItemName->text, item.Name[c.language]);
    EXPECT_EQ(eq.detailImage->sprite, Icon(5));
    EXPECT_TRUE(eq.details->activeSelf());
    // The shop builds its panel with the same function.
    EXPECT_EQ(ItemDetailText(item, texts, c.language), eq.detailItem->text);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemDetailRowsTest,
    testing::Values(
        RowsCase{"ThreeRows",
                 [](itemParameters& i) {
                     // Only the statistics that are set get a row, and the numbers run on without
                     // gaps: health, attack damage and charisma become 1, 2 and 3.
                     i.add_HP = 20;
                     i.add_ad = 1.5f;
                     i.add_charyzma = 2;
                 },
                 0, '.',
                 "1. " + Polish(texts::Health) + "20\n2. " + Polish(texts::AttackDamage) +
                     "1.5\n3. " + Polish(texts::Charisma) + "2\n"},
        RowsCase{"BoostRowFollowsWithoutRaisingTheNumber",
                 [](itemParameters& i) {
                     i.add_HP = 20;
                     i.add_ad = 1.5f;
                     i.add_charyzma = 2;
                     // The boost row takes the next number, 4 after three statistics. Unlike the
                     // statistic rows it ends without a line break.
                     i.xpBoostPercent = 10;
                     i.xpBoostTimeInSec = 600;
                 },
                 0, '.',
                 "1. " + Polish(texts::Health) + "20\n2. " + Polish(texts::AttackDamage) +
                     "1.5\n3. " + Polish(texts::Charisma) + "2\n4. " +
                     Polish(texts::ExperienceBoost) + "10" + Polish(texts::BoostFor) + "600s"},
        RowsCase{"EveryRowInItsOrder",
                 [](itemParameters& i) {
                     GiveAllStatistics(i);
                     // A negative value must still get its row, so a row depends on the value not
                     // being zero rather than on its being above zero.
                     i.add_HP = -1.5f;
                 },
                 0, '.',
                 "1. " + Polish(texts::Health) + "-1.5\n2. " + Polish(texts::MaxHealth) +
                     "2.25\n3. " + Polish(texts::Energy) + "3.5\n4. " + Polish(texts::MaxEnergy) +
                     "4.75\n5. " + Polish(texts::AttackDamage) + "5.5\n6. " +
                     Polish(texts::MagicDamage) + "6.25\n7. " + Polish(texts::Armour) + "7.5\n8. " +
                     Polish(texts::MagicBarrier) + "8.75\n9. " + Polish(texts::Speed) +
                     "0.5\n10. " + Polish(texts::Dodge) + "1.25\n11. " + Polish(texts::Charisma) +
                     "3\n12. " + Polish(texts::EscapeChance) + "2.5\n13. " +
                     Polish(texts::CriticalChance) + "1.75\n"},
        RowsCase{"CommentInItalicGreyAfterTheRows",
                 [](itemParameters& i) {
                     i.add_md = 3;
                     i.xpBoostPercent = 2.5f;
                     // The boost time is left unset, and the row still appears, with "0s". The
                     // comment follows directly after it, with no line break and no number.
                     i.isCommented = true;
                 },
                 1, '.',
                 "1. " + English(texts::MagicDamage) + "3\n2. " + English(texts::ExperienceBoost) +
                     "2.5" + English(texts::BoostFor) +
                     "0s<i><color=#d4d4d4>in English</color></i>"},
        RowsCase{"NoStatisticsOnlyTheComment", [](itemParameters& i) { i.isCommented = true; }, 0,
                 '.', "<i><color=#d4d4d4>po polsku</color></i>"},
        RowsCase{"NoStatisticsNoText", [](itemParameters&) {}, 0, '.', ""},
        RowsCase{"TheSystemDecimalSeparator",
                 [](itemParameters& i) {
                     // The system's separator must reach both the statistic row and the boost row,
                     // as 0,25 and 1,5.
                     i.add_speed = 0.25f;
                     i.xpBoostPercent = 1.5f;
                     i.xpBoostTimeInSec = 60;
                 },
                 0, ',',
                 "1. " + Polish(texts::Speed) + "0,25\n2. " + Polish(texts::ExperienceBoost) +
                     "1,5" + Polish(texts::BoostFor) + "60s"}),
    [](const auto& info) { return std::string(info.param.name); });

// The buttons of the details panel follow the item and the fight.
struct ButtonsCase {
    // One state of the item and the fight, with the buttons and the label it should give. A worn
    // item is shown from place 2, a carried one from place 9.
    const char* name;
    int id;
    bool worn;
    bool limited;
    bool inFight;
    bool moveEnabled;
    bool useEnabled;
    bool limitedEnabled;
    std::string useLabel;
    friend void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }
};

class ItemDetailButtonsTest : public ItemsFixture,
                              public testing::WithParamInterface<ButtonsCase> {};

TEST_P(ItemDetailButtonsTest, FollowTheItem) {
    const ButtonsCase& c = GetParam();
    Prototype(c.id, true, 2).isLimited = c.limited;
    Hold(c.worn ? 2 : 9, c.id);
    eq.isLimitedEq = c.inFight;
    // The buttons start from a known state, the limited ones from the opposite of what is
    // expected, so a ShowDetails that left those alone would fail.
    useButton->interactable = false;
    for (Button* b : limitedButtons)
        b->interactable = !c.limitedEnabled;

    eq.ShowDetails(c.worn ? 2 : 9);

    EXPECT_EQ(moveButton->interactable, c.moveEnabled);
    EXPECT_EQ(useButton->interactable, c.useEnabled);
    for (Button* b : limitedButtons)
        EXPECT_EQ(b->interactable, c.limitedEnabled);
    EXPECT_EQ(eq.useBtnText->text, c.useLabel);
    EXPECT_EQ(eq.positionDetail, c.worn ? "2" : "9");
}

// The cases separate the rules. Wearing an item only blocks moving it and changes the label; a
// limited item loses its use and limited buttons only while a fight is on; the quest letter loses
// just its use button.
INSTANTIATE_TEST_SUITE_P(Items, ItemDetailButtonsTest,
                         testing::Values(ButtonsCase{"Carried", 5, false, false, false, true, true,
                                                     true, Polish(texts::Use)},
                                         ButtonsCase{"Worn", 5, true, false, false, false, true,
                                                     true, Polish(texts::TakeOff)},
                                         ButtonsCase{"LimitedInAFight", 5, false, true, true, true,
                                                     false, false, Polish(texts::Use)},
                                         ButtonsCase{"LimitedAfterTheFight", 5, false, true, false,
                                                     true, true, true, Polish(texts::Use)},
                                         ButtonsCase{"UnlimitedInAFight", 5, false, false, true,
                                                     true, true, true, Polish(texts::Use)},
                                         ButtonsCase{"QuestItemCannotBeUsed", items::QuestLetter,
                                                     false, false, false, true, false, true,
                                                     Polish(texts::Use)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Place 10 is empty, so the panel keeps showing the item from place 9, and positionDetail keeps
// pointing at it too.
TEST_F(ItemUseTest, TapOnAFreePlaceLeavesTheDetailsAsTheyWere) {
    Prototype(5).add_HP = 3;
    Hold(9, 5);
    eq.ShowDetails(9);
    const std::string rows = eq.detailItem->text;

    eq.ShowDetails(10);

    EXPECT_EQ(eq.positionDetail, "9");
    EXPECT_EQ(eq.detailItem->text, rows);
    EXPECT_TRUE(eq.details->activeSelf());
}

// The use button is only ever switched on by a real item's details, so a tap on a free place
// cannot lend it to the item shown before.
struct LockedUseCase {
    const char* name;
    int id;
    bool limitedWornInAFight;
    friend void PrintTo(const LockedUseCase& c, std::ostream* os) { *os << c.name; }
};

class LockedUseTest : public ItemsFixture, public testing::WithParamInterface<LockedUseCase> {};

// After the tap on the free place the panel still points at the locked item, so a use button
// switched on by mistake would act on that item. The click must do nothing and the item must stay
// in its place.
TEST_P(LockedUseTest, StaysOffAfterATapOnAFreePlace) {
    const LockedUseCase& c = GetParam();
    const int place = c.limitedWornInAFight ? 2 : 9;
    Prototype(c.id, c.limitedWornInAFight, 2).isLimited = c.limitedWornInAFight;
    Hold(place, c.id);
    eq.isLimitedEq = c.limitedWornInAFight;
    eq.ShowDetails(place);

    eq.ShowDetails(10);
    useButton->Click();

    EXPECT_FALSE(useButton->interactable);
    EXPECT_EQ(IdAt(place), NumberText(c.id));
}

// The two cases are locked for different reasons: the letter by its id, the other item by being
// limited during a fight.
INSTANTIATE_TEST_SUITE_P(Items, LockedUseTest,
                         testing::Values(LockedUseCase{"TheLetter", items::QuestLetter, false},
                                         LockedUseCase{"AWornLimitedItemInAFight", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemUseTest, AConsumableIsUsedUpAndGivesItsStatisticsAndAPermanentBoost) {
    itemParameters& potion = Prototype(5);
    GiveAllStatistics(potion);
    potion.xpBoostPercent = 5;
    GivePlayerStatistics();
    Hold(9, 5);

    Use(9);

    EXPECT_EQ(EntryCount(), 0);
    EXPECT_EQ(eq.eqItems[9]->sprite, eq.emptyImg);
    // Each sum is the player's value plus the item's: attack damage, for example, is 10 + 5.5 =
    // 15.5. The values are multiples of 0.25, which a float holds exactly, so comparing for
    // equality is sound.
    EXPECT_EQ(Statistics(),
              (std::vector<float>{51.5f, 102.25f, 43.5f, 104.75f, 15.5f, 14.25f, 13.5f, 12.75f,
                                  3.5f, 6.25f, 5, 9.5f, 10.75f, 4, 5}));
}

TEST_F(ItemUseTest, ATimedBoostRunsBesideTheLastingOnes) {
    itemParameters& scroll = Prototype(5);
    scroll.xpBoostPercent = 5;
    // A time above zero makes the boost a timed one. With no time set, as in the test before, the
    // boost is permanent.
    scroll.xpBoostTimeInSec = 3600;
    player.xpBoost = 10;
    Hold(9, 5);

    Use(9);

    // The timed part is kept apart from the total: currentXpBoost holds 5, while the player's
    // boost is 10 + 5 = 15. The end minus the start must be 3600 seconds, counted in ticks.
    EXPECT_EQ(timers.currentXpBoost, 5);
    EXPECT_EQ(player.xpBoost, 15);
    EXPECT_EQ(timers.DK_xpBoost.ticks - timers.DP_xpBoost.ticks, 3600 * DateTime::TicksPerSecond);
    EXPECT_EQ(EntryCount(), 0);
}

TEST_F(ItemUseTest, PuttingOnAndTakingOffRestoresEveryStatistic) {
    itemParameters& helmet = Prototype(20, true, 2);
    GiveAllStatistics(helmet);
    helmet.xpBoostPercent = 5;
    GivePlayerStatistics();
    const std::vector<float> before = Statistics();
    // The filler takes place 7 and the helmet starts in place 12, so a helmet that returns to 8
    // proves the search for the lowest free place.
    Hold(7, FillerId);
    Hold(12, 20);

    Use(12);
    EXPECT_EQ(IdAt(2), "20");
    EXPECT_EQ(IdAt(12), "");
    EXPECT_EQ(eq.eqItems[12]->sprite, eq.emptyImg);
    EXPECT_EQ(eq.equiped[2]->sprite, Icon(20));
    EXPECT_EQ(eq.equiped[2]->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(Statistics(),
              (std::vector<float>{51.5f, 102.25f, 43.5f, 104.75f, 15.5f, 14.25f, 13.5f, 12.75f,
                                  3.5f, 6.25f, 5, 9.5f, 10.75f, 4, 5}));

    Use(2);
    EXPECT_EQ(IdAt(2), "");
    EXPECT_EQ(IdAt(8), "20");  // the lowest free bag place, not the one it came from
    EXPECT_EQ(eq.equiped[2]->sprite, eq.equipedEmpty[2]);
    EXPECT_EQ(eq.equiped[2]->color, (Color{1, 1, 1, 0.5f}));
    // Taking the item off must subtract exactly what putting it on added, the boost included.
    EXPECT_EQ(Statistics(), before);
}

TEST_F(ItemUseTest, PuttingOnOntoATakenPlaceShowsTheNoticeAndChangesNothing) {
    Prototype(20, true, 2).add_ad = 3;
    Prototype(21, true, 2).add_ad = 4;
    Hold(9, 20);
    Hold(10, 21);
    Use(9);
    // Item 20 is already worn, and the player's statistics are set afresh afterwards, with attack
    // damage 10. If item 21 were wrongly added the value would be 14, and if the two were swapped
    // it would be 11.
    GivePlayerStatistics();
    const std::vector<std::string> entries = eq.eqIds;

    Use(10);

    EXPECT_TRUE(eq.slotUsed->activeSelf());
    EXPECT_EQ(eq.eqIds, entries);
    EXPECT_EQ(player.AD, 10);
}

TEST_F(ItemUseTest, TakingOffWithAFullBagKeepsTheItemWorn) {
    itemParameters& helmet = Prototype(20, true, 2);
    GiveAllStatistics(helmet);
    helmet.xpBoostPercent = 5;
    Hold(9, 20);
    Use(9);
    // The bag is filled only after the helmet is put on, because wearing it frees place 9. The
    // snapshots come after that, so they describe the worn state that the refused removal must
    // keep.
    FillBag();
    const std::vector<float> worn = Statistics();
    const std::vector<std::string> entries = eq.eqIds;

    Use(2);

    EXPECT_TRUE(eq.eqFullNotice->activeSelf());
    EXPECT_FALSE(eq.itemDropped->activeSelf());
    EXPECT_EQ(eq.eqIds, entries);
    EXPECT_EQ(Statistics(), worn);
    EXPECT_EQ(eq.equiped[2]->sprite, Icon(20));
    EXPECT_EQ(eq.equiped[2]->color, (Color{1, 1, 1, 1}));
}

TEST_F(ItemUseTest, TheThreeSpecialItems) {
    // All three items are given health to add, so health staying at 0 shows that none of them was
    // used up like an ordinary consumable.
    for (int id : {items::TesterBadge, items::Keepsake, items::QuestLetter})
        Prototype(id).add_HP = 10;
    Hold(7, items::TesterBadge);
    Hold(8, items::Keepsake);
    Hold(9, items::QuestLetter);

    Use(8);  // the keepsake does nothing
    EXPECT_EQ(IdAt(8), NumberText(items::Keepsake));
    EXPECT_EQ(player.HP, 0);

    eq.ShowDetails(9);  // the quest item's use button is disabled
    EXPECT_FALSE(useButton->interactable);
    useButton->Click();
    EXPECT_EQ(IdAt(9), NumberText(items::QuestLetter));

    // The badge comes last because using it closes the inventory panel.
    Use(7);  // the tester's badge: shown, the inventory closes, the item stays
    EXPECT_TRUE(eq.AlfaTesterBadge->activeSelf());
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(IdAt(7), NumberText(items::TesterBadge));
    EXPECT_EQ(player.HP, 0);
}

}  // namespace
}  // namespace brivell
