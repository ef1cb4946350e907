#include "world/ActionButton.h"

#include "combat/Fight.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "shell/Lookups.h"
#include "shell/UiController.h"

namespace brivell {
namespace {

// A hidden button is out of reach, as is one that cannot be tapped.
bool ClickIfShown(Button& button) {
    if (!button.interactable || !button.IsActive()) return false;
    button.Click();
    return true;
}

}  // namespace

void ActionButton::OnCreate() {
    button_ = object().Get<Button>();
    animator_ = object().Get<Animator>();
}

void ActionButton::OnFrame() {
    if (animator_->ConsumeTrigger(raised ? "down" : "up")) raised = !raised;
}

bool ActionButton::Press() {
    Fight& fight = FindFight(scene());
    if (fight.isInFight) return ClickIfShown(*fight.AttackBtn);
    return raised && !UnderAMainPanel() && ClickIfShown(*button_);
}

// An open main panel covers the button, so the key reaches it no more than a tap does.
bool ActionButton::UnderAMainPanel() const {
    const UiController& ui = FindUi(scene());
    for (const SceneObject* panel :
         {ui.Profil, ui.Ekwipunek, ui.Podroz, ui.Online, ui.Ustawienia}) {
        if (panel != nullptr && panel->activeSelf()) return true;
    }
    return false;
}

}  // namespace brivell
