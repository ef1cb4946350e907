// The interface pass of the front end: widgets in hierarchy order over the world.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "app/render/DrawValues.h"
#include "app/render/FieldText.h"
#include "app/render/FrontEnd.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/PlayerControls.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

constexpr Color kButtonFrame{0.23f, 0.14f, 0.07f, 0.9f};
constexpr Color kDimmed{0.1f, 0.08f, 0.06f, 0.5f};
constexpr float kFrameWidth = 4;
constexpr float kActionSlideSeconds = 0.15f;

}  // namespace

void FrontEnd::DrawInterface(SceneObject& object, const CanvasRect& parent) {
    if (!object.activeSelf()) return;
    Listen(object);
    const CanvasRect area = AreaOf(object, parent);
    if (object.tag == tags::ActionButton) return DrawActionButton(object, area);
    DrawWidgets(object, area);
}

// Rises out of its own rectangle and sinks back into it over a short time.
void FrontEnd::DrawActionButton(SceneObject& object, CanvasRect area) {
    actionButton_ = &object;
    const float step = frameSeconds_ / kActionSlideSeconds;
    const float target = IsActionButtonUp(object) ? 1.0f : 0.0f;
    actionShown_ = quality_.slides
                       ? std::clamp(actionShown_ + (target > 0 ? step : -step), 0.0f, 1.0f)
                       : target;
    if (actionShown_ != target) motionsRunning_ = true;
    const float shown = actionShown_;
    if (shown <= 0) return;
    if (shown >= 1) return DrawWidgets(object, area);
    const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y),
                        static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
    area.y += std::round((1 - shown) * area.h);
    DrawWidgets(object, area);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrontEnd::DrawWidgets(const SceneObject& object, const CanvasRect& area) {
    if (const auto* image = object.Get<Image>()) DrawImage(*image, area);
    if (object.Get<Rain>() != nullptr) DrawRain(area);
    if (const auto* effect = object.Get<ParticleEffect>()) DrawSparks(*effect, area);
    if (const auto* label = object.Get<TextLabel>()) labels_->Draw(*label, area);
    if (const auto* dropdown = object.Get<Dropdown>()) DrawDropdown(*dropdown, area);
    if (const auto* field = object.Get<InputField>()) DrawInputField(*field, area);
    for (SceneObject* child : object.children())
        DrawInterface(*child, area);
    if (const auto* button = object.Get<Button>(); button != nullptr && object.Get<UiRect>())
        DrawButtonFrame(*button, object, area);
}

// A drop-down shows its chosen option; the scene's buttons step through the others.
void FrontEnd::DrawDropdown(const Dropdown& dropdown, const CanvasRect& area) {
    auto [it, made] = dropdownLabels_.try_emplace(&dropdown);
    TextLabel& label = it->second;
    if (made) {
        label.fontSize = 28;
        label.color = {0.97f, 0.93f, 0.84f, 1};
        label.align = TextLabel::Align::Center;
    }
    // Copied into the label's own room: no string is made per frame.
    if (dropdown.value >= 0 && dropdown.value < static_cast<int>(dropdown.options.size()))
        label.text = dropdown.options[dropdown.value];
    else
        label.text.clear();
    labels_->Draw(label, area);
}

// The field's text from its top left in rows, framed while it has the keyboard.
void FrontEnd::DrawInputField(const InputField& field, const CanvasRect& area) {
    constexpr float kMargin = 12;
    constexpr int kFontSize = 22;
    // Rows are cut for the widest letters, about an em; a row of the font's is under 1.2 em.
    constexpr float kRowHeight = 1.2f * kFontSize;
    constexpr Color kFocusFrame{0.97f, 0.78f, 0.3f, 1};
    auto [it, made] = fieldViews_.try_emplace(&field);
    FieldView& view = it->second;
    if (made) {
        view.label.fontSize = kFontSize;
        view.label.color = {0.97f, 0.93f, 0.84f, 1};
        view.seen = field.text;
    }
    // What the player types or pastes is noted as seen at once; any other new text is the game's.
    if (field.text != view.seen) {
        if (!field.text.empty()) SDL_SetClipboardText(field.text.c_str());
        view.seen = field.text;
    }
    view.drawnIn = framesDrawn_;
    view.area = area;
    const CanvasRect inside{area.x + kMargin, area.y + kMargin, area.w - 2 * kMargin,
                            area.h - 2 * kMargin};
    const bool editing = &field == focused_;
    if (made || field.text != view.shownText || editing != view.shownEditing) {
        view.shownText = field.text;
        view.shownEditing = editing;
        view.label.text = FieldRows(field.text, static_cast<int>(inside.w / kFontSize),
                                    static_cast<int>(inside.h / kRowHeight), editing);
    }
    labels_->Draw(view.label, inside);
    if (&field != focused_) return;
    const float t = kFrameWidth;
    Fill({area.x, area.y, area.w, t}, kFocusFrame);
    Fill({area.x, area.y + area.h - t, area.w, t}, kFocusFrame);
    Fill({area.x, area.y + t, t, area.h - 2 * t}, kFocusFrame);
    Fill({area.x + area.w - t, area.y + t, t, area.h - 2 * t}, kFocusFrame);
}

// Filled from the left by fillAmount; an image without a sprite is a rectangle of its colour.
void FrontEnd::DrawImage(const Image& image, const CanvasRect& area) {
    const float fill = ShownFill(image.fillAmount);
    if (fill <= 0 || !(image.color.a > 0)) return;
    const SDL_Rect* sprite = image.sprite.empty() ? nullptr : SpriteNamed(image.sprite);
    if (sprite == nullptr) return Fill({area.x, area.y, area.w * fill, area.h}, image.color);
    SDL_Rect source = *sprite;
    source.w = std::max(1, static_cast<int>(std::round(static_cast<float>(sprite->w) * fill)));
    const float shownWidth = area.w * static_cast<float>(source.w) / static_cast<float>(sprite->w);
    const SDL_FRect to{area.x, area.y, shownWidth, area.h};
    SDL_Texture* texture = sprites_->texture();
    SDL_SetTextureColorMod(texture, ChannelByte(image.color.r), ChannelByte(image.color.g),
                           ChannelByte(image.color.b));
    SDL_SetTextureAlphaMod(texture, ChannelByte(image.color.a));
    SDL_RenderCopyF(renderer_, texture, &source, &to);
}

// A critical blow bursts into sparks that fly out of the middle of its flash and fade.
void FrontEnd::DrawSparks(const ParticleEffect& effect, const CanvasRect& area) {
    constexpr double kSeconds = 0.3;
    constexpr float kSize = 10;
    SparkBurst& burst = sparks_[&effect];
    if (effect.playRequests != burst.seen) {
        burst.seen = effect.playRequests;
        burst.startedAt = sceneTime_;
    }
    const int count = quality_.sparks;
    if (burst.startedAt < 0 || count == 0) return;
    const auto t = static_cast<float>((sceneTime_ - burst.startedAt) / kSeconds);
    if (t >= 1) return;
    motionsRunning_ = true;
    const float reach = kSize + t * 0.6f * std::max(area.w, area.h);
    const Color spark{1, 0.85f, 0.3f, 1 - t};
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / count;
        Fill({area.x + area.w / 2 + std::cos(angle) * reach - kSize / 2,
              area.y + area.h / 2 + std::sin(angle) * reach - kSize / 2, kSize, kSize},
             spark);
    }
}

// Drops fall at speeds and places of their own, the same for each drop from frame to frame, and
// come round again at the top.
void FrontEnd::DrawRain(const CanvasRect& area) {
    constexpr Color kDrop{0.78f, 0.85f, 0.97f, 0.5f};
    constexpr float kLength = 30, kWidth = 3;
    const int drops = quality_.raindrops;
    if (drops == 0 || area.w <= 0 || area.h <= 0) return;
    motionsRunning_ = true;
    for (int i = 0; i < drops; ++i) {
        // A multiplicative hash of the drop's number spreads the drops without a random source.
        const uint32_t hash = static_cast<uint32_t>(i + 1) * 2654435761u;
        const float x = static_cast<float>(hash % 10007) / 10007 * area.w;
        const float speed = 900 + static_cast<float>((hash >> 8) % 600);
        const float phase = static_cast<float>((hash >> 4) % 4099) / 4099;
        const float fall = std::fmod(
            phase * (area.h + kLength) + static_cast<float>(sceneTime_) * speed, area.h + kLength);
        Fill({area.x + x, area.y + fall - kLength, kWidth, kLength}, kDrop);
    }
}

void FrontEnd::DrawButtonFrame(const Button& button, const SceneObject& object,
                               const CanvasRect& area) {
    if (verbose_ && (area.w < MinButtonSize || area.h < MinButtonSize) &&
        warnedButtons_.insert(&button).second) {
        std::fprintf(stderr, "brivell: the button \"%s\" is %g x %g canvas px, under %g x %g\n",
                     object.name.c_str(), area.w, area.h, MinButtonSize, MinButtonSize);
    }
    if (!button.interactable) Fill(area, kDimmed);
    const float t = kFrameWidth;
    Fill({area.x, area.y, area.w, t}, kButtonFrame);
    Fill({area.x, area.y + area.h - t, area.w, t}, kButtonFrame);
    Fill({area.x, area.y + t, t, area.h - 2 * t}, kButtonFrame);
    Fill({area.x + area.w - t, area.y + t, t, area.h - 2 * t}, kButtonFrame);
}

}  // namespace brivell
