#pragma once

// The lands: their ground, the arrival and fight places, the creature kinds and the spawners
// that keep them about, and the zones of roads, deeds and persons.

#include "scene/BuildContext.h"

namespace brivell {

// Needs the item catalogue (creatures drop its prototypes).
void BuildWorld(BuildContext& c);

// A trigger zone of the kind on `object`, with the icons of every kind.
OnTriggerAction& Zone(SceneObject& object, int kind);
// Something standing in a land with a zone about it: a road sign, a deed's spot, a person, a shop.
OnTriggerAction& ZoneAt(BuildContext& c, SceneObject& parent, std::string name, Vec3 position,
                        const std::string& sprite, int kind);

}  // namespace brivell
