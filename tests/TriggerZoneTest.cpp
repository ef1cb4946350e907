/*
 * Exercises zones that bind their action to one shared button while the player stands in them:
 * icons, fights paid for with energy, journeys, shop visits and counted deeds. A typical test
 * places a zone, enters it, presses the button and reads the outcome from the fight, timer,
 * mission or panel objects shared through the fixture. Entering raises the button, but the action
 * is bound only on a later step of the same stay. Leaving and entering again starts a new stay,
 * which lets a shop visit or a repeatable deed count once more.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/TimersFixture.h"
#include "world/ActionButton.h"
#include "world/OnTriggerAction.h"
#include "world/TravelPreparations.h"

namespace brivell {
namespace {

using test::TimersFixture;

constexpr Vec3 ZoneSpot{30, 30, 0};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Black{0, 0, 0, 1};

class TriggerZoneTest : public TimersFixture {
protected:
    // Counts the actions now bound to the button. Two occupied zones give 2, so this also shows
    // whether a zone has bound itself twice or failed to let go.
    size_t Listeners() const { return actionButton.onClick.ListenerCount(); }
    // The button stands up or is asked to rise, and the other way round; the button takes a
    // trigger in the frame it moves on it.
    bool Raised() const { return actionObject.Get<ActionButton>()->raised; }
    // With "up" requested while the button is still lowered, Raised() is false but Up() is already
    // true. If both triggers were set, Up() and Down() would both hold, which is why some tests
    // check the two together.
    bool Up() const {
        return actionAnimator.IsTriggerSet("up") ||
               (Raised() && !actionAnimator.IsTriggerSet("down"));
    }
    bool Down() const {
        return actionAnimator.IsTriggerSet("down") ||
               (!Raised() && !actionAnimator.IsTriggerSet("up"));
    }
    // Compares whole lines, so "0" does not count a longer line that merely contains it.
    int Logged(const std::string& line) const {
        return static_cast<int>(std::count(device.log.lines.begin(), device.log.lines.end(), line));
    }
};

TEST_F(TriggerZoneTest, EnteringRaisesTheButtonStayingBindsItLeavingLowersIt) {
    Zone(OnTriggerAction::OtherActionZone, ZoneSpot);
    // A lowering request is left pending on purpose. Down() stays true for as long as that trigger
    // is set, so the check after entry passes only if entering also cancels it.
    actionAnimator.SetTrigger("down");
    // The player is moved by hand and stepped once, to see the moment between entry and binding:
    // the button is up and the icon shown, yet nothing is bound.
    playerObject.position = ZoneSpot;
    Step();
    EXPECT_TRUE(Up());
    EXPECT_FALSE(Down());
    EXPECT_EQ(icon.sprite, "otherIcon");
    EXPECT_EQ(Listeners(), 0u);
    Step();
    Step();
    EXPECT_EQ(Listeners(), 1u);  // bound once, however many steps
    Leave();
    EXPECT_FALSE(Up());
    EXPECT_TRUE(Down());
    EXPECT_EQ(Listeners(), 0u);
}

struct IconCase {
    int kind;
    std::string icon;
};

// GoogleTest finds this overload by the argument's type and uses it to describe the parameter in
// its output.
void PrintTo(const IconCase& c, std::ostream* os) {
    *os << "kind " << c.kind << " shows " << c.icon;
}

class ZoneIcon : public TriggerZoneTest, public testing::WithParamInterface<IconCase> {};

TEST_P(ZoneIcon, ShowsTheKindsIcon) {
    // A marker value, so that kind 7, which has no icon, can be seen to leave the sprite untouched
    // while the button still rises.
    icon.sprite = "before";
    Enter(Zone(GetParam().kind, ZoneSpot));
    EXPECT_EQ(icon.sprite, GetParam().icon);
    EXPECT_TRUE(Up());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZoneIcon,
                         testing::Values(IconCase{0, "fightIcon"}, IconCase{1, "talkIcon"},
                                         IconCase{2, "travelIcon"}, IconCase{3, "talkIcon"},
                                         IconCase{4, "otherIcon"}, IconCase{7, "before"}),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(TriggerZoneTest, AnUnknownKindDoesNothingWhenPressed) {
    Enter(Zone(7, ZoneSpot));
    // A copy, not a reference, so the comparison after the press is with the earlier counters.
    const std::vector<int> counters = missions.progress;
    Press();
    EXPECT_EQ(missions.progress, counters);
    EXPECT_TRUE(device.log.lines.empty());
    EXPECT_EQ(Listeners(), 1u);
}

struct EnergyCase {
    const char* name;
    float energy;
    bool fights;
    float left;
};

void PrintTo(const EnergyCase& c, std::ostream* os) {
    *os << "energy " << c.energy << (c.fights ? " fights, leaving " : " flashes, keeping ")
        << c.left;
}

class FightCost : public TriggerZoneTest, public testing::WithParamInterface<EnergyCase> {};

// The limit is inclusive: exactly 5 starts a fight and leaves 0, 4.99 is refused and kept whole,
// and 100 leaves 95.
TEST_P(FightCost, FiveEnergyStartTheFight) {
    OnTriggerAction& zone = CreatureZone(ZoneSpot);
    Enter(zone);
    // Set after entering, so the amount that counts is the one held when the button is pressed.
    player.Energy = GetParam().energy;
    device.random.Push(0.9f);  // the player strikes first
    Press();
    EXPECT_EQ(fight.isInFight, GetParam().fights);
    EXPECT_FLOAT_EQ(player.Energy, GetParam().left);
    // One "0" line is expected per press here, whether or not the fight starts.
    EXPECT_EQ(Logged("0"), 1);
    // Holds in both directions: the display is red exactly when the fight was refused.
    EXPECT_EQ(miniEn.color == Red, !GetParam().fights);
}

INSTANTIATE_TEST_SUITE_P(Boundary, FightCost,
                         testing::Values(EnergyCase{"ExactlyFive", 5, true, 0},
                                         EnergyCase{"JustShort", 4.99f, false, 4.99f},
                                         EnergyCase{"Plenty", 100, true, 95}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerZoneTest, TooLittleEnergyFlashesTheSmallDisplayAndAllowsATryLater) {
    OnTriggerAction& zone = CreatureZone(ZoneSpot);
    Enter(zone);
    player.Energy = 4;
    Press();
    EXPECT_EQ(miniEn.color, Red);
    // The colour changes every 0.2 s: red at the press, black at 0.2, red at 0.4 and black again
    // at 0.6.
    scene.RunFrame(0.2f);
    EXPECT_EQ(miniEn.color, Black);
    scene.RunFrame(0.2f);
    EXPECT_EQ(miniEn.color, Red);
    scene.RunFrame(0.2f);
    EXPECT_EQ(miniEn.color, Black);
    EXPECT_FALSE(fight.isInFight);
    // The player has not left the zone, so a refused press must not use up the stay's one fight.
    player.Energy = 5;
    device.random.Push(0.9f);
    Press();
    EXPECT_TRUE(fight.isInFight);
}

TEST_F(TriggerZoneTest, TwoPressesInOneStayStartOneFightForFiveEnergy) {
    OnTriggerAction& zone = CreatureZone(ZoneSpot);
    Enter(zone);
    device.random.Push(0.9f);
    Press();
    Press();
    zone.Action();  // even run directly, the stay's fight has begun
    EXPECT_FLOAT_EQ(player.Energy, 95);
    // Three attempts leave only two "0" lines, and no action remains bound once the fight is on.
    EXPECT_EQ(Logged("0"), 2);
    EXPECT_EQ(Listeners(), 0u);
    EXPECT_FALSE(timers.isEnergyRestDone);  // the first fight after a rest begins the next
}

TEST_F(TriggerZoneTest, AFightCopiesBothSidesAndRemembersWhereThePlayerStood) {
    OnTriggerAction& zone = CreatureZone(ZoneSpot, 40);
    Enter(zone);
    // The values from 11 to 18 all differ, so a statistic copied into the wrong field shows up as
    // a wrong number.
    player.AD = 11;
    player.MD = 12;
    player.Armor = 13;
    player.bariera = 14;  // the barrier the profile shows, which the skill and items raise
    player.MagicBarier = 1;
    player.Dodge = 15;
    player.escape = 16;
    player.HP = 17;
    player.critChance = 18;
    player.activeRune = 3;
    device.random.Push(0.9f);
    Press();
    EXPECT_EQ(fight.FightPlaceId, 1);
    EXPECT_FLOAT_EQ(fight.enyHP, 40);
    EXPECT_FLOAT_EQ(fight.enyAD, 3);
    EXPECT_FLOAT_EQ(fight.enyMD, 2);
    EXPECT_FLOAT_EQ(fight.enyArmor, 1.5f);
    EXPECT_FLOAT_EQ(fight.enyBarier, 0.5f);
    EXPECT_FLOAT_EQ(fight.enyDodge, 10);
    EXPECT_FLOAT_EQ(fight.enyCritChance, 12);
    EXPECT_EQ(fight.EnyId, 7);
    EXPECT_FLOAT_EQ(fight.wynAD, 11);
    EXPECT_FLOAT_EQ(fight.wynMD, 12);
    EXPECT_FLOAT_EQ(fight.wynArmor, 13);
    EXPECT_FLOAT_EQ(fight.wynBarier, 14);
    EXPECT_FLOAT_EQ(fight.wynDodge, 15);
    EXPECT_FLOAT_EQ(fight.wynEscape, 16);
    EXPECT_FLOAT_EQ(fight.wynHP, 17);
    EXPECT_FLOAT_EQ(fight.wynCritChance, 18);
    EXPECT_EQ(fight.RuneUsed, 3);
    // The creature's object is recorded when the fight starts, not when it is won.
    EXPECT_EQ(fight.enymieKilled, &zone.object());
    EXPECT_EQ(fightObject.Get<SpriteRenderer>()->sprite, "wolfLook");
    // The zone's spot must be saved before the player is moved to the fight position, or the place
    // left behind would be lost.
    EXPECT_EQ(fight.previousLoc, ZoneSpot);
    EXPECT_EQ(playerObject.position, fightPos.position);
    Step();  // moved onto the fight position: out of the zone
    EXPECT_TRUE(Down());
}

// Two creatures close together: the player stands in both zones and one press runs both actions.
TEST_F(TriggerZoneTest, OnePressInTwoCreatureZonesStartsOneWholeFightForFiveEnergy) {
    OnTriggerAction& first = CreatureZone(ZoneSpot, 40);
    // Different health (40 and 70) and a different look make it visible if the second action
    // overwrites part of the first one's fight.
    CreatureZone(ZoneSpot, 70).object().Get<SpriteRenderer>()->sprite = "bearLook";
    Enter(first);
    // Stops the test unless both actions are bound; with only one, the checks below would pass
    // without testing anything.
    ASSERT_EQ(Listeners(), 2u);
    device.random.Push(0.9f);
    Press();
    EXPECT_TRUE(fight.isInFight);
    EXPECT_FLOAT_EQ(player.Energy, 95);
    // The fight is against one creature throughout: its statistics, their display and its look.
    const SceneObject& foe = *fight.enymieKilled;
    EXPECT_FLOAT_EQ(fight.enyHP, foe.Get<enymieStats>()->HP);
    EXPECT_EQ(fight.enyHPText->text, "HP: " + NumberText(static_cast<int>(fight.enyHP)));
    EXPECT_EQ(fightObject.Get<SpriteRenderer>()->sprite, foe.Get<SpriteRenderer>()->sprite);
    // A second action running in full would find the player already moved and could save the fight
    // position here.
    EXPECT_EQ(fight.previousLoc, ZoneSpot);
}

TEST_F(TriggerZoneTest, AFightBegunOnTheFightPositionKeepsTheFormerPlace) {
    const Vec3 former{1, 2, 0};
    fight.previousLoc = former;
    // The fight position is laid on the zone itself, so the player already stands there when the
    // fight begins. The saved place must stay (1, 2, 0) and not become that spot.
    fightPos.position = ZoneSpot;
    OnTriggerAction& zone = CreatureZone(ZoneSpot);
    Enter(zone);
    device.random.Push(0.9f);
    Press();
    EXPECT_EQ(fight.previousLoc, former);
}

struct JourneyCase {
    const char* name;
    float baseSeconds;
    float speed;
    int seconds;
};

void PrintTo(const JourneyCase& c, std::ostream* os) {
    *os << c.baseSeconds << " s at speed " << c.speed << " gives " << c.seconds << " s";
}

class JourneyTime : public TriggerZoneTest, public testing::WithParamInterface<JourneyCase> {};

// Speed acts as a percentage taken off the base time: 600 s at speed 20 gives 600 * 0.8 = 480. The
// fraction is dropped, not rounded, so 90.7 s at speed 0 gives 90.
TEST_P(JourneyTime, ScaledBySpeedAndCutTowardZero) {
    SceneObject& panel = scene.Create("confirm");
    // Starts hidden, so the press itself must open the confirmation panel. The press only hands
    // over time, land and destination; the journey starts on confirmation.
    panel.SetActive(false);
    auto& preparation = panel.Add<TravelPreparations>();
    SceneObject& arrival = scene.Create("arrival");
    OnTriggerAction& zone = Zone(OnTriggerAction::TravelZone, ZoneSpot);
    zone.travelPreparation = &panel;
    zone.travelDest = &arrival;
    zone.TimeInSec = GetParam().baseSeconds;
    zone.NewWorldId = 3;
    player.Speed = GetParam().speed;
    Enter(zone);
    Press();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(preparation.TravelTime, GetParam().seconds);
    EXPECT_EQ(preparation.NewWorldId, 3);
    EXPECT_EQ(preparation.travelDest, &arrival);
}

INSTANTIATE_TEST_SUITE_P(Cases, JourneyTime,
                         testing::Values(JourneyCase{"FractionCut", 90.7f, 0, 90},
                                         JourneyCase{"Speed20", 600, 20, 480},
                                         JourneyCase{"Speed0", 600, 0, 600},
                                         JourneyCase{"Speed100", 600, 100, 0},
                                         JourneyCase{"SpeedAbove100", 600, 120, -120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerZoneTest, ConfirmingAJourneyStartsItAndMakesTheNewLandCurrent) {
    SceneObject& panel = scene.Create("confirm");
    auto& preparation = panel.Add<TravelPreparations>();
    SceneObject& arrival = scene.Create("arrival");
    arrival.position = {70, 8, 0};
    timers.CurrentWorld = 2;
    // PrepareTravel stores what Travel then uses, so it has to come first.
    preparation.PrepareTravel(480, 3, &arrival);
    preparation.Travel();
    EXPECT_EQ(playerObject.position, arrival.position);
    // The journey is kept as an end time, the device's present time plus 480 s, with isDone false
    // while it runs.
    EXPECT_EQ(timers.DK_podroz, device.clock.Now().AddSeconds(480));
    EXPECT_FALSE(timers.isDone);
    EXPECT_EQ(timers.CurrentWorld, 3);
    EXPECT_TRUE(timers.TravelPanels[3]->activeSelf());
    // Index 2 is the land that was current before the journey, not the new one, 3.
    EXPECT_EQ(mapSize.knownPlaces[2], 1);  // the land left
}

TEST_F(TriggerZoneTest, AShopCountsOneVisitPerStay) {
    SceneObject& shopPanel = scene.Create("shop");
    shopPanel.SetActive(false);
    auto& shop = shopPanel.Add<ShopSystem>();
    shop.eq = &panel;
    shop.eqIsFull = &Hidden("eqIsFull", &shopPanel);
    shop.buyButton = &Child<Button>("buy", shopPanel);
    OnTriggerAction& zone = Zone(OnTriggerAction::ShopZone, ZoneSpot);
    zone.shop = &shopPanel;
    Enter(zone);
    Press();
    // Further presses in the same stay keep the panel open but add no visit; only leaving and
    // entering again brings the count to 2.
    Press();
    Press();
    EXPECT_TRUE(shopPanel.activeSelf());
    EXPECT_EQ(missions.progress[counters::ShopVisits], 1);
    Leave();
    Enter(zone);
    Press();
    EXPECT_EQ(missions.progress[counters::ShopVisits], 2);
}

TEST_F(TriggerZoneTest, AUsedUpDeedCountsOnceRemovesItsSpotAndLowersTheButton) {
    constexpr int ChestCounter = 12;  // any counter but the prayers
    OnTriggerAction& zone = Zone(OnTriggerAction::OtherActionZone, ZoneSpot, "chest");
    zone.whitchProgress = ChestCounter;
    zone.isToDestroy = true;
    Enter(zone);
    Press();
    // The first press has already unbound the action, so this one finds nothing to run and the
    // counter stays at 1.
    Press();
    EXPECT_EQ(missions.progress[ChestCounter], 1);
    EXPECT_EQ(Listeners(), 0u);
    EXPECT_TRUE(Down());
    // The button is lowered at the press itself, while the check for the spot's removal comes
    // after this step. The counter is read again to show that the removal does not count as
    // another deed.
    Step();
    EXPECT_EQ(scene.FindByPath("chest"), nullptr);
    EXPECT_EQ(missions.progress[ChestCounter], 1);
}

TEST_F(TriggerZoneTest, TheRepeatableDeedCountsOncePerStayAndKeepsTheButtonUp) {
    OnTriggerAction& zone = Zone(OnTriggerAction::OtherActionZone, ZoneSpot, "shrine");
    zone.whitchProgress = counters::ShrinePrayers;
    Enter(zone);
    Press();
    // A step between presses gives the zone a chance to bind again; that must neither add a
    // listener nor allow a second count in the same stay.
    Step();
    Press();
    Press();
    EXPECT_EQ(missions.progress[counters::ShrinePrayers], 1);
    EXPECT_EQ(Listeners(), 1u);
    // Unlike the used-up deed, this one keeps its listener and its spot, so the button must not be
    // asked to go down.
    EXPECT_FALSE(Down());
    Step();
    EXPECT_TRUE(Up());
    Leave();
    Enter(zone);
    Press();
    EXPECT_EQ(missions.progress[counters::ShrinePrayers], 2);
    EXPECT_NE(scene.FindByPath("shrine"), nullptr);
}

// Several zones occupied at once: one press runs each of them once.
TEST_F(TriggerZoneTest, OnePressRunsEveryZoneBoundAtThatMoment) {
    constexpr int WellCounter = 10;
    constexpr int MillCounter = 11;
    OnTriggerAction& first = Zone(OnTriggerAction::OtherActionZone, ZoneSpot, "well");
    first.whitchProgress = WellCounter;
    OnTriggerAction& second = Zone(OnTriggerAction::OtherActionZone, ZoneSpot, "mill");
    second.whitchProgress = MillCounter;
    // Both zones lie on the same spot, so entering the first also enters the second.
    Enter(first);
    EXPECT_EQ(Listeners(), 2u);
    Press();
    EXPECT_EQ(missions.progress[WellCounter], 1);
    EXPECT_EQ(missions.progress[MillCounter], 1);
}

}  // namespace
}  // namespace brivell
