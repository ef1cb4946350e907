// What lies over what on the canvas: a mark over a button leaves the button's word free, and the
// land does not show through the HUD and the panel bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/render/HitTest.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/ScenePaths.h"

namespace brivell {
namespace {

CanvasRect CanvasAreaOf(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent())
        chain.push_back(o);
    CanvasRect area = kCanvasArea;
    for (auto o = chain.rbegin(); o != chain.rend(); ++o)
        area = AreaOf(**o, area);
    return area;
}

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

// The land is drawn under the HUD and the panel bar; neither lets it show through.
TEST_F(CoversTest, TheHudAndThePanelBarAreOpaque) {
    for (const char* path : {"Canvas/Hud", "Canvas/PanelButtons"})
        EXPECT_EQ(game->FindByPath(path)->Get<Image>()->color.a, 1) << path;
}

}  // namespace
}  // namespace brivell
