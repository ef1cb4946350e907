// The save's notices ("Saving…", "Saved") come and go over whatever the player is looking at:
// they lie where nothing is read or tapped, whichever panel is open.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/render/HitTest.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "scene/MakeGame.h"
#include "scene/ScenePaths.h"

namespace brivell {
namespace {

// A caption or a button (a panel's title and close X among them), shown now or later.
void CollectReadOrTapped(const SceneObject& object, std::vector<const SceneObject*>& out) {
    if (object.Get<TextLabel>() != nullptr || object.Get<Button>() != nullptr)
        out.push_back(&object);
    for (const SceneObject* child : object.children())
        CollectReadOrTapped(*child, out);
}

// The HUD, the five main panels, a stall, the map with its bestiary, and what stands over the
// land.
constexpr const char* kBeneath[] = {
    "Canvas/Hud",          scenepaths::kProfile,  scenepaths::kBag,      scenepaths::kJourney,
    scenepaths::kOnline,   scenepaths::kSettings, "Canvas/Shop0_0",      scenepaths::kWorldMap,
    scenepaths::kBestiary, "Canvas/PanelButtons", "Canvas/ActionButton", "Canvas/MissionStrip",
};

TEST(SavedNotice, TheSavesNoticesCoverNothingReadOrTapped) {
    HeadlessPlatform device;
    const std::unique_ptr<Scene> game = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    const CanvasRect hud = CanvasAreaOf(*game->FindByPath("Canvas/Hud"));
    for (const char* notice : {"Canvas/GameSaved", "Canvas/Saving"}) {
        SCOPED_TRACE(notice);
        const CanvasRect area = CanvasAreaOf(*game->FindByPath(notice));
        EXPECT_TRUE(hud.Contains(area.x, area.y) &&
                    hud.Contains(area.x + area.w - 1, area.y + area.h - 1));
        for (const char* path : kBeneath) {
            SCOPED_TRACE(path);
            const SceneObject* beneath = game->FindByPath(path);
            ASSERT_NE(beneath, nullptr);
            std::vector<const SceneObject*> seen;
            CollectReadOrTapped(*beneath, seen);
            for (const SceneObject* object : seen)
                EXPECT_FALSE(CanvasAreaOf(*object).Overlaps(area)) << object->name;
        }
    }
}

}  // namespace
}  // namespace brivell
