#include "scene/PlayerControls.h"

#include <algorithm>

#include "persistence/SettingsSystem.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "scene/ScenePaths.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "shell/PopUpOrder.h"
#include "shell/UiController.h"
#include "world/ActionButton.h"
#include "world/PlayerWalker.h"

namespace brivell {

namespace {

Button* OkOf(const SceneObject* popUp) {
    if (popUp == nullptr || !popUp->IsActive()) return nullptr;
    const SceneObject* ok = popUp->FindChild(scenepaths::kOk);
    return ok != nullptr ? ok->Get<Button>() : nullptr;
}

// The last opened pop-up that has an OK, of those the back key closes or the first start's
// notice.
SceneObject* OpenWithOk(const Scene& scene) {
    if (scene.FindWithTag(tags::Controller) == nullptr) return nullptr;
    const UiController& ui = FindUi(scene);
    for (auto it = ui.otherPanels.rbegin(); it != ui.otherPanels.rend(); ++it) {
        if (OkOf(*it) != nullptr) return *it;
    }
    return OkOf(ui.NotificationsPanel) != nullptr ? ui.NotificationsPanel : nullptr;
}

// An open pop-up that waits for an answer, an OK or a yes or no. It stands over the world: a tap
// beside it is not a walk. One that offers a choice on the way (a journey's) lets the player walk.
bool AnswerAwaited(const SceneObject* popUp) {
    if (popUp == nullptr || !popUp->IsActive()) return false;
    return popUp->FindChild(scenepaths::kOk) != nullptr ||
           (popUp->FindChild(scenepaths::kYes) != nullptr &&
            popUp->FindChild(scenepaths::kNo) != nullptr);
}

bool ModalPopUpOpen(const Scene& scene) {
    if (scene.FindWithTag(tags::Controller) == nullptr) return false;
    const UiController& ui = FindUi(scene);
    return std::any_of(ui.otherPanels.begin(), ui.otherPanels.end(), AnswerAwaited) ||
           AnswerAwaited(ui.NotificationsPanel);
}

}  // namespace

bool PressAction(Scene& scene) {
    // A pop-up with an OK takes the key: it is answered, once it has stood a moment, and
    // nothing behind it is pressed.
    if (SceneObject* popUp = OpenWithOk(scene)) {
        Button& ok = *OkOf(popUp);
        const auto* order = FindController(scene).Get<PopUpOrder>();
        if (!ok.interactable || (order != nullptr && !order->Settled(*popUp))) return false;
        ok.Click();
        return true;
    }
    SceneObject* object = scene.FindWithTag(tags::ActionButton);
    ActionButton* button = object != nullptr ? object->Get<ActionButton>() : nullptr;
    return button != nullptr && button->Press();
}

// One without the rising motion stands up for good.
bool IsActionButtonUp(const SceneObject& actionButton) {
    const auto* button = actionButton.Get<ActionButton>();
    return button == nullptr || button->raised;
}

void WalkPlayerTo(Scene& scene, Vec3 spot) {
    if (ModalPopUpOpen(scene)) return;
    SceneObject* player = scene.FindWithTag(tags::Player);
    PlayerWalker* walker = player != nullptr ? player->Get<PlayerWalker>() : nullptr;
    if (walker != nullptr) walker->WalkTo(spot);
}

void QuitGame(Scene& scene) {
    FindSettings(scene).QuitGame();
}

bool NotificationsNoticeShown(const Scene& scene) {
    return FindUi(scene).NotificationsPanel->activeSelf();
}

}  // namespace brivell
