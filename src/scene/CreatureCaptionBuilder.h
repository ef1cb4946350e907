#pragma once

#include "scene/BuildContext.h"

namespace brivell {

// The creature's name and danger: a caption over the land while the player stands in its zone,
// and the top row of the fight panel with its picture. After the fight display.
void BuildCreatureCaptions(BuildContext& c);

}  // namespace brivell
