// Taps and keys of the front end: buttons, the action button (the attack in a fight), walking
// to a tapped spot.

#include "app/render/FrontEnd.h"

#include "app/render/SdlInput.h"
#include "combat/Fight.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Scene.h"

namespace brivell {

void FrontEnd::Handle(const SDL_Event& event, Scene& scene, SdlInput& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                TapDown(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                        scene, input);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                TapUp(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                      scene);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) break;
            switch (event.key.keysym.sym) {
                case SDLK_SPACE:
                case SDLK_e:
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    PressActionButton(scene);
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
void FrontEnd::TapDown(float x, float y, Scene& scene, SdlInput& input) {
    const TapTarget target = FindTapTarget(scene, x, y, SunkActionButton());
    pressed_ = target.button;
    if (target.onInterface) return;
    if (const SceneObject* player = scene.FindWithTag("Player"))
        input.WalkTo(camera_.WorldAt(x, y), *player);
}

void FrontEnd::TapUp(float x, float y, Scene& scene) {
    const TapTarget target = FindTapTarget(scene, x, y, SunkActionButton());
    const Button* pressed = pressed_;
    pressed_ = nullptr;
    if (target.button == nullptr || target.button != pressed) return;
    audio_->Play("click", masterVolume_);
    target.button->Click();
}

void FrontEnd::PressActionButton(Scene& scene) {
    // In a fight the same keys strike: the attack button is the action of that moment.
    const SceneObject* fightObject = scene.FindWithTag("enymieBattle");
    const Fight* fight = fightObject != nullptr ? fightObject->Get<Fight>() : nullptr;
    if (fight != nullptr && fight->isInFight && fight->AttackBtn != nullptr) {
        if (fight->AttackBtn->interactable && fight->AttackBtn->IsActive()) {
            audio_->Play("click", masterVolume_);
            fight->AttackBtn->Click();
        }
        return;
    }
    SceneObject* button = scene.FindWithTag("actionbtn");
    if (button == nullptr || button != actionButton_ || SunkActionButton() != nullptr) return;
    if (Button* press = button->Get<Button>(); press != nullptr && press->interactable) {
        audio_->Play("click", masterVolume_);
        press->Click();
    }
}

// The action button while it is down, to be left out of taps; null when it is up or has no
// animator to move it.
const SceneObject* FrontEnd::SunkActionButton() const {
    if (actionButton_ == nullptr || actionMotion_.raised()) return nullptr;
    return actionButton_->Get<Animator>() != nullptr ? actionButton_ : nullptr;
}

}  // namespace brivell
