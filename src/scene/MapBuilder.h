#pragma once

// The world map that the journey panel opens: the lands at three sizes with the current one
// marked, and the bestiary, a page per land with its people, its creatures and what they drop.

#include "scene/BuildContext.h"

namespace brivell {

// Needs the world (the creature kinds), the journey panel and the controller's map object.
void BuildMap(BuildContext& c);

}  // namespace brivell
