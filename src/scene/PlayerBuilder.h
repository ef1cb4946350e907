#pragma once

// The player: the walking figure with its statistics, the heads-up display and the profile
// panel with the statistics and skills.

#include "scene/BuildContext.h"

namespace brivell {

void BuildPlayer(BuildContext& c);
void BuildHud(BuildContext& c);
void BuildProfilePanel(BuildContext& c);

}  // namespace brivell
