/*
 * Opens and closes the interface's panels, reading what is open from the objects' own active flags
 * instead of keeping a record. OpenClose answers a panel number and Back answers the back key,
 * polled every frame; both take the main panels from MainPanels. The notice about notifications
 * shows at each start until its preference is 1.
 */
#include "shell/UiController.h"

#include <algorithm>

#include "platform/Scene.h"
#include "shell/GameIds.h"

namespace brivell {

void UiController::OnStart() {
    NotificationsPanel->SetActive(platform().prefs.GetInt(prefkeys::NotificationsNoticeRead) != 1);
}

void UiController::OnFrame() {
    if (platform().input.BackPressed()) Back();
}

void UiController::NotificationsUnderstandable() {
    platform().prefs.SetInt(prefkeys::NotificationsNoticeRead, 1);
    NotificationsPanel->SetActive(false);
}

void UiController::OpenClose(int loc) {
    const std::array<SceneObject*, kMainPanels> panels = MainPanels();
    if (loc < 0 || loc >= static_cast<int>(panels.size())) return;
    SceneObject* chosen = panels[loc];
    // Pressing an open panel's button only closes it; the panels over the land are left alone.
    if (chosen->activeSelf()) {
        chosen->SetActive(false);
        return;
    }
    chosen->SetActive(true);
    for (SceneObject* other : panels) {
        if (other != chosen) other->SetActive(false);
    }
    for (SceneObject* over : overLand)
        over->SetActive(false);
}

void UiController::Back() {
    const bool popUpShown = std::any_of(otherPanels.begin(), otherPanels.end(),
                                        [](const SceneObject* p) { return p->activeSelf(); });
    // With pop-ups to close but none open, the back key means leaving the game: ask first.
    if (!otherPanels.empty() && !popUpShown) {
        // Returns with the main panels untouched, so one that was open stays open.
        sureYouWannaQuit->SetActive(true);
        return;
    }
    for (SceneObject* panel : otherPanels)
        panel->SetActive(false);
    for (SceneObject* panel : MainPanels())
        panel->SetActive(false);
}

std::array<SceneObject*, kMainPanels> UiController::MainPanels() const {
    // The order must match the panels:: numbers: Journey is 2 and gives Podroz.
    return {Profil, Ekwipunek, Podroz, Online, Ustawienia};
}

}  // namespace brivell
