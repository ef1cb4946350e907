// Journeys name where they go: the confirmation with the time at the player's speed, the
// journey screen beside the time left.

#include "world/JourneyCaption.h"

#include <gtest/gtest.h>

#include "platform/Widgets.h"
#include "support/TimersFixture.h"

namespace brivell {
namespace {

using test::TimersFixture;

// Drives a trip from the road's trigger to the journey screen and reads the destination caption at
// each stage. A test sets up a travel zone, enters it and presses, lets a step run so the
// confirmation is filled, then clicks Go and steps again for the screen. Said looks up the
// Destination label afresh on each call, so it returns what the panel shows at that moment.
class JourneyCaptionTest : public TimersFixture {
protected:
    SceneObject& confirmation = *scene.FindByPath("Canvas/JourneyConfirmation");
    SceneObject& journeyScreen = *scene.FindByPath("Canvas/JourneyScreen");

    std::string Said(SceneObject& panel) {
        return panel.FindChild("Destination")->Get<TextLabel>()->text;
    }
};

TEST_F(JourneyCaptionTest, TheConfirmationAndTheScreenNameTheLandAndTheTime) {
    OnTriggerAction& road = Zone(OnTriggerAction::TravelZone, {10, 5, 0});
    road.travelPreparation = &confirmation;
    road.TimeInSec = 600;
    road.NewWorldId = 3;
    road.travelDest = landSpots[3];
    player.Speed = 20;
    Enter(road);
    Press();
    Step();
    ASSERT_TRUE(confirmation.activeSelf());
    // The 600 seconds of the road shrink by a fifth at speed 20, leaving 480 seconds, shown as
    // 00:08:00.
    EXPECT_EQ(Said(confirmation), "en:journey_where land3 00:08:00");
    settings.languageId = test::kPolish;
    Step();
    EXPECT_EQ(Said(confirmation), "pl:journey_where kraina3 00:08:00");

    confirmation.FindChild("Go")->Get<Button>()->Click();
    Step();
    ASSERT_TRUE(journeyScreen.activeSelf());
    EXPECT_EQ(Said(journeyScreen), "pl:journey_screen_to kraina3");
}

}  // namespace
}  // namespace brivell
