#pragma once

// The fight: the fight object with its places and sounds, and its display with the creature's
// values, the history, the buttons, the flashes of blows, the rewards and the teleport choice.

#include "scene/BuildContext.h"

namespace brivell {

// Needs the world's places.
void BuildFightObject(BuildContext& c);
void BuildFightDisplay(BuildContext& c);

}  // namespace brivell
