#include "world/ActionButton.h"

#include <gtest/gtest.h>

#include "support/TimersFixture.h"

namespace brivell {
namespace {

using test::TimersFixture;

constexpr Vec3 ZoneSpot{30, 30, 0};

class ActionButtonTest : public TimersFixture {
protected:
    // Can be bound here because the base fixture, which owns actionObject, is built first.
    ActionButton& button = *actionObject.Get<ActionButton>();
    int clicks = 0;
    int strikes = 0;

    void CountClicks() {
        actionButton.onClick.AddListener(nullptr, [this] { ++clicks; });
    }
    // Leaves the button up with its trigger already taken, ready for Press.
    void Raise() {
        actionAnimator.SetTrigger("up");
        Step();
    }
};

TEST_F(ActionButtonTest, RisesOnUpSinksOnDownAndTakesOnlyTheTriggerItMovesOn) {
    Step();
    EXPECT_FALSE(button.raised);

    actionAnimator.SetTrigger("up");
    Step();
    EXPECT_TRUE(button.raised);
    EXPECT_FALSE(actionAnimator.IsTriggerSet("up"));

    // While up, a zone keeps setting "up"; it waits, untaken.
    actionAnimator.SetTrigger("up");
    Step();
    EXPECT_TRUE(button.raised);
    EXPECT_TRUE(actionAnimator.IsTriggerSet("up"));

    // Leaving clears "up" and sets "down".
    actionAnimator.ResetTrigger("up");
    actionAnimator.SetTrigger("down");
    Step();
    EXPECT_FALSE(button.raised);
    EXPECT_FALSE(actionAnimator.IsTriggerSet("down"));
}

TEST_F(ActionButtonTest, MovesOnceAFrameWhenBothTriggersWait) {
    actionAnimator.SetTrigger("up");
    actionAnimator.SetTrigger("down");
    Step();
    EXPECT_TRUE(button.raised);
    Step();
    EXPECT_FALSE(button.raised);
    EXPECT_FALSE(actionAnimator.IsTriggerSet("up"));
    EXPECT_FALSE(actionAnimator.IsTriggerSet("down"));
}

// Each refusal has one cause at a time: sunk, not interactable, then inactive. The count staying
// at 1 shows that no refused press reached the listener.
TEST_F(ActionButtonTest, PressClicksOnlyWhileUpAndTappable) {
    CountClicks();
    EXPECT_FALSE(button.Press());  // sunk
    Raise();
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(clicks, 1);
    actionButton.interactable = false;
    EXPECT_FALSE(button.Press());
    actionButton.interactable = true;
    actionObject.SetActive(false);
    EXPECT_FALSE(button.Press());
    EXPECT_EQ(clicks, 1);
}

// An open main panel covers the button: the key presses it no more than a tap does.
TEST_F(ActionButtonTest, APressUnderAnOpenMainPanelClicksNothing) {
    CountClicks();
    Raise();
    ui.OpenClose(1);
    EXPECT_FALSE(button.Press());
    ui.OpenClose(1);
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ActionButtonTest, AStayInAZoneRaisesItAndAPressRunsTheZonesAction) {
    OnTriggerAction& zone = Zone(OnTriggerAction::OtherActionZone, ZoneSpot);
    // The zone's deed is counted in missions.progress[10], which the presses below are measured
    // by.
    zone.whitchProgress = 10;
    Enter(zone);
    EXPECT_TRUE(button.raised);
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(missions.progress[10], 1);
    Step();  // the deed is done: the button sinks
    EXPECT_FALSE(button.raised);
    EXPECT_FALSE(button.Press());
    // Still 1: the press on the sunk button did not do the deed a second time.
    EXPECT_EQ(missions.progress[10], 1);
}

// The attack button is the action of a fight's moment, whether the action button is up or not.
TEST_F(ActionButtonTest, InAFightPressStrikesWheneverABlowCanBeStruck) {
    Raise();
    CountClicks();
    attackButton->onClick.AddListener(nullptr, [this] { ++strikes; });
    Engage({.hp = 1000}, {.ad = 1});
    StartWithPlayerFirst();
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(strikes, 1);
    EXPECT_FALSE(button.Press());  // the creature's turn comes first
    Seconds(1.0f);
    Seconds(1.0f);
    // With the attack button ready again, the refusal below can only come from the hidden fight
    // panel.
    ASSERT_TRUE(attackButton->interactable);
    fightUi.SetActive(false);
    EXPECT_FALSE(button.Press());
    EXPECT_EQ(strikes, 1);
    // The action button was raised before the fight, yet no press fell through to it, not even the
    // refused ones.
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace brivell
