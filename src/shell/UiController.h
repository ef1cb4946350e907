#pragma once

#include <array>
#include <vector>

#include "platform/Component.h"
#include "shell/GameIds.h"

namespace brivell {

class SceneObject;

// The main panels, at most one of them open; the back key closes pop-ups or asks whether
// to quit; the one-time notice about notifications.
class UiController : public ComponentOf<UiController> {
public:
    SceneObject* Profil = nullptr;
    SceneObject* Ekwipunek = nullptr;  // the inventory panel, carrier of EqSystem
    SceneObject* Podroz = nullptr;
    SceneObject* Online = nullptr;
    SceneObject* Ustawienia = nullptr;
    std::vector<SceneObject*> otherPanels;  // pop-ups the back key closes
    // The panels over the land (a stall, a person's offers, the missions, the map): a main panel
    // opened closes them, as it would open under them.
    std::vector<SceneObject*> overLand;
    SceneObject* sureYouWannaQuit = nullptr;
    SceneObject* NotificationsPanel = nullptr;

    void OnStart() override;
    void OnFrame() override;
    // Toggles main panel `loc` (a panels:: id) and closes the other main panels.
    void OpenClose(int loc);
    void NotificationsUnderstandable();

private:
    void Back();
    std::array<SceneObject*, kMainPanels> MainPanels() const;
};

}  // namespace brivell
