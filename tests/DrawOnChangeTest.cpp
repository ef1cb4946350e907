// Drawing only when something on the screen changed: what the scene reports as changed, what the
// headless front end then draws over many logic steps, and when the desktop loop steps at all.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/render/FramePacer.h"
#include "app/render/FrontEnd.h"
#include "app/render/RendererChoice.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "support/TempFolder.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

constexpr float kFrame = 1.0f / 60;

// A label, a bar, a button, a walker in the world, a hidden panel and the widgets that move.
struct SmallScene {
    HeadlessPlatform device;
    Scene scene{device.platform()};
    SceneObject& hud = scene.Create("hud");
    TextLabel& label = hud.Add<TextLabel>();
    Image& bar = hud.Add<Image>();
    Button& button = hud.Add<Button>();
    UiRect& rect = hud.Add<UiRect>();
    SceneObject& walker = scene.Create("walker");
    SpriteRenderer& sprite = walker.Add<SpriteRenderer>();
    Animator& animator = walker.Add<Animator>();
    SoundSource& sound = walker.Add<SoundSource>();
    ParticleEffect& sparks = walker.Add<ParticleEffect>();
    TileMap& ground = scene.Create("ground").Add<TileMap>();
    SceneObject& panel = scene.Create("panel");
    TextLabel& hiddenLabel = panel.Add<TextLabel>();

    SmallScene() {
        label.text = "73/100";
        rect.w = rect.h = 100;
        sprite.sprite = "player";
        ground.rows = {"gg", "gg"};
        panel.SetActive(false);
        scene.Begin();
        scene.RunFrame(kFrame);
        scene.TakeVisibleChange();
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(SmallScene&)> change;
    bool shows;
};

class VisibleChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(VisibleChangeTest, IsReportedOnceWhenItShows) {
    SmallScene s;
    ASSERT_FALSE(s.scene.TakeVisibleChange()) << "a frame without changes";
    GetParam().change(s);
    s.scene.RunFrame(kFrame);
    EXPECT_EQ(s.scene.TakeVisibleChange(), GetParam().shows);
    s.scene.RunFrame(kFrame);
    EXPECT_FALSE(s.scene.TakeVisibleChange()) << "taken as seen the first time";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, VisibleChangeTest,
    testing::Values(
        ChangeCase{"LabelText", [](SmallScene& s) { s.label.text = "72/100"; }, true},
        ChangeCase{"SameTextWrittenAgain", [](SmallScene& s) { s.label.text = "73/100"; }, false},
        ChangeCase{"LabelFades", [](SmallScene& s) { s.label.color.a = 0.5f; }, true},
        ChangeCase{"BarFill", [](SmallScene& s) { s.bar.fillAmount = 0.72f; }, true},
        // 0 / 0 before a fight has its creature: a change once, then it stands still.
        ChangeCase{
            "BarOfNoNumber",
            [](SmallScene& s) { s.bar.fillAmount = std::numeric_limits<float>::quiet_NaN(); },
            true},
        ChangeCase{"ButtonDisabled", [](SmallScene& s) { s.button.interactable = false; }, true},
        ChangeCase{"RectMoved", [](SmallScene& s) { s.rect.y += 10; }, true},
        ChangeCase{"WalkerMoved", [](SmallScene& s) { s.walker.position.x += 0.05f; }, true},
        ChangeCase{"SpriteFlipped", [](SmallScene& s) { s.sprite.flipX = true; }, true},
        ChangeCase{"WalkDirection", [](SmallScene& s) { s.animator.SetInteger("transition", 2); },
                   true},
        ChangeCase{"Trigger", [](SmallScene& s) { s.animator.SetTrigger("up"); }, true},
        ChangeCase{"SoundPlayed", [](SmallScene& s) { s.sound.Play(); }, true},
        ChangeCase{"SparksPlayed", [](SmallScene& s) { s.sparks.Play(); }, true},
        ChangeCase{"GroundTile", [](SmallScene& s) { s.ground.rows[0][1] = 'w'; }, true},
        ChangeCase{"PanelShown", [](SmallScene& s) { s.panel.SetActive(true); }, true},
        ChangeCase{"HudHidden", [](SmallScene& s) { s.hud.SetActive(false); }, true},
        ChangeCase{"HiddenLabelText", [](SmallScene& s) { s.hiddenLabel.text = "x"; }, false},
        ChangeCase{"ObjectMade", [](SmallScene& s) { s.scene.Create("notice").Add<TextLabel>(); },
                   true},
        ChangeCase{"ObjectDestroyed", [](SmallScene& s) { s.scene.Destroy(s.walker); }, true}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST(VisibleChange, AWalkDirectionSetAgainIsNoChange) {
    SmallScene s;
    s.animator.SetInteger("transition", 2);
    s.scene.TakeVisibleChange();
    s.animator.SetInteger("transition", 2);
    EXPECT_FALSE(s.scene.TakeVisibleChange());
}

// A label changed while hidden is drawn as it is when shown, and is no change after that.
TEST(VisibleChange, AWidgetChangedWhileHiddenCountsOnceWhenShown) {
    SmallScene s;
    s.hiddenLabel.text = "Bag";
    EXPECT_FALSE(s.scene.TakeVisibleChange());
    s.panel.SetActive(true);
    EXPECT_TRUE(s.scene.TakeVisibleChange());
    EXPECT_FALSE(s.scene.TakeVisibleChange());
}

class Sampler : public ComponentOf<Sampler> {
public:
    float wait = 1;
    bool quiet = false;
    void OnStart() override { StartRoutine(Run()); }
    Routine Run() {
        for (;;)
            co_await (quiet ? WaitQuietly(wait) : Wait(wait));
    }
};

TEST(NextRoutineDue, IsTheEarliestWaitThatWakesAStillScreen) {
    HeadlessPlatform device;
    Scene scene(device.platform());
    EXPECT_EQ(scene.NextRoutineDue(), std::numeric_limits<double>::infinity());
    SceneObject& object = scene.Create("o");
    Sampler& counter = object.Add<Sampler>();
    Sampler& walkSampler = object.Add<Sampler>();
    walkSampler.wait = 0.02f;
    walkSampler.quiet = true;
    scene.Begin();
    EXPECT_NEAR(scene.NextRoutineDue(), 1.0, 1e-6);
    scene.RunFrame(0.5f);
    EXPECT_NEAR(scene.NextRoutineDue() - scene.time, 0.5, 1e-6);
    counter.wait = 0.25f;
    scene.RunFrame(0.5f);  // the counter resumes and waits its new time
    EXPECT_NEAR(scene.NextRoutineDue() - scene.time, 0.25, 1e-6);
    object.SetActive(false);
    EXPECT_EQ(scene.NextRoutineDue(), std::numeric_limits<double>::infinity());
}

// The real game on the headless front end, stepped a frame at a time with the clock going along:
// a frame of 0.02 s, which the clock counts exactly and in which the player takes one step.
class DrawOnChangeGameTest : public testing::Test {
protected:
    HeadlessPlatform device;
    FrontEnd frontEnd{true, BRIVELL_SOURCE_CONTENT};
    const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    std::unique_ptr<Scene> game;

    void SetUp() override {
        // A player who has chosen his language and read the notice: the land and the HUD.
        device.prefs.SetInt("languageChoosen", 1);
        device.prefs.SetInt("notificationsPanel", 1);
        game = MakeGame(device.platform(), content);
        Steps(3 * FramesASecond);  // the start's "saved" notice comes and goes
    }
    // The frames drawn over `count` steps.
    static constexpr float Frame = Scene::PhysicsStep;
    static constexpr int FramesASecond = 50;

    int Steps(int count) {
        const int before = frontEnd.framesDrawn();
        for (int i = 0; i < count; ++i) {
            device.clock.Advance(Frame);
            game->RunFrame(Frame);
            frontEnd.DrawIfChanged(*game);
        }
        return frontEnd.framesDrawn() - before;
    }
};

TEST_F(DrawOnChangeGameTest, AStillScreenDrawsNoFrameAcrossManySteps) {
    EXPECT_EQ(Steps(1200), 0);
    EXPECT_FALSE(frontEnd.Animating());
}

TEST_F(DrawOnChangeGameTest, WalkingDrawsEveryStepAndStandingStillAgainStops) {
    SceneObject& player = FindPlayerObject(*game);
    // There and back along the street, well inside the land.
    for (int i = 0; i < 60; ++i) {
        device.input.walkDirection = {i < 30 ? 1.0f : -1.0f, 0, 0};
        const Vec3 before = player.position;
        EXPECT_EQ(Steps(1), 1) << "step " << i;
        EXPECT_NE(player.position.x, before.x) << "step " << i;
    }
    device.input.walkDirection = {};
    Steps(2);  // the last step's motion shown, and the walk direction's sample
    EXPECT_EQ(Steps(300), 0);
}

TEST_F(DrawOnChangeGameTest, ACountdownOnTheScreenDrawsOnceASecond) {
    FindTimers(*game).Killed(3 * 3600);
    Steps(2 * FramesASecond);  // the death screen comes up, and the notice of its save goes
    std::vector<int> drawnAt;
    for (int step = 0; step < 10 * FramesASecond; ++step) {
        if (Steps(1) == 1) drawnAt.push_back(step);
    }
    ASSERT_EQ(drawnAt.size(), 10u);
    for (size_t i = 1; i < drawnAt.size(); ++i)
        EXPECT_EQ(drawnAt[i] - drawnAt[i - 1], FramesASecond) << "at step " << drawnAt[i];
}

TEST_F(DrawOnChangeGameTest, ATapDrawsTheFrameItChanges) {
    SceneObject* bag = game->FindByPath("Canvas/PanelButtons/panel_bag");
    ASSERT_NE(bag, nullptr);
    bag->Get<Button>()->Click();
    EXPECT_EQ(Steps(1), 1);
    EXPECT_EQ(Steps(120), 0);
}

TEST_F(DrawOnChangeGameTest, TheActionButtonDrawsWhileItSlidesUp) {
    game->FindWithTag(tags::ActionButton)->Get<Animator>()->SetTrigger("up");
    // 0.15 s of slide, at 50 frames a second.
    const int drawn = Steps(FramesASecond);
    EXPECT_GE(drawn, 7);
    EXPECT_LE(drawn, 9);
    EXPECT_EQ(Steps(FramesASecond), 0);
}

TEST_F(DrawOnChangeGameTest, AWindowEventAndAQualityChangeEachDrawOneFrame) {
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    frontEnd.Handle(exposed, *game);
    EXPECT_EQ(Steps(30), 1);
    device.system.qualityLevel = (device.system.qualityLevel + 1) % 6;
    EXPECT_EQ(Steps(30), 1);
}

// A bare scene of one particle effect: its burst of sparks runs 0.3 s on the front end's own.
TEST(DrawOnChange, SparksDrawUntilTheyFade) {
    HeadlessPlatform device;
    FrontEnd frontEnd(true);
    Scene scene(device.platform());
    SceneObject& flash = scene.Create("flash");
    UiRect& area = flash.Add<UiRect>();
    area.w = area.h = 100;
    ParticleEffect& effect = flash.Add<ParticleEffect>();
    scene.Begin();
    auto steps = [&](int count) {
        const int before = frontEnd.framesDrawn();
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(kFrame);
            frontEnd.DrawIfChanged(scene);
        }
        return frontEnd.framesDrawn() - before;
    };
    EXPECT_EQ(steps(10), 1);
    effect.Play();
    const int drawn = steps(60);
    EXPECT_GE(drawn, 18);
    EXPECT_LE(drawn, 20);
    EXPECT_EQ(steps(60), 0);
}

struct PaceCase {
    const char* name;
    double framesPerSecond;
    bool changed;
    double routineDueIn;
    double nextStepIn;
};

class FramePacerTest : public testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, StepsAtTheFrameRateWhileTheScreenChangesAndSleepsWhileItStands) {
    const PaceCase& c = GetParam();
    FramePacer pacer;
    pacer.SetFrameRate(c.framesPerSecond);
    pacer.Stepped(100, c.changed, c.routineDueIn);
    EXPECT_EQ(pacer.still(), !c.changed);
    EXPECT_NEAR(pacer.NextStepAt() - 100, c.nextStepIn, 1e-9);
}

constexpr double kNone = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Paces, FramePacerTest,
    testing::Values(PaceCase{"Changing15", 15, true, kNone, 1.0 / 15},
                    PaceCase{"Changing30", 30, true, 0.5, 1.0 / 30},
                    PaceCase{"Changing60", 60, true, 0, 1.0 / 60},
                    PaceCase{"Changing120", 120, true, kNone, 1.0 / 120},
                    PaceCase{"StillUntilTheNextSecond", 60, false, kNone, 1.0},
                    PaceCase{"StillUntilARoutine", 60, false, 0.3, 0.3},
                    PaceCase{"StillARoutineLaterThanASecond", 60, false, 30, 1.0},
                    PaceCase{"StillNoFasterThanTheLimit", 15, false, 0.01, 1.0 / 15},
                    PaceCase{"StillARoutineOverdue", 120, false, -0.5, 1.0 / 120}),
    [](const testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

// SDL's software renderer (the headless one) cannot wait for the display: no limit is then 60.
TEST(FrameRateLimit, IsKeptAsAskedAndNoneIsTheDisplaysPaceOr60) {
    FrontEnd frontEnd(true);
    for (int limit : {15, 30, 60, 120})
        EXPECT_EQ(frontEnd.FrameRate(limit), limit);
    EXPECT_EQ(frontEnd.FrameRate(-1), 60);
}

TEST(RendererChoice, EmulatedOpenGlIsToldByItsRendererString) {
    EXPECT_TRUE(IsEmulatedGl("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(IsEmulatedGl("softpipe"));
    EXPECT_TRUE(IsEmulatedGl("Software Rasterizer (swrast)"));
    EXPECT_FALSE(IsEmulatedGl("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(IsEmulatedGl(""));
}

// Where no device could run OpenGL, Auto knows the answer without the probe's child.
TEST(RendererChoice, AMachineWithoutAGraphicsDeviceNeedsNoProbe) {
    struct Case {
        std::vector<std::string> files;  // in the device folder; a name ending in / is a folder
        bool found;
    };
    const Case cases[] = {{{}, false},
                          {{"dri/"}, false},
                          {{"dri/by-path/"}, false},
                          {{"null", "input/event0"}, false},
                          {{"dri/card0"}, true},
                          {{"dri/renderD128"}, true},
                          {{"nvidiactl"}, true}};
    for (const Case& c : cases) {
        test::TempFolder dev{"brivell-dev"};
        ASSERT_FALSE(dev.path.empty());
        for (const std::string& file : c.files) {
            const std::filesystem::path path = dev.path / file;
            std::filesystem::create_directories(file.ends_with('/') ? path : path.parent_path());
            if (!file.ends_with('/')) std::ofstream{path};
        }
        EXPECT_EQ(HasGraphicsDevice(dev.path), c.found) << testing::PrintToString(c.files);
    }
}

}  // namespace
}  // namespace brivell
