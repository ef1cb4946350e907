#pragma once

#include "scene/BuildContext.h"

namespace brivell {

// The missions' part of the scene, in build order.

// The marks over the persons and the places a mission calls into being. Needs the world.
void BuildMissionWorld(BuildContext& c);
// The strip of the accepted and the daily mission that opens the progress view.
void BuildMissionStrip(BuildContext& c);
// The persons' panels with every offer, the progress view with the cancel button and the daily
// mission's notice. Needs the inventory (accepting counts the items held) and the strip.
void BuildMissionPanels(BuildContext& c);

}  // namespace brivell
