#pragma once

// The way into the last land and out of its story: the gate that stands before the realm while
// the gatekeeper's chain is open, the boss place button on the gate land's journey page that
// sets off through it once the chain is claimed, and the ending that the realm's lord leaves
// behind when he falls.

#include "scene/BuildContext.h"

namespace brivell {

// The land of the realm's lord, or -1 when the world has none.
int RealmOf(const Content& content);

// Needs the world, the journey panel and its confirmation, the missions and the fight's reward
// panel (the ending opens over it).
void BuildGate(BuildContext& c);

}  // namespace brivell
