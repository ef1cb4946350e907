#pragma once

#include "platform/Component.h"

namespace brivell {

class SceneObject;

// The main panels and the back key.
class UiController : public ComponentOf<UiController> {
public:
    SceneObject* Ekwipunek = nullptr;  // the inventory panel, carrier of EqSystem
};

}  // namespace brivell
