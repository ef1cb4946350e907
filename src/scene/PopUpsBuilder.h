#pragma once

#include "scene/BuildContext.h"

namespace brivell {

// The order in which pop-ups that come together are shown, one at a time. After the fight's
// pop-ups and the notices.
void BuildPopUpOrder(BuildContext& c);

}  // namespace brivell
