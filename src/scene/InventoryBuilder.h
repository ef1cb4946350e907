#pragma once

// The items: the catalogue of item prototypes, and the bag panel with its places, the details of
// an item and the strip shown while one is being moved.

#include "scene/BuildContext.h"

namespace brivell {

void BuildItemCatalogue(BuildContext& c);
void BuildInventoryPanel(BuildContext& c);

}  // namespace brivell
