#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace brivell {

// Lets a button show or hide a panel: the scene binds Show or Hide of the panel's switch.
class PanelSwitch : public ComponentOf<PanelSwitch> {
public:
    void Show() { object().SetActive(true); }
    void Hide() { object().SetActive(false); }
};

}  // namespace brivell
