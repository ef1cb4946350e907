// A game controller, as SDL's virtual joystick plays one, on the real game and the headless front
// end: it walks, fights, answers a pop-up, goes back and steps through the panels, and presses
// nothing that a tap could not reach.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/desktop/DesktopGame.h"
#include "app/desktop/DesktopSystem.h"
#include "app/render/FrameStep.h"
#include "app/render/FrontEnd.h"
#include "app/render/SdlInput.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"
#include "scene/ScenePaths.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "shell/PopUpOrder.h"

namespace brivell {
namespace {

constexpr double kFrame = 1.0 / 60;
using Button = SDL_GameControllerButton;

class GamepadTest : public testing::Test {
protected:
    HeadlessPlatform device;
    DesktopSystem system;
    SdlInput input;
    Platform platform{device.clock, device.random, device.prefs, device.notifications,
                      device.log,   system,        input};
    FrontEnd frontEnd{true, BRIVELL_SOURCE_CONTENT};
    std::unique_ptr<DesktopGame> game;
    std::unique_ptr<FrameStep> step;
    SDL_Joystick* pad = nullptr;
    int padIndex = -1;
    double now = 0;

    void SetUp() override {
        StoreChosenLanguage(device.prefs, 0);
        device.prefs.SetInt(prefkeys::NotificationsNoticeRead, 1);
        game = std::make_unique<DesktopGame>(platform, system, ReadContent(BRIVELL_SOURCE_CONTENT));
        step = std::make_unique<FrameStep>(*game, system, frontEnd, input, nullptr, 0, 0);
        // SDL drops a pad's presses while no window has the keyboard, as the hidden one has not.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        padIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(padIndex, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(padIndex);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        // The first frame drawn starts looking for controllers; the next steps plug this one in.
        Frames(3);
    }

    void TearDown() override {
        if (pad != nullptr) {
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(padIndex);
        }
        Frames(1);  // the pad's removal, so that the next test starts without it
        step.reset();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += kFrame;
            step->Begin(now);
            SDL_Event event;
            while (SDL_PollEvent(&event))
                step->Handle(event);
            step->Run();
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }

    // A press and release, a frame each.
    void Tap(Button button) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        Frames(1);
        SDL_JoystickSetVirtualButton(pad, button, 0);
        Frames(1);
    }

    Scene& scene() { return game->scene(); }
    bool Shown(const char* path) {
        const SceneObject* object = scene().FindByPath(path);
        return object != nullptr && object->IsActive();
    }
    float PlayerX() { return FindPlayerObject(scene()).position.x; }
};

TEST_F(GamepadTest, TheDpadAndTheLeftStickWalkWhileHeld) {
    const float startX = PlayerX();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    Frames(30);
    const float walkedRight = PlayerX();
    EXPECT_GT(walkedRight, startX + 0.5f);
    // The walk keeps the steps coming while held: the next is a frame away, not a second.
    EXPECT_LT(step->NextStepAt() - now, 0.1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
    Frames(10);
    const float stopped = PlayerX();
    Frames(20);
    EXPECT_FLOAT_EQ(PlayerX(), stopped);

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    Frames(30);
    EXPECT_LT(PlayerX(), stopped - 0.5f);
    // A stick that leans a little, as one at rest does, walks nowhere.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -3000);
    Frames(10);
    const float rest = PlayerX();
    Frames(20);
    EXPECT_FLOAT_EQ(PlayerX(), rest);
}

TEST_F(GamepadTest, TheSouthButtonWinsAFightAndAnswersThePopUpAfterIt) {
    const SceneObject* worm = nullptr;
    for (const SceneObject* creature : scene().FindAllWithTag("dzdzownica")) {
        worm = creature;
        break;
    }
    ASSERT_NE(worm, nullptr);
    // Into its zone; the walk itself is the test above's.
    FindPlayerObject(scene()).position = {worm->position.x + 0.5f, worm->position.y, 0};
    Frames(10);
    ASSERT_TRUE(Shown(scenepaths::kCreatureCaption));
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Shown(scenepaths::kFightDisplay));
    for (int blow = 0; blow < 200 && !Shown(scenepaths::kRewards); ++blow) {
        Tap(SDL_CONTROLLER_BUTTON_A);
        Seconds(0.5);
    }
    ASSERT_TRUE(Shown(scenepaths::kRewards)) << "the fight was won";
    Seconds(PopUpOrder::KeySettleSeconds);
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Shown(scenepaths::kRewards));
}

TEST_F(GamepadTest, TheShouldersStepThroughThePanelsAndStartOpensAndClosesTheOptions) {
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_TRUE(Shown(scenepaths::kProfile));
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_TRUE(Shown(scenepaths::kBag));
    EXPECT_FALSE(Shown(scenepaths::kProfile));
    Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_TRUE(Shown(scenepaths::kSettings)) << "round the bar, from the first to the last";
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Shown(scenepaths::kSettings));
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Shown(scenepaths::kSettings));
    // The east button is the back key: with no pop-up open it asks whether to quit, and with
    // the question open it closes the question and the panel.
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(Shown(scenepaths::kQuitQuestion));
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown(scenepaths::kQuitQuestion));
    EXPECT_FALSE(Shown(scenepaths::kSettings));
}

// The question over the bar hides its buttons from taps, and so from the pad.
TEST_F(GamepadTest, NoButtonActsOnAPanelButtonThatATapCouldNotReach) {
    scene().FindByPath(scenepaths::kQuitQuestion)->SetActive(true);
    Frames(1);
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Shown(scenepaths::kProfile));
    EXPECT_FALSE(Shown(scenepaths::kSettings));

    scene().FindByPath(scenepaths::kQuitQuestion)->SetActive(false);
    scene().FindByPath("Canvas/PanelButtons")->SetActive(false);
    Frames(1);
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_FALSE(Shown(scenepaths::kProfile));
}

TEST_F(GamepadTest, TheGuideNamesThePadsButtonsWhileAPadIsInUse) {
    const SceneObject& keysText = *scene().FindByPath(scenepaths::kGuideText);
    const SceneObject& padText = *scene().FindByPath(scenepaths::kGuidePadText);
    EXPECT_TRUE(keysText.activeSelf());
    EXPECT_FALSE(padText.activeSelf());
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_FALSE(keysText.activeSelf());
    EXPECT_TRUE(padText.activeSelf());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_UP;
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    Frames(1);
    EXPECT_TRUE(keysText.activeSelf());
    EXPECT_FALSE(padText.activeSelf());
}

TEST_F(GamepadTest, APadPulledOutWhileWalkingStopsTheWalk) {
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    Frames(10);
    SDL_JoystickClose(pad);
    pad = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(padIndex), 0);
    Frames(3);
    const float stopped = PlayerX();
    Frames(20);
    EXPECT_FLOAT_EQ(PlayerX(), stopped);
}

}  // namespace
}  // namespace brivell
