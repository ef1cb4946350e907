#include "scene/PlayerControls.h"

#include "platform/Scene.h"
#include "shell/GameIds.h"
#include "world/ActionButton.h"
#include "world/PlayerWalker.h"

namespace brivell {

bool PressAction(Scene& scene) {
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
    SceneObject* player = scene.FindWithTag(tags::Player);
    PlayerWalker* walker = player != nullptr ? player->Get<PlayerWalker>() : nullptr;
    if (walker != nullptr) walker->WalkTo(spot);
}

}  // namespace brivell
