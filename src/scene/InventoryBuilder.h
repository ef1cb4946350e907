#pragma once

// The items: the catalogue of item prototypes, and the bag panel with its places, the details of
// an item and the strip shown while one is being moved.

#include "scene/BuildContext.h"

namespace brivell {

void BuildItemCatalogue(BuildContext& c);
void BuildInventoryPanel(BuildContext& c);
// The question before an item of the bag is sold, asked by its details' throw-away button: after
// the panel bar, so that its shade lies over the bar and takes its taps.
void BuildSaleQuestion(BuildContext& c);

}  // namespace brivell
