// One pop-up at a time: the level-up box waits for the reward list, the action key answers an
// open pop-up's OK, and the main panels open over a running fight.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Button.h"
#include "scene/PlayerControls.h"
#include "shell/PopUpOrder.h"
#include "support/TimersFixture.h"
#include "world/PlayerWalker.h"

namespace brivell {
namespace {

using test::TimersFixture;

class PopUpsTest : public TimersFixture {
protected:
    SceneObject& rewards = *fight.rewards;
    SceneObject& levelUp = *player.LevelUpObjects.front();
    SceneObject& dropped = *eq.itemDropped;
    SceneObject& canvas = *scene.FindByPath("Canvas");

    PopUpsTest() { ui.NotificationsPanel->SetActive(false); }  // as after the first start

    // Where among the canvas's children, which are drawn in order, the object stands.
    size_t DrawnAt(const char* name) const {
        const auto& children = canvas.children();
        return std::find(children.begin(), children.end(), canvas.FindChild(name)) -
               children.begin();
    }
};

TEST_F(PopUpsTest, WhatAVictoryBringsShowsOneAfterTheOtherOnceTheRewardListIsClosed) {
    rewards.SetActive(true);
    dropped.SetActive(true);
    levelUp.SetActive(true);  // a level gained on the frame after the victory
    Step();
    EXPECT_TRUE(rewards.activeSelf());
    EXPECT_FALSE(dropped.activeSelf());
    EXPECT_FALSE(levelUp.activeSelf());

    rewards.FindChild("Ok")->Get<Button>()->Click();
    Step();
    EXPECT_TRUE(dropped.activeSelf());
    EXPECT_FALSE(levelUp.activeSelf());
    // The back key closes every pop-up shown; the one still waiting comes after.
    device.input.backPressed = true;
    Step();
    device.input.backPressed = false;
    Step();
    EXPECT_FALSE(dropped.activeSelf());
    EXPECT_TRUE(levelUp.activeSelf());
    // Closed by the player, it stays closed.
    levelUp.SetActive(false);
    Step();
    EXPECT_FALSE(levelUp.activeSelf());
}

TEST_F(PopUpsTest, TheActionKeyAnswersAnOpenPopUpsOkInsteadOfTheActionButton) {
    OnTriggerAction& deed = Zone(OnTriggerAction::OtherActionZone, {10, 5, 0});
    deed.whitchProgress = 10;
    Enter(deed);
    levelUp.SetActive(true);
    Step();
    Seconds(PopUpOrder::KeySettleSeconds);
    EXPECT_TRUE(PressAction(scene));
    EXPECT_FALSE(levelUp.activeSelf());
    EXPECT_EQ(missions.progress[10], 0);
    // With none open the key presses the action button again.
    Step();
    EXPECT_TRUE(PressAction(scene));
    EXPECT_EQ(missions.progress[10], 1);
}

// A blow pressed once too often does not close the list of the victory it brought.
TEST_F(PopUpsTest, ThePopUpsOfAVictoryTakeTheKeyOnlyOnceTheyHaveStoodAMoment) {
    rewards.SetActive(true);
    EXPECT_FALSE(PressAction(scene));
    Step();
    EXPECT_FALSE(PressAction(scene));
    EXPECT_TRUE(rewards.activeSelf());
    Seconds(PopUpOrder::KeySettleSeconds);
    EXPECT_TRUE(PressAction(scene));
    EXPECT_FALSE(rewards.activeSelf());
}

TEST_F(PopUpsTest, TheMainPanelsOpenOverARunningFightAndTheRewardListOverThem) {
    for (const char* panel : {"Profile", "Inventory", "Journey", "Online", "Settings"}) {
        EXPECT_GT(DrawnAt(panel), DrawnAt("FightDisplay")) << panel;
        EXPECT_LT(DrawnAt(panel), DrawnAt("Rewards")) << panel;
    }
    // The bag works in the fight: a potion that is not limited is drunk.
    itemParameters& potion = CatalogueItem(5);
    potion.add_HP = 10;
    eq.eqIds[10] = "10|5";
    eq.UpdateItems();
    Engage({40, 1, 0, 0, 0, 0, 0}, {50, 1, 0, 0, 0, 0, 0});
    StartWithPlayerFirst();
    ui.OpenClose(1);
    EXPECT_TRUE(ui.Ekwipunek->activeSelf());
    eq.ShowDetails(10);
    eq.UseButton->Click();
    EXPECT_FLOAT_EQ(player.HP, 60);
    EXPECT_TRUE(fight.isInFight);
}

// A tap beside an open pop-up misses it; it does not walk the player behind it.
TEST_F(PopUpsTest, ATapOnTheGroundBesideAnOpenPopUpDoesNotWalkThePlayer) {
    PlayerWalker& walker = *playerObject.Get<PlayerWalker>();
    for (const char* name :
         {"QuitQuestion", "Rewards", "LevelUp", "ThrowAwayQuestion", "NotificationsNotice"}) {
        SceneObject& popUp = *canvas.FindChild(name);
        popUp.SetActive(true);
        Step();
        ASSERT_TRUE(popUp.IsActive()) << name;
        WalkPlayerTo(scene, {3, 2, 0});
        EXPECT_FALSE(walker.HasWalkTarget()) << name;
        popUp.SetActive(false);
    }
    WalkPlayerTo(scene, {3, 2, 0});
    EXPECT_TRUE(walker.HasWalkTarget());
}

}  // namespace
}  // namespace brivell
