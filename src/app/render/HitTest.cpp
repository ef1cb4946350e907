/*
 * Finds what a canvas point reaches by walking the scene against its drawing order, so the first
 * hit is the topmost one. TopmostInRoots goes down to the interface roots, TopmostAt searches each
 * subtree while placing rectangles, and FindTapTarget then climbs from the hit to a Button.
 * CanvasAreaOf folds the same AreaOf steps from the top down to one object.
 */
#include "app/render/HitTest.h"

#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace brivell {
namespace {

// A Button takes taps even without an image or when not interactable; an image that is fully
// transparent or has no fill lets them through.
bool TakesTaps(const SceneObject& object) {
    if (object.Get<UiRect>() == nullptr) return false;
    if (object.Get<Button>() != nullptr) return true;
    const Image* image = object.Get<Image>();
    return image != nullptr && image->takesTaps && image->color.a > 0 && image->fillAmount > 0;
}

// The topmost object under the point in this subtree: children are drawn over their parent,
// later siblings over earlier ones.
const SceneObject* TopmostAt(const SceneObject& object, const CanvasRect& parent, float x, float y,
                             const SceneObject* hidden) {
    if (!object.activeSelf() || &object == hidden) return nullptr;
    const CanvasRect area = AreaOf(object, parent);
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children are tried before the parent's own rectangle is tested, so a child that sticks
        // out of its parent can still be hit.
        if (const SceneObject* hit = TopmostAt(**it, area, x, y, hidden)) return hit;
    }
    return TakesTaps(object) && area.Contains(x, y) ? &object : nullptr;
}

// Interface roots in reverse drawing order, stopping at the first that holds a hit.
const SceneObject* TopmostInRoots(const std::vector<SceneObject*>& objects, float x, float y,
                                  const SceneObject* hidden) {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const SceneObject& object = **it;
        if (!object.activeSelf()) continue;
        const SceneObject* hit = IsUiRoot(object) ? TopmostAt(object, kCanvasArea, x, y, hidden)
                                                  : TopmostInRoots(object.children(), x, y, hidden);
        if (hit != nullptr) return hit;
    }
    return nullptr;
}

}  // namespace

bool IsUiRoot(const SceneObject& object) {
    if (object.Get<UiRect>() == nullptr) return false;
    // The whole chain is climbed, as objects without a UiRect may stand between two that have one.
    for (const SceneObject* up = object.parent(); up != nullptr; up = up->parent()) {
        if (up->Get<UiRect>() != nullptr) return false;
    }
    return true;
}

CanvasRect AreaOf(const SceneObject& object, const CanvasRect& parent) {
    const UiRect* rect = object.Get<UiRect>();
    if (rect == nullptr) return parent;
    // A rectangle at (20, 30) in a parent at (100, 200) lands at (120, 230).
    return {parent.x + rect->x, parent.y + rect->y, rect->w, rect->h};
}

CanvasRect CanvasAreaOf(const SceneObject& object) {
    if (object.parent() == nullptr) return AreaOf(object, kCanvasArea);
    return AreaOf(object, CanvasAreaOf(*object.parent()));
}

TapTarget FindTapTarget(const Scene& scene, float x, float y, const SceneObject* hidden) {
    const SceneObject* hit = TopmostInRoots(scene.roots(), x, y, hidden);
    if (hit == nullptr) return {};
    // The field is taken from the hit object alone, while the button may belong to an object above
    // it.
    InputField* field = hit->Get<InputField>();
    for (const SceneObject* up = hit; up != nullptr; up = up->parent()) {
        if (Button* button = up->Get<Button>()) {
            // The nearest Button ends the climb even when it is not interactable, so an outer
            // button is not clicked in its place.
            return {button->interactable ? button : nullptr, field, true};
        }
    }
    return {nullptr, field, true};
}

}  // namespace brivell
