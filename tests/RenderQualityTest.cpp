// The six quality levels of the desktop renderer, each drawing a small scene on the headless
// front end: the ground's detail, the sparks, the rain, the labels' smoothing, the slide.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "app/desktop/DesktopSystem.h"
#include "app/render/FrontEnd.h"
#include "app/render/Quality.h"
#include "platform/Animator.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/UiKit.h"
#include "shell/GameIds.h"
#include "support/TempFolder.h"
#include "world/ActionButton.h"

namespace brivell {
namespace {

constexpr float kFrame = 1.0f / 60;

// Builds one small scene in the constructor, then each test sets a quality level through Frame,
// captures the result with Shot and reads the pixels through At, Colours or Differing. The members
// are initialised in the order they are declared, which matters: scene needs device, and player is
// created in scene.
class RenderQualityTest : public testing::Test {
protected:
    test::TempFolder shots{"brivell-quality"};
    HeadlessPlatform device;
    FrontEnd frontEnd{true, BRIVELL_SOURCE_CONTENT};
    Scene scene{device.platform()};
    SceneObject& player = scene.Create("player", std::string(tags::Player));
    ParticleEffect* sparks = nullptr;
    SceneObject* rain = nullptr;
    SceneObject* action = nullptr;
    SDL_Surface* shot = nullptr;

    RenderQualityTest() {
        SceneObject& land = scene.Create("land");
        TileMap& map = land.Add<TileMap>();
        map.legend = {{'f', "tile_flowers"}};
        // Every cell is the same tile, 24 rows of 16, so a difference in colour inside the ground
        // comes from the tile's own detail and not from a neighbour of another kind.
        map.rows = std::vector<std::string>(24, std::string(16, 'f'));
        player.position = {8, 12, 0};
        UiKit ui(scene);
        SceneObject& flash = ui.Rect(nullptr, "flash", {200, 400, 136, 116});
        sparks = &flash.Add<ParticleEffect>();
        rain = &ui.Rect(nullptr, "rain", {0, 0, 720, 1280});
        rain->Add<Rain>();
        // Rain starts switched off so that the other tests compare shots without it.
        rain->SetActive(false);
        ui.Label(nullptr, "text", {20, 20, 680, 60}, "Zażółć gęślą jaźń", 40);
        action = &ui.Rect(nullptr, "action", {572, 930, 128, 128});
        action->tag = tags::ActionButton;
        action->Add<Image>().color = {0.95f, 0.85f, 0.6f, 1};
        action->Add<Button>();
        action->Add<Animator>();
        action->Add<ActionButton>();
        scene.Begin();
    }
    // SDL_FreeSurface ignores null, so a test that took no shot needs no check.
    ~RenderQualityTest() override { SDL_FreeSurface(shot); }

    void Frame(int level) {
        // The level is set before the frame runs and is drawn, so both steps see the same one.
        device.system.qualityLevel = level;
        scene.RunFrame(kFrame);
        frontEnd.Draw(scene);
    }
    void Shot() {
        ASSERT_FALSE(shots.path.empty());
        const auto file = shots.path / "quality.png";
        ASSERT_TRUE(frontEnd.SaveScreenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        // The previous shot is released here. A test that wants to compare two shots must
        // duplicate the first before calling Shot again.
        SDL_FreeSurface(shot);
        // RGBA32 puts red, green, blue and alpha in that byte order on any machine; At and
        // Differing count on these four bytes a pixel.
        shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    Uint32 At(int x, int y) const {
        // The pitch is the row length in bytes and may include padding, so rows are stepped by it
        // and not by the width.
        const Uint8* p = static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        // Packs the colour as 0xRRGGBB and drops alpha: 255, 128, 0 becomes 0xFF8000.
        return p[0] << 16 | p[1] << 8 | p[2];
    }
    // The colours in a square of the last shot.
    size_t Colours(int x, int y, int size) const {
        std::set<Uint32> seen;
        for (int dy = 0; dy < size; ++dy) {
            for (int dx = 0; dx < size; ++dx)
                seen.insert(At(x + dx, y + dy));
        }
        return seen.size();
    }
    // The bytes in which two shots differ.
    static int Differing(SDL_Surface* a, SDL_Surface* b) {
        // Counts bytes, not pixels: a pixel whose red and blue both change adds 2. The bounds come
        // from a, so b must be at least as large.
        int differing = 0;
        for (int y = 0; y < a->h; ++y) {
            const Uint8* pa = static_cast<Uint8*>(a->pixels) + y * a->pitch;
            const Uint8* pb = static_cast<Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; ++x)
                differing += pa[x] != pb[x];
        }
        return differing;
    }
};

TEST(QualityNames, SixLevelsNamedByTheDesktop) {
    const std::vector<std::string> names = DesktopSystem().QualityNames();
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 6u);
    EXPECT_EQ(names.front(), "Minimal");
    EXPECT_EQ(names.back(), "Full");
}

TEST(QualityAt, EachLevelDrawsAtLeastWhatTheOneBelowDoes) {
    for (int level = 1; level < QualityLevels; ++level) {
        // Starting at 1 keeps level - 1 in range. Only the sparks must strictly grow; the other
        // settings may stay equal between neighbours.
        const DrawQuality below = QualityAt(level - 1), at = QualityAt(level);
        EXPECT_GE(at.groundDetail, below.groundDetail) << level;
        EXPECT_GT(at.sparks, below.sparks) << level;
        EXPECT_GE(at.raindrops, below.raindrops) << level;
        EXPECT_GE(at.smoothLabels, below.smoothLabels) << level;
        EXPECT_GE(at.slides, below.slides) << level;
    }
    // Levels outside the range take the nearest end: -3 acts as 0 and 9 as 5.
    EXPECT_EQ(QualityAt(-3).sparks, QualityAt(0).sparks);
    EXPECT_EQ(QualityAt(9).sparks, QualityAt(5).sparks);
}

TEST_F(RenderQualityTest, TheLowestLevelDrawsEachTileInItsPlainColour) {
    Frame(0);
    Shot();
    EXPECT_EQ(Colours(64 * 3, 64 * 5, 64), 1u);
    Frame(1);
    Shot();
    EXPECT_GT(Colours(64 * 3, 64 * 5, 64), 2u);
}

TEST_F(RenderQualityTest, HigherLevelsBurstIntoMoreSparks) {
    // Below any count, so that level 0 passes the comparison with its 0 differing bytes.
    int previous = -1;
    for (int level : {0, 1, 3, 5}) {
        Frame(level);
        Shot();
        // Taken before the burst at the same level, so the difference measures the sparks alone.
        SDL_Surface* before = SDL_DuplicateSurface(shot);
        sparks->Play();
        Frame(level);
        Shot();
        const int sparkPixels = Differing(shot, before);
        SDL_FreeSurface(before);
        EXPECT_GT(sparkPixels, previous) << "level " << level;
        if (level == 0) {
            EXPECT_EQ(sparkPixels, 0);
        }
        EXPECT_EQ(frontEnd.Animating(), level > 0) << "level " << level;
        previous = sparkPixels;
        // Half a second of frames, so no spark is left in the next level's first shot.
        for (int i = 0; i < 30; ++i)
            Frame(level);  // the burst fades
    }
}

TEST_F(RenderQualityTest, RainFallsFromTheMiddleLevelOnAndOnlyThereKeepsDrawing) {
    rain->SetActive(true);
    Frame(1);
    Shot();
    // Rain is active but not animated at level 1, which makes this shot the common base for levels
    // 2 and 5.
    SDL_Surface* still = SDL_DuplicateSurface(shot);
    EXPECT_FALSE(frontEnd.Animating());
    Frame(2);
    Shot();
    EXPECT_TRUE(frontEnd.Animating());
    const int medium = Differing(shot, still);
    Frame(5);
    Shot();
    EXPECT_GT(Differing(shot, still), medium);
    EXPECT_GT(medium, 0);
    SDL_FreeSurface(still);
}

TEST_F(RenderQualityTest, LabelsScaledToASmallWindowAreSmoothedFromTheHighLevelOn) {
    // Half of the 720 by 1280 layout, so the labels are scaled and the choice of smoothing can
    // show.
    SDL_SetWindowSize(SDL_GetWindowFromID(frontEnd.windowId()), 360, 640);
    Frame(2);
    Shot();
    SDL_Surface* nearest = SDL_DuplicateSurface(shot);
    Frame(3);
    Shot();
    EXPECT_GT(Differing(shot, nearest), 0);
    SDL_FreeSurface(nearest);
}

TEST_F(RenderQualityTest, TheLowestLevelShowsTheActionButtonAtOnce) {
    for (auto [level, animating] : {std::tuple{0, false}, std::tuple{1, true}}) {
        // Both passes share one scene, so the second uses the opposite trigger to give the button
        // a new move.
        action->Get<Animator>()->SetTrigger(level == 0 ? "up" : "down");
        Frame(level);  // the button's state machine takes the trigger
        Frame(level);
        EXPECT_EQ(frontEnd.Animating(), animating) << "level " << level;
    }
}

}  // namespace
}  // namespace brivell
