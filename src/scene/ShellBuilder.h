#pragma once

// The controller with the systems that others find by its tag, and the interface's frame: the
// canvas, the main buttons and panels, the notices and pop-ups of the back key, and the wiring of
// every text to the language switch.

#include "scene/BuildContext.h"

namespace brivell {

// The controller object, its systems and the map, in their starting state.
void BuildController(BuildContext& c);
void BuildCanvas(BuildContext& c);
// The online and settings panels; BuildSettings fills them.
void BuildEmptyMainPanels(BuildContext& c);
void BuildActionButton(BuildContext& c);
void BuildMainButtons(BuildContext& c);
void BuildNotices(BuildContext& c);
// Hands every table and caption to the translation; after the last builder that adds captions.
void WireTexts(BuildContext& c);
void ApplyStoredLanguage(BuildContext& c);

}  // namespace brivell
