// How dangerous a creature is told to be, and where its name and danger are shown.

#include "combat/CreatureCaption.h"

#include <gtest/gtest.h>

#include "combat/Danger.h"
#include "platform/Widgets.h"
#include "support/TimersFixture.h"

namespace brivell {
namespace {

using test::TimersFixture;

struct DangerCase {
    const char* name;
    float creatureHp, creatureAd, creatureArmor, creatureDodge;
    float playerHp, playerAd;
    Danger expected;
};

void PrintTo(const DangerCase& c, std::ostream* os) {
    *os << c.name;
}

class DangerTable : public testing::TestWithParam<DangerCase> {};

// The player strikes for his AD less the creature's armour, the creature for its AD; dodges
// stretch the blows needed.
TEST_P(DangerTable, ComparesTheBlowsEachSideNeeds) {
    const DangerCase& c = GetParam();
    enymieStats creature;
    creature.HP = c.creatureHp;
    creature.AD = c.creatureAd;
    creature.Armor = c.creatureArmor;
    creature.DodgeChance = c.creatureDodge;
    PlayerStats player;
    player.HP = c.playerHp;
    player.AD = c.playerAd;
    EXPECT_EQ(DangerOf(creature, player), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DangerTable,
    testing::Values(
        // Blows the player needs against blows the creature needs.
        DangerCase{"OneAgainstAHundredIsEasy", 10, 1, 0, 0, 100, 10, Danger::Easy},
        DangerCase{"TwoAgainstSixIsEasy", 20, 10, 0, 0, 60, 10, Danger::Easy},
        DangerCase{"TwoAgainstFiveIsEven", 20, 10, 0, 0, 50, 10, Danger::Even},
        DangerCase{"TwoAgainstThreeIsEven", 20, 10, 0, 0, 30, 10, Danger::Even},
        DangerCase{"TwoAgainstTwoIsTough", 20, 10, 0, 0, 20, 10, Danger::Tough},
        DangerCase{"ThreeAgainstTwoIsDeadly", 30, 10, 0, 0, 20, 10, Danger::Deadly},
        // Armour takes from every blow, a dodge of 50 % doubles the blows needed.
        DangerCase{"ArmourMakesItDeadly", 20, 10, 5, 0, 30, 10, Danger::Deadly},
        DangerCase{"DodgesMakeItDeadly", 20, 10, 0, 50, 30, 10, Danger::Deadly},
        DangerCase{"NoBlowHurtsItIsDeadly", 20, 1, 10, 0, 1000, 10, Danger::Deadly},
        DangerCase{"ItsBlowsHurtNotIsEasy", 20, 0, 0, 0, 1, 10, Danger::Easy}),
    [](const auto& info) { return std::string(info.param.name); });

class CreatureCaptionTest : public TimersFixture {
protected:
    CreatureCaption& caption = *controller.Get<CreatureCaption>();
    SceneObject& inZone = *caption.inZone.panel;

    CreatureCaptionTest() {
        caption.names["wolf"] = {"Wilk", "Wolf"};
        player.HP = 100;
        player.Energy = 50;
        player.AD = 10;
    }
};

TEST_F(CreatureCaptionTest, TheZoneNamesItsCreatureAndDangerUntilThePlayerLeaves) {
    OnTriggerAction& zone = CreatureZone({10, 5, 0});
    zone.object().tag = "wolf";
    EXPECT_FALSE(inZone.activeSelf());
    Enter(zone);
    EXPECT_TRUE(inZone.activeSelf());
    EXPECT_EQ(caption.inZone.name->text, "Wolf");
    // 40 health under blows of 10 less 1.5 armour, dodging one in ten: 6 of the player's
    // against 32 of its 3 + 2 less nothing: easy.
    EXPECT_EQ(caption.inZone.danger->text, "en:danger_easy");
    EXPECT_EQ(caption.inZone.mark->color, caption.dangerColors[0]);
    Leave();
    EXPECT_FALSE(inZone.activeSelf());
}

TEST_F(CreatureCaptionTest, ALanguageSwitchedInTheZoneRenamesTheCreatureAtOnce) {
    OnTriggerAction& zone = CreatureZone({10, 5, 0});
    zone.object().tag = "wolf";
    Enter(zone);
    ASSERT_EQ(caption.inZone.name->text, "Wolf");
    settings.ChangeLanguage();
    Step();
    EXPECT_EQ(caption.inZone.name->text, "Wilk");
    EXPECT_EQ(caption.inZone.danger->text, "pl:danger_easy");
}

TEST_F(CreatureCaptionTest, TheFightPanelShowsThePictureNameAndDanger) {
    OnTriggerAction& zone = CreatureZone({10, 5, 0}, 400);
    zone.object().tag = "wolf";
    Enter(zone);
    Press();
    ASSERT_TRUE(fight.isInFight);
    EXPECT_FALSE(inZone.activeSelf());
    EXPECT_EQ(caption.inFight.picture->sprite, "wolfLook");
    EXPECT_EQ(caption.inFight.name->text, "Wolf");
    // 400 health takes 53 blows, the player falls after 32: deadly, in its own colour and word.
    EXPECT_EQ(caption.inFight.danger->text, "en:danger_deadly");
    EXPECT_EQ(caption.inFight.danger->color, caption.dangerColors[3]);
}

TEST_F(CreatureCaptionTest, OfTwoZonesTheOneEnteredLastIsNamedTillItIsLeft) {
    caption.names["bear"] = {"Niedźwiedź", "Bear"};
    OnTriggerAction& first = CreatureZone({10, 5, 0});
    OnTriggerAction& second = CreatureZone({11.5f, 5, 0});
    first.object().tag = "wolf";
    second.object().tag = "bear";
    Enter(first);
    playerObject.position = {10.8f, 5, 0};  // in both
    Step();
    EXPECT_EQ(caption.inZone.name->text, "Bear");
    playerObject.position = {12, 5, 0};  // out of the first only
    Step();
    EXPECT_TRUE(inZone.activeSelf());
    EXPECT_EQ(caption.inZone.name->text, "Bear");
    Leave();
    EXPECT_FALSE(inZone.activeSelf());
}

}  // namespace
}  // namespace brivell
