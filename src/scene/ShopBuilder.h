#pragma once

// The shops of every land: a stall in the world whose zone opens the shop's panel, and the panel
// with its wares, their prices after the discount, a chosen ware's details and the buy button.

#include "scene/BuildContext.h"

namespace brivell {

// Needs the world (the lands' ground), the item catalogue and the inventory panel.
void BuildShops(BuildContext& c);

}  // namespace brivell
