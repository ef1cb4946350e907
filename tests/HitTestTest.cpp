/*
 * Checks how FindTapTarget turns a screen point into a target: the button that takes the tap, if
 * there is one, and whether the interface covers the point at all. Each test builds a small scene
 * through UiKit, taps it and compares both answers. Rectangles made later lie over earlier ones,
 * so the order of creation in a test decides what is on top. Nothing is rendered here; the search
 * works on the scene objects alone.
 */
#include "app/render/HitTest.h"

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/UiKit.h"

namespace brivell {
namespace {

class HitTestTest : public testing::Test {
protected:
    HeadlessPlatform device;
    Scene scene{device.platform()};

    SceneObject& Rect(const char* name, SceneObject* parent, float x, float y, float w, float h) {
        return UiKit(scene).Rect(parent, name, {x, y, w, h});
    }
    Button& ButtonAt(const char* name, SceneObject* parent, float x, float y, float w, float h) {
        return Rect(name, parent, x, y, w, h).Add<Button>();
    }
    TapTarget Tap(float x, float y, const SceneObject* hidden = nullptr) {
        return FindTapTarget(scene, x, y, hidden);
    }
};

TEST_F(HitTestTest, RectanglesArePlacedInTheirParentsArea) {
    SceneObject& panel = Rect("panel", nullptr, 100, 200, 400, 400);
    SceneObject& group = scene.Create("group", "", &panel);  // no rect: the panel's area
    // Offsets add up through the group to the panel: the button covers x 110 to 210 and y 220 to
    // 320. A tap at 115,225 is just inside, while 105,225 is in the panel but left of the button.
    Button& button = ButtonAt("button", &group, 10, 20, 100, 100);

    EXPECT_EQ(Tap(115, 225).button, &button);
    EXPECT_EQ(Tap(105, 225).button, nullptr);
    EXPECT_TRUE(IsUiRoot(panel));
    EXPECT_FALSE(IsUiRoot(button.object()));
}

TEST_F(HitTestTest, TheTopmostDrawnThingTakesTheTap) {
    Button& under = ButtonAt("under", nullptr, 0, 0, 720, 1280);
    Button& over = ButtonAt("over", nullptr, 100, 100, 200, 200);
    EXPECT_EQ(Tap(150, 150).button, &over);
    EXPECT_EQ(Tap(500, 500).button, &under);

    // A pop-up's backdrop keeps taps from the buttons under it.
    SceneObject& popup = Rect("popup", nullptr, 0, 0, 720, 1280);
    popup.Add<Image>();
    EXPECT_EQ(Tap(150, 150).button, nullptr);
    EXPECT_TRUE(Tap(150, 150).onInterface);

    // A see-through image does not.
    popup.Get<Image>()->color.a = 0;
    EXPECT_EQ(Tap(150, 150).button, &over);

    popup.SetActive(false);
    // The image is opaque again, so only the inactive object can explain why the tap gets through.
    popup.Get<Image>()->color.a = 1;
    EXPECT_EQ(Tap(150, 150).button, &over);

    // Nor does an overlay made to let taps through, like the rain.
    SceneObject& rain = Rect("rain", nullptr, 0, 0, 720, 1280);
    rain.Add<Image>().takesTaps = false;
    EXPECT_EQ(Tap(150, 150).button, &over);
    EXPECT_EQ(Tap(500, 500).button, &under);
}

TEST_F(HitTestTest, AnIconOnAButtonPassesTheTapToTheButton) {
    Button& slot = ButtonAt("slot", nullptr, 0, 0, 100, 100);
    // The icon's image is on top and takes taps, but it has no button of its own, so the target is
    // the button on its parent.
    Rect("icon", &slot.object(), 10, 10, 80, 80).Add<Image>().sprite = "item_sword";
    EXPECT_EQ(Tap(50, 50).button, &slot);

    // A disabled button gives no button to press, yet it still counts as interface, so the tap
    // must not fall through to the ground.
    slot.interactable = false;
    const TapTarget target = Tap(50, 50);
    EXPECT_EQ(target.button, nullptr);
    EXPECT_TRUE(target.onInterface);
}

TEST_F(HitTestTest, GroundIsWhatNoInterfaceCovers) {
    SceneObject& hud = Rect("hud", nullptr, 0, 0, 720, 100);
    hud.Add<TextLabel>().text = "Lv 7";  // text alone does not take taps
    // The bar covers x 0 to 300, so 100,20 hits it, while 500,20 is inside the hud's bare
    // rectangle, which has no image there.
    Rect("bar", &hud, 0, 0, 300, 40).Add<Image>();
    SceneObject& world = scene.Create("land");
    world.Add<SpriteRenderer>().sprite = "tile_grass";

    EXPECT_TRUE(Tap(100, 20).onInterface);
    EXPECT_FALSE(Tap(500, 20).onInterface);
    EXPECT_FALSE(Tap(360, 640).onInterface);
}

TEST_F(HitTestTest, InterfaceUnderAWorldObjectIsStillInterface) {
    SceneObject& holder = scene.Create("holder");
    Button& button = ButtonAt("button", &holder, 0, 0, 100, 100);
    EXPECT_EQ(Tap(50, 50).button, &button);
    holder.SetActive(false);
    EXPECT_EQ(Tap(50, 50).button, nullptr);
}

TEST_F(HitTestTest, TheSunkActionButtonIsLeftOut) {
    Button& behind = ButtonAt("behind", nullptr, 500, 900, 200, 200);
    Button& action = ButtonAt("action", nullptr, 500, 900, 200, 200);
    EXPECT_EQ(Tap(600, 1000).button, &action);
    // Passing the action button's object as hidden skips it in the search, and the button at the
    // same place beneath takes the tap.
    EXPECT_EQ(Tap(600, 1000, &action.object()).button, &behind);
}

}  // namespace
}  // namespace brivell
