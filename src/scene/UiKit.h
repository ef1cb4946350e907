#pragma once

// Small helpers that make the widgets of the interface: a rectangle in the portrait canvas, a
// box, a label, a button with its caption.

#include <string>

#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace brivell {

// A rectangle as laid out on the 720 x 1280 canvas, and where it keeps to on a taller one.
struct Box {
    float x, y, w, h;
    Anchor anchor = Anchor::WithParent;
};

namespace palette {
inline constexpr Color Panel{0.13f, 0.11f, 0.09f, 0.92f};
inline constexpr Color Solid{0.13f, 0.11f, 0.09f, 1};
inline constexpr Color PanelLight{0.27f, 0.22f, 0.17f, 1};
inline constexpr Color Button{0.55f, 0.36f, 0.18f, 1};
inline constexpr Color Text{0.97f, 0.93f, 0.84f, 1};
inline constexpr Color Health{0.80f, 0.16f, 0.14f, 1};
inline constexpr Color Energy{0.20f, 0.52f, 0.85f, 1};
inline constexpr Color Experience{0.90f, 0.72f, 0.16f, 1};
inline constexpr Color BarBack{0.08f, 0.06f, 0.05f, 0.85f};
}  // namespace palette

class UiKit {
public:
    explicit UiKit(Scene& scene) : scene_(scene) {}

    // An object placed in the canvas, relative to its parent's rectangle.
    SceneObject& Rect(SceneObject* parent, std::string name, Box box);
    Image& Fill(SceneObject* parent, std::string name, Box box, Color color,
                std::string sprite = "");
    TextLabel& Label(SceneObject* parent, std::string name, Box box, std::string text,
                     int size = 28, TextLabel::Align align = TextLabel::Align::Left);
    // A button with a background and a caption label as its child; the caption is returned
    // through `caption` when asked for.
    Button& MakeButton(SceneObject* parent, std::string name, Box box, std::string text,
                       TextLabel** caption = nullptr);
    // A bar: a dark back, a fill image (returned) and a centred label (through `label`).
    Image& Bar(SceneObject* parent, std::string name, Box box, Color color,
               TextLabel** label = nullptr, int size = 24);

private:
    Scene& scene_;
};

}  // namespace brivell
