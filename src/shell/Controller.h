#pragma once

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace brivell {

// The object tagged "controller" carries the game's shared systems: settings, timed states,
// missions, texts and the interface. Every game scene has it from the start.
inline SceneObject& Controller(const Scene& scene) {
    return *scene.FindWithTag("controller");
}

}  // namespace brivell
