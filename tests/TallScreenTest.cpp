// The canvas on screens of every portrait shape: its height for a window, the anchors that keep
// the interface to the top, the bottom or the middle, and the front end following a window that
// changes its shape while the game runs.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/render/CanvasShape.h"
#include "app/render/FrontEnd.h"
#include "app/render/HitTest.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/ScenePaths.h"
#include "scene/UiKit.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

TEST(CanvasShapeTest, TheCanvasTakesTheWindowsHeightBetween16To9And21To9) {
    const struct {
        const char* shape;
        int width, height;
        int canvas;
    } cases[] = {
        {"16:9, a 360 x 640 view", 360, 640, 1280},
        {"19.5:9, a 390 x 844 view", 390, 844, 1558},
        {"its drawable at three pixels a point", 1170, 2532, 1558},
        {"20:9, a 412 x 915 view", 412, 915, 1599},
        {"21:9", 1080, 2520, 1680},
        {"wider than 16:9: bands beside", 450, 700, 1280},
        {"taller than 21:9: bands above and below", 390, 1000, 1680},
        {"landscape", 844, 390, 1280},
        {"a window with no size yet", 0, 0, 1280},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanvasHeightFor(c.width, c.height), c.canvas) << c.shape;
}

// One rectangle of each anchor on a canvas laid out at 1280, and a shade that covers the canvas
// from inside a pop-up in its middle.
TEST(CanvasShapeTest, EachRectangleKeepsToItsAnchorAndComesBackWhenTheCanvasDoes) {
    HeadlessPlatform device;
    Scene scene(device.platform());
    UiKit ui(scene);
    SceneObject& canvas = ui.Rect(nullptr, "Canvas", {0, 0, 720, 1280, Anchor::Stretch});
    SceneObject& top = ui.Rect(&canvas, "Top", {0, 0, 720, 170});
    SceneObject& inTop = ui.Rect(&top, "InTop", {10, 20, 100, 50});
    SceneObject& bar = ui.Rect(&canvas, "Bar", {0, 1156, 720, 124, Anchor::Bottom});
    SceneObject& inBar = ui.Rect(&bar, "InBar", {8, 12, 136, 100});
    SceneObject& popUp = ui.Rect(&canvas, "PopUp", {60, 460, 600, 320, Anchor::Middle});
    SceneObject& shade = ui.Rect(&popUp, "Shade", {-60, -460, 720, 1280, Anchor::Stretch});
    SceneObject& screen = ui.Rect(&canvas, "Screen", {0, 0, 720, 1280, Anchor::Stretch});
    SceneObject& bottomOfScreen = ui.Rect(&screen, "Low", {0, 1180, 720, 100, Anchor::Bottom});
    // An object without a rectangle passes its parent's place on to its children.
    SceneObject& group = scene.Create("Group", "", &bar);
    SceneObject& inGroup = ui.Rect(&group, "InGroup", {0, 0, 50, 50});

    FitCanvas(canvas, 1558);
    EXPECT_EQ(CanvasAreaOf(canvas), (CanvasRect{0, 0, 720, 1558}));
    EXPECT_EQ(CanvasAreaOf(inTop), (CanvasRect{10, 20, 100, 50}));
    EXPECT_EQ(CanvasAreaOf(bar), (CanvasRect{0, 1434, 720, 124}));
    EXPECT_EQ(CanvasAreaOf(inBar), (CanvasRect{8, 1446, 136, 100}));
    EXPECT_EQ(CanvasAreaOf(popUp), (CanvasRect{60, 599, 600, 320}));
    EXPECT_EQ(CanvasAreaOf(shade), (CanvasRect{0, 0, 720, 1558}));
    EXPECT_EQ(CanvasAreaOf(screen), (CanvasRect{0, 0, 720, 1558}));
    EXPECT_EQ(CanvasAreaOf(bottomOfScreen), (CanvasRect{0, 1458, 720, 100}));
    EXPECT_EQ(CanvasAreaOf(inGroup), (CanvasRect{0, 1434, 50, 50}));

    FitCanvas(canvas, 1680);
    FitCanvas(canvas, 1280);
    EXPECT_EQ(CanvasAreaOf(bar), (CanvasRect{0, 1156, 720, 124}));
    EXPECT_EQ(CanvasAreaOf(popUp), (CanvasRect{60, 460, 600, 320}));
    EXPECT_EQ(CanvasAreaOf(shade), (CanvasRect{0, 0, 720, 1280}));
    EXPECT_EQ(CanvasAreaOf(bottomOfScreen), (CanvasRect{0, 1180, 720, 100}));
}

// The real game in the headless window, made taller and back while it runs, as a phone turned or
// a desktop window pulled taller.
class TallWindowTest : public testing::Test {
protected:
    HeadlessPlatform device;
    FrontEnd frontEnd{true, BRIVELL_SOURCE_CONTENT};
    const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    std::unique_ptr<Scene> game = MakeGame(device.platform(), content);

    TallWindowTest() {
        game->FindByPath(scenepaths::kLanguageEnglish)->Get<Button>()->Click();
        game->FindByPath(scenepaths::kNotificationsNoticeOk)->Get<Button>()->Click();
        Frame();
    }

    void Frame() {
        game->RunFrame(1.0f / 60);
        frontEnd.Draw(*game);
    }
    // The window's new shape comes as SDL tells it, with the taps that follow it.
    void Resize(int width, int height) {
        SDL_SetWindowSize(SDL_GetWindowFromID(frontEnd.windowId()), width, height);
        SDL_Event event;
        while (SDL_PollEvent(&event))
            frontEnd.Handle(event, *game);
    }
    CanvasRect Area(const char* path) const { return CanvasAreaOf(*game->FindByPath(path)); }
    void Tap(float x, float y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(x);
        event.button.y = static_cast<int>(y);
        frontEnd.Handle(event, *game);
        event.type = SDL_MOUSEBUTTONUP;
        frontEnd.Handle(event, *game);
    }
};

TEST_F(TallWindowTest, AWindowMadeTallerReLaysTheInterfaceAndTheLandsBand) {
    EXPECT_EQ(frontEnd.canvasHeight(), 1280);
    game->FindByPath(scenepaths::kQuitQuestion)->SetActive(true);
    auto middleOf = [this](const char* path) { return Area(path).y + Area(path).h / 2; };
    // The question is laid out a little above the middle, and stays so.
    const float aboveMiddle = 640 - middleOf(scenepaths::kQuitQuestion);
    for (const int height : {1558, 1680, 1280}) {
        SCOPED_TRACE(height);
        // The window is the canvas's own size, pixel for pixel.
        Resize(720, height);
        EXPECT_EQ(frontEnd.canvasHeight(), height);
        EXPECT_EQ(Area("Canvas").h, height);
        EXPECT_EQ(Area("Canvas/Hud").y, 0);
        EXPECT_EQ(Area("Canvas/PanelButtons").y, height - 124);
        EXPECT_EQ(middleOf(scenepaths::kQuitQuestion), height / 2.0f - aboveMiddle);
        // At the valley's bottom edge the camera stops the ground's edge at the mission strip,
        // which moved down with the bar.
        FindPlayerObject(*game).position = {12, 1.5f, 0};
        Frame();
        EXPECT_FLOAT_EQ(frontEnd.camera().height(), height);
        EXPECT_NEAR(frontEnd.camera().WorldAt(0, Area(scenepaths::kMissionStrip).y).y, 0, 1e-3);
    }
}

TEST_F(TallWindowTest, ATapAfterTheWindowGrewReachesTheButtonWhereItNowIs) {
    Resize(720, 1558);
    const CanvasRect bag = Area(scenepaths::kBagButton);
    Tap(bag.x + bag.w / 2, bag.y + bag.h / 2);
    EXPECT_TRUE(game->FindByPath(scenepaths::kBag)->activeSelf());
}

// A scene built anew (an imported save) is laid out at 1280; it takes the canvas's height before
// it is first drawn.
TEST_F(TallWindowTest, AGameBuiltAnewTakesTheTallCanvasAtItsFirstFrame) {
    Resize(720, 1680);
    frontEnd.ForgetScene();
    game = MakeGame(device.platform(), content);
    Frame();
    EXPECT_EQ(Area("Canvas").h, 1680);
    EXPECT_EQ(Area("Canvas/PanelButtons").y, 1680 - 124);
}

}  // namespace
}  // namespace brivell
