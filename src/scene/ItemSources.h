#pragma once

// Where every item of a world comes from in play, so that none sits in the catalogue out of the
// player's reach and none that a mission needs comes only after it.

#include <string>
#include <vector>

#include "scene/Content.h"

namespace brivell {

// What keeps items from the bag, one line a fault, naming items.json's entry or the mission:
// - an item that nothing gives: a kind that a spawner of a reached land (or a mission's place)
//   keeps about drops it, a stall of a reached land sells it as an ordinary ware, or the realm's
//   lord drops it;
// - an item that a mission needs (one its offer's words name, or the only kind of thing that
//   raises a counter of its goal) and that comes no earlier than the mission: from a land after
//   the one its person stands in, from a place that a later mission calls into being, or from
//   the lord, who falls after every mission.
// Lands are reached over roads from the first one; the lord's land through the gate, at the end.
std::vector<std::string> ItemSourceFaults(const Content& content);

}  // namespace brivell
