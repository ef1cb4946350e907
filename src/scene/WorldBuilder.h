#pragma once

// The lands: their ground, the arrival and fight places, the creature kinds and the spawners
// that keep them about, and the zones of roads, deeds and persons.

#include "scene/BuildContext.h"

namespace brivell {

// Needs the item catalogue (creatures drop its prototypes).
void BuildWorld(BuildContext& c);

}  // namespace brivell
