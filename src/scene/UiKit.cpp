/*
 * Makes widgets by layering: Rect creates the object with its UiRect, Fill and Label add an Image
 * or a TextLabel to it, and MakeButton and Bar combine those. The objects are created in the scene
 * given to the constructor, and callers get references to the components.
 */
#include "scene/UiKit.h"

namespace brivell {

SceneObject& UiKit::Rect(SceneObject* parent, std::string name, Box box) {
    SceneObject& object = scene_.Create(std::move(name), "", parent);
    auto& rect = object.Add<UiRect>();
    rect.x = box.x;
    rect.y = box.y;
    rect.w = box.w;
    rect.h = box.h;
    rect.anchor = box.anchor;
    return object;
}

Image& UiKit::Fill(SceneObject* parent, std::string name, Box box, Color color,
                   std::string sprite) {
    // The result is the Image, not the object; callers that need a parent for children go through
    // image.object().
    Image& image = Rect(parent, std::move(name), box).Add<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

TextLabel& UiKit::Label(SceneObject* parent, std::string name, Box box, std::string text, int size,
                        TextLabel::Align align) {
    TextLabel& label = Rect(parent, std::move(name), box).Add<TextLabel>();
    label.text = std::move(text);
    label.fontSize = size;
    label.align = align;
    label.color = palette::Text;
    return label;
}

Button& UiKit::MakeButton(SceneObject* parent, std::string name, Box box, std::string text,
                          TextLabel** caption) {
    Image& back = Fill(parent, std::move(name), box, palette::Button);
    Button& button = back.object().Add<Button>();
    // Tall buttons get larger text: a height of 104 gives size 30, a height of 60 gives 26.
    const int size = box.h >= 90 ? 30 : 26;
    // A centred label is centred both ways in its rectangle.
    TextLabel& label = Label(&back.object(), "Caption", {8, 0, box.w - 16, box.h}, std::move(text),
                             size, TextLabel::Align::Center);
    if (caption != nullptr) *caption = &label;
    return button;
}

Image& UiKit::Bar(SceneObject* parent, std::string name, Box box, Color color, TextLabel** label,
                  int size) {
    Image& back = Fill(parent, std::move(name), box, palette::BarBack);
    // The fill is a child of the back, so its box starts at 0, 0. It begins at full width, and the
    // returned image is this one, not the back.
    Image& fill = Fill(&back.object(), "Fill", {0, 0, box.w, box.h}, color);
    TextLabel& text =
        Label(&back.object(), "Points", {0, 0, box.w, box.h}, "", size, TextLabel::Align::Center);
    if (label != nullptr) *label = &text;
    return fill;
}

}  // namespace brivell
