#pragma once

// The interface as laid out on the canvas, without SDL: which objects form the interface, where
// their rectangles fall, and what a tap at a canvas point reaches.

#include "platform/Values.h"

namespace brivell {

class Button;
class InputField;
class Scene;
class SceneObject;

struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
    bool operator==(const CanvasRect&) const = default;
    bool Overlaps(const CanvasRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// The area the interface's roots are placed in: only its top left counts, as a root's own
// rectangle gives its size. The game's canvas (its root anchored Stretch) is fitted to the
// window's shape, so its area, CanvasAreaOf, is the canvas at its current height.
constexpr CanvasRect kCanvasArea{0, 0, 720, 1280};

// An object with a UiRect that no object with a UiRect holds: the top of an interface subtree.
bool IsUiRoot(const SceneObject& object);
// The object's area: its UiRect placed in the parent's area, or the parent's area without one.
CanvasRect AreaOf(const SceneObject& object, const CanvasRect& parent);
// The object's area on the canvas, folded down from the top of its interface subtree.
CanvasRect CanvasAreaOf(const SceneObject& object);

struct TapTarget {
    Button* button = nullptr;     // what the tap clicks, or null
    InputField* field = nullptr;  // the input field it lands on, to take the keyboard, or null
    bool onInterface = false;     // the tap landed on the interface, not on the ground
};

// What a tap at a canvas point reaches, as the player sees it: the topmost shown rectangle with
// a Button or a visible Image takes the tap, and it goes to the nearest Button at or above that
// object. A plain image, or a button that is not interactable, takes the tap and clicks
// nothing, so a pop-up never lets a tap through to the buttons under it. `hidden` (with its
// subtree) is left out: the action button while it is sunk.
TapTarget FindTapTarget(const Scene& scene, float x, float y, const SceneObject* hidden);

}  // namespace brivell
