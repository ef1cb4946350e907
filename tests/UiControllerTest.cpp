/*
 * Checks the controller that opens and closes the main panels, answers the back key and shows a
 * one-time notice. The fixture gives it five main panels, a pop-up, a quit question and the
 * notice, and each test begins the scene after any change to that wiring. Tests act through the
 * controller's methods or a simulated back key and then compare which panels are showing.
 */
#include "shell/UiController.h"

#include <gtest/gtest.h>

#include "platform/Headless.h"
#include "platform/Scene.h"

namespace brivell {
namespace {

class UiControllerTest : public testing::Test {
protected:
    HeadlessPlatform device;
    Scene scene{device.platform()};
    UiController& ui =
        scene.Create("controller", std::string(tags::Controller)).Add<UiController>();
    SceneObject* mains[5];
    SceneObject& popUp = scene.Create("popUp");
    SceneObject& quit = scene.Create("quit");
    SceneObject& notice = scene.Create("notice");

    void SetUp() override {
        const char* names[] = {"profile", "bag", "journey", "online", "settings"};
        // The array order follows the panel numbers passed to OpenClose, so it must match the
        // assignments below.
        for (int i = 0; i < 5; ++i) {
            mains[i] = &scene.Create(names[i]);
            mains[i]->SetActive(false);
        }
        ui.Profil = mains[0];
        ui.Ekwipunek = mains[1];
        ui.Podroz = mains[2];
        ui.Online = mains[3];
        ui.Ustawienia = mains[4];
        ui.otherPanels = {&popUp};
        ui.sureYouWannaQuit = &quit;
        ui.NotificationsPanel = &notice;
        popUp.SetActive(false);
        quit.SetActive(false);
    }
    // Lists the visible panels in a fixed order, each name followed by a space. The notice is left
    // out, so it does not disturb the comparisons.
    std::string Shown() {
        std::string shown;
        for (SceneObject* o : {mains[0], mains[1], mains[2], mains[3], mains[4], &popUp, &quit}) {
            if (o->activeSelf()) shown += o->name + " ";
        }
        return shown;
    }
    void PressBack() {
        device.input.backPressed = true;
        scene.RunFrame(0.01f);
        // The flag is lowered by hand after one frame; otherwise a later frame would see another
        // press.
        device.input.backPressed = false;
    }
};

TEST_F(UiControllerTest, PanelButtonsToggleOneMainPanelAtATime) {
    scene.Begin();
    struct Step {
        int loc;
        const char* shown;
    };
    // Opening the bag closes the profile, and asking for the bag again closes it. kMainPanels and
    // -1 lie outside the valid range and leave the settings open.
    const Step steps[] = {
        {panels::Profile, "profile "},   {panels::Bag, "bag "},      {panels::Bag, ""},
        {panels::Settings, "settings "}, {kMainPanels, "settings "}, {-1, "settings "}};
    for (const Step& step : steps) {
        ui.OpenClose(step.loc);
        EXPECT_EQ(Shown(), step.shown) << step.loc;
    }
}

TEST_F(UiControllerTest, TheBackKeyClosesPopUpsFirstThenAsksBeforeQuitting) {
    scene.Begin();
    ui.OpenClose(panels::Settings);
    popUp.SetActive(true);
    PressBack();
    // The press closes the settings along with the pop-up. With no pop-up showing, the next press
    // leaves the bag open and brings up the quit question.
    EXPECT_EQ(Shown(), "");
    ui.OpenClose(panels::Bag);
    PressBack();
    EXPECT_EQ(Shown(), "bag quit ");
}

TEST_F(UiControllerTest, WithNoPopUpsTheBackKeyClosesTheMainPanels) {
    ui.otherPanels.clear();
    scene.Begin();
    ui.OpenClose(panels::Journey);
    PressBack();
    EXPECT_EQ(Shown(), "");
}

TEST_F(UiControllerTest, TheNotificationsNoticeShowsUntilAcknowledged) {
    scene.Begin();
    EXPECT_TRUE(notice.activeSelf());
    ui.NotificationsUnderstandable();
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_EQ(device.prefs.GetInt("notificationsPanel"), 1);

    // A second scene on the same device stands for a restart: it shares the preferences, so the
    // stored 1 hides the new notice at Begin.
    Scene again(device.platform());
    auto& ui2 = again.Create("controller").Add<UiController>();
    ui2.NotificationsPanel = &again.Create("notice");
    again.Begin();
    EXPECT_FALSE(ui2.NotificationsPanel->activeSelf());
}

}  // namespace
}  // namespace brivell
