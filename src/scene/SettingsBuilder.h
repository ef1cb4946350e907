#pragma once

// The settings and online panels and what they open: the guide, the export and import screen,
// the question before the save is removed, the save indicators, the notice of a save that could
// not be read, and the language picker of the first start.

#include "scene/BuildContext.h"

namespace brivell {

// Fills the two main panels that BuildEmptyMainPanels made; after the notices, so that the
// panels' pop-ups and the picker lie over everything else.
void BuildSettings(BuildContext& c);

}  // namespace brivell
