// What lies over what on the canvas: a mark over a button leaves the button's word free, a
// panel's close button has its corner to itself, and the land does not show through the HUD and
// the panel bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/render/HitTest.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/ScenePaths.h"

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

class CoversTest : public testing::Test {
protected:
    HeadlessPlatform device;
    Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    std::unique_ptr<Scene> game = MakeGame(device.platform(), content);
};

// The guide's mark on the panel bar's settings button once covered the last letter of its
// word; it sits above the word's line now (a centred line of the font is under 1.2 of its size
// high), inside the bar.
TEST_F(CoversTest, TheGuidesMarkOnTheSettingsButtonLeavesItsWordFree) {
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
TEST_F(CoversTest, APanelsCloseButtonHasItsCornerToItself) {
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
TEST_F(CoversTest, ATapOnAMainPanelsCloseButtonClosesIt) {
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
TEST_F(CoversTest, TheHudAndThePanelBarAreOpaque) {
    for (const char* path : {"Canvas/Hud", "Canvas/PanelButtons"})
        EXPECT_EQ(game->FindByPath(path)->Get<Image>()->color.a, 1) << path;
}

}  // namespace
}  // namespace brivell
