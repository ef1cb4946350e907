// Taps and keys of the front end, turned into calls of the game: button clicks, the action key,
// walks to a tapped spot.

#include "app/render/FrontEnd.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "scene/PlayerControls.h"

namespace brivell {

void FrontEnd::Handle(const SDL_Event& event, Scene& scene) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                TapDown(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                        scene);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                TapUp(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                      scene);
            break;
        case SDL_WINDOWEVENT:
            windowChanged_ = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) break;
            switch (event.key.keysym.sym) {
                case SDLK_SPACE:
                case SDLK_e:
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    PressActionKey(scene);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// A button is clicked when the finger lifts over the button it went down on.
void FrontEnd::TapDown(float x, float y, Scene& scene) {
    const TapTarget target = FindTapTarget(scene, x, y, SunkActionButton());
    pressed_ = target.button;
    if (!target.onInterface) WalkPlayerTo(scene, camera_.WorldAt(x, y));
}

void FrontEnd::TapUp(float x, float y, Scene& scene) {
    const TapTarget target = FindTapTarget(scene, x, y, SunkActionButton());
    const Button* pressed = pressed_;
    pressed_ = nullptr;
    if (target.button == nullptr || target.button != pressed) return;
    audio_->Play("click", masterVolume_);
    target.button->Click();
}

void FrontEnd::PressActionKey(Scene& scene) {
    if (PressAction(scene)) audio_->Play("click", masterVolume_);
}

// The action button while it is down, to be left out of taps; null when it is up.
const SceneObject* FrontEnd::SunkActionButton() const {
    if (actionButton_ == nullptr || IsActionButtonUp(*actionButton_)) return nullptr;
    return actionButton_;
}

}  // namespace brivell
