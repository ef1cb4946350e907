#pragma once

// The timed states: the journey panel with a page per land, the question before a journey, the
// rain, and the full-screen journey and death waits.

#include "scene/BuildContext.h"

namespace brivell {

void BuildJourneyPanel(BuildContext& c);
// Needs the world's roads.
void BuildJourneyConfirmation(BuildContext& c);
void BuildTimedScreens(BuildContext& c);

}  // namespace brivell
