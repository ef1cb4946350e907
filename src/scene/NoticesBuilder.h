#pragma once

#include "scene/BuildContext.h"

namespace brivell {

// The fading notices that tell what an action did, over the playfield and the panels.
void BuildFadingNotices(BuildContext& c);

}  // namespace brivell
