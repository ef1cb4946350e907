// What lies over what on the canvas: a mark over a button leaves the button's word free, a
// panel's close button has its corner to itself, and the land does not show through the HUD and
// the panel bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/render/Camera.h"
#include "app/render/HitTest.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/ScenePaths.h"
#include "shell/GameIds.h"
#include "shell/UiController.h"

namespace brivell {
namespace {

// Whatever is read or tapped in a panel: a caption, a button, a picture.
bool IsSeen(const SceneObject& object) {
    const Image* image = object.Get<Image>();
    return object.Get<TextLabel>() != nullptr || object.Get<Button>() != nullptr ||
           (image != nullptr && image->color.a > 0);
}

void CollectDescendants(const SceneObject& object, const SceneObject& skip,
                        std::vector<const SceneObject*>& out) {
    for (const SceneObject* child : object.children()) {
        if (child == &skip) continue;
        out.push_back(child);
        CollectDescendants(*child, skip, out);
    }
}

// The five main panels with their bar buttons, and the stall and the map, whose close buttons
// came first.
struct PanelWithClose {
    const char* panel;
    const char* barButton;  // null where the panel opens elsewhere
};
constexpr PanelWithClose kPanelsWithClose[] = {
    {scenepaths::kProfile, scenepaths::kProfileButton},
    {scenepaths::kBag, scenepaths::kBagButton},
    {scenepaths::kJourney, scenepaths::kJourneyButton},
    {scenepaths::kOnline, scenepaths::kOnlineButton},
    {scenepaths::kSettings, scenepaths::kSettingsButton},
    {"Canvas/Shop0_0", nullptr},
    {scenepaths::kWorldMap, nullptr},
};

// On the canvas of each phone shape: 16:9 as laid out, 19.5:9 and 21:9.
class CoversTest : public testing::TestWithParam<float> {
protected:
    HeadlessPlatform device;
    Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    std::unique_ptr<Scene> game = MakeGame(device.platform(), content);
    const float height = GetParam();

    CoversTest() { FitCanvas(*game->FindByPath("Canvas"), height); }

    CanvasRect Area(const char* path) const { return CanvasAreaOf(*game->FindByPath(path)); }
};

INSTANTIATE_TEST_SUITE_P(Heights, CoversTest, testing::Values(1280.0f, 1558.0f, 1680.0f));

// The guide's mark on the panel bar's settings button once covered the last letter of its
// word; it sits above the word's line now (a centred line of the font is under 1.2 of its size
// high), inside the bar.
TEST_P(CoversTest, TheGuidesMarkOnTheSettingsButtonLeavesItsWordFree) {
    const SceneObject& button = *game->FindByPath(scenepaths::kSettingsButton);
    const SceneObject* mark = button.FindChild("Attention");
    const SceneObject* caption = button.FindChild("Caption");
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(caption, nullptr);
    const CanvasRect markArea = CanvasAreaOf(*mark);
    const CanvasRect words = CanvasAreaOf(*caption);
    const float lineHeight = 1.2f * static_cast<float>(caption->Get<TextLabel>()->fontSize);
    EXPECT_LE(markArea.y + markArea.h, words.y + (words.h - lineHeight) / 2);
    const CanvasRect bar = CanvasAreaOf(*button.parent());
    EXPECT_GE(markArea.y, bar.y);
    EXPECT_LE(markArea.x + markArea.w, bar.x + bar.w);
}

// The close button is a whole tap target inside its panel, and nothing else of the panel, shown
// or shown later (a land's journey page, the moving strip), lies under it.
TEST_P(CoversTest, APanelsCloseButtonHasItsCornerToItself) {
    for (const PanelWithClose& entry : kPanelsWithClose) {
        SCOPED_TRACE(entry.panel);
        const SceneObject& panel = *game->FindByPath(entry.panel);
        const SceneObject* close = panel.FindChild("Close");
        ASSERT_NE(close, nullptr);
        ASSERT_NE(close->Get<Button>(), nullptr);
        const CanvasRect x = CanvasAreaOf(*close);
        const CanvasRect area = CanvasAreaOf(panel);
        EXPECT_GE(x.w, 96);
        EXPECT_GE(x.h, 96);
        EXPECT_TRUE(area.Contains(x.x, x.y) && area.Contains(x.x + x.w - 1, x.y + x.h - 1));
        std::vector<const SceneObject*> contents;
        CollectDescendants(panel, *close, contents);
        for (const SceneObject* object : contents) {
            if (IsSeen(*object)) {
                EXPECT_FALSE(CanvasAreaOf(*object).Overlaps(x)) << object->name;
            }
        }
    }
}

// A tap on a main panel's X, where the player sees it, closes the panel as its bar button would.
TEST_P(CoversTest, ATapOnAMainPanelsCloseButtonClosesIt) {
    game->FindByPath(scenepaths::kLanguageEnglish)->Get<Button>()->Click();
    for (const PanelWithClose& entry : kPanelsWithClose) {
        if (entry.barButton == nullptr) continue;
        SCOPED_TRACE(entry.panel);
        game->FindByPath(entry.barButton)->Get<Button>()->Click();
        const SceneObject& panel = *game->FindByPath(entry.panel);
        ASSERT_TRUE(panel.activeSelf());
        const CanvasRect x = CanvasAreaOf(*panel.FindChild("Close"));
        const TapTarget tap = FindTapTarget(*game, x.x + x.w / 2, x.y + x.h / 2, nullptr);
        ASSERT_NE(tap.button, nullptr);
        EXPECT_EQ(&tap.button->object(), panel.FindChild("Close"));
        tap.button->Click();
        EXPECT_FALSE(panel.activeSelf());
    }
}

// The land is drawn under the HUD and the panel bar; neither lets it show through.
TEST_P(CoversTest, TheHudAndThePanelBarAreOpaque) {
    for (const char* path : {"Canvas/Hud", "Canvas/PanelButtons"})
        EXPECT_EQ(game->FindByPath(path)->Get<Image>()->color.a, 1) << path;
}

// Everything read or tapped, shown now or later, lies inside the canvas, at any height.
TEST_P(CoversTest, NothingSeenLeavesTheCanvas) {
    const CanvasRect canvas{0, 0, 720, height};
    std::vector<const SceneObject*> all;
    const SceneObject& root = *game->FindByPath("Canvas");
    CollectDescendants(root, root, all);
    for (const SceneObject* object : all) {
        if (!IsSeen(*object)) continue;
        const CanvasRect area = CanvasAreaOf(*object);
        EXPECT_TRUE(canvas.Contains(area.x, area.y) &&
                    canvas.Contains(area.x + area.w - 1, area.y + area.h - 1))
            << object->name << " at " << area.x << "," << area.y << " " << area.w << "x" << area.h;
    }
}

// The HUD keeps to the top; the panel bar to the bottom, the mission strip on it from the land's
// band down, the action button and the creature caption above them; the land fills the rest.
TEST_P(CoversTest, TheBarsKeepToTheEdgesAndTheLandFillsBetween) {
    const CanvasRect hud = Area("Canvas/Hud");
    const CanvasRect bar = Area("Canvas/PanelButtons");
    const CanvasRect strip = Area(scenepaths::kMissionStrip);
    const CanvasRect action = Area(scenepaths::kActionButton);
    const CanvasRect caption = Area("Canvas/CreatureCaption");
    EXPECT_EQ(hud, (CanvasRect{0, 0, 720, playfield::Top}));
    EXPECT_EQ(bar.y + bar.h, height);
    // Nothing of the land shows beside or under the strip.
    EXPECT_EQ(strip, (CanvasRect{0, playfield::BottomOn(height), 720, bar.y - strip.y}));
    EXPECT_LE(action.y + action.h, bar.y);
    EXPECT_LE(CanvasAreaOf(*game->FindByPath("Canvas/MissionStrip/Text")).x +
                  CanvasAreaOf(*game->FindByPath("Canvas/MissionStrip/Text")).w,
              action.x);
    EXPECT_GE(caption.y, playfield::Top);
    EXPECT_LE(caption.y + caption.h, strip.y);
    EXPECT_LE(caption.x + caption.w, action.x);
}

// A main panel fills the space between the HUD and the bar, over the world's button, which it
// hides and whose taps it takes.
TEST_P(CoversTest, AMainPanelFillsTheSpaceBetweenTheHudAndTheBar) {
    const CanvasRect bar = Area("Canvas/PanelButtons");
    const CanvasRect action = Area(scenepaths::kActionButton);
    for (const PanelWithClose& entry : kPanelsWithClose) {
        SCOPED_TRACE(entry.panel);
        const CanvasRect panel = Area(entry.panel);
        EXPECT_GE(panel.y, playfield::Top);
        EXPECT_LE(panel.y + panel.h, bar.y);
        EXPECT_GE(panel.y + panel.h, bar.y - 8);
        EXPECT_TRUE(panel.Contains(action.x, action.y) &&
                    panel.Contains(action.x + action.w - 1, action.y + action.h - 1));
    }
}

// A pop-up over the land lies whole between the HUD and the bar, about the canvas's middle.
TEST_P(CoversTest, APopUpStaysWholeInTheMiddle) {
    const CanvasRect bar = Area("Canvas/PanelButtons");
    const UiController& ui = *game->FindWithTag(tags::Controller)->Get<UiController>();
    std::vector<const SceneObject*> popUps(ui.otherPanels.begin(), ui.otherPanels.end());
    popUps.push_back(ui.NotificationsPanel);
    popUps.push_back(game->FindByPath("Canvas/Teleport"));
    for (const SceneObject* popUp : popUps) {
        // One inside a main panel (the bag's details) keeps its place in the panel.
        if (popUp->parent() != game->FindByPath("Canvas")) continue;
        SCOPED_TRACE(popUp->name);
        const CanvasRect area = CanvasAreaOf(*popUp);
        EXPECT_GE(area.y, playfield::Top);
        EXPECT_LE(area.y + area.h, bar.y);
        EXPECT_NEAR(area.y + area.h / 2, height / 2, 40);
    }
}

// A full-screen state, the shade behind a question and the rain cover the whole canvas; what a
// full-screen state says stays about its middle.
TEST_P(CoversTest, FullScreenStatesShadesAndTheRainCoverTheWholeCanvas) {
    const CanvasRect canvas{0, 0, 720, height};
    for (const char* path :
         {"Canvas/JourneyScreen", "Canvas/DeathScreen", "Canvas/LanguagePicker",
          "Canvas/RainFilter", "Canvas/QuitQuestion/Shade", "Canvas/ImportQuestion/Shade"})
        EXPECT_EQ(Area(path), canvas) << path;
    for (const char* path :
         {"Canvas/JourneyScreen", "Canvas/DeathScreen", "Canvas/LanguagePicker"}) {
        for (const SceneObject* shown : game->FindByPath(path)->children()) {
            const CanvasRect area = CanvasAreaOf(*shown);
            EXPECT_NEAR(area.y + area.h / 2, height / 2, 300) << path << "/" << shown->name;
        }
    }
}

// In a fight the two fighters stand at the land's fight place near its bottom edge, where the
// camera stops the ground: under the fight's buttons, with the blows' flashes over them.
TEST_P(CoversTest, TheFightersStandInSightUnderTheFightsButtons) {
    const LandDef& valley = content.lands.front();
    const GroundExtent ground{valley.origin.x, valley.origin.y, valley.Width(), valley.Height()};
    const Vec3 fighter = valley.World(valley.fightPlayer);
    const Camera camera = Camera::Following(fighter, ground, 720, height, playfield::Top,
                                            playfield::BottomOn(height));
    const float feet = camera.CanvasY(fighter.y - 0.5f);
    const float head = camera.CanvasY(fighter.y + 0.5f);
    EXPECT_LE(Area("Canvas/FightDisplay/Buttons").y + Area("Canvas/FightDisplay/Buttons").h, head);
    EXPECT_LE(feet, Area(scenepaths::kMissionStrip).y);
    const CanvasRect flash = Area("Canvas/FightDisplay/Flashes/PlayerHit");
    EXPECT_LE(flash.y, head);
    EXPECT_GE(flash.y + flash.h, feet);
}

}  // namespace
}  // namespace brivell
