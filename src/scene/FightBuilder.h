#pragma once

// The fight: the fight object with its places and sounds, and its display with the creature's
// values, the history, the buttons, the flashes of blows, the rewards and the teleport choice.

#include "scene/BuildContext.h"

namespace brivell {

// Needs the world's places.
void BuildFightObject(BuildContext& c);
// Before the main panels, which open over a running fight (a potion from the bag, say).
void BuildFightDisplay(BuildContext& c);
// The reward list and the teleport choice, over everything of the fight and the main panels.
void BuildFightPopUps(BuildContext& c);

}  // namespace brivell
