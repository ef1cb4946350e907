#pragma once

// missions.json: the persons who give the mission chains, their words for every offer, and the
// places a mission calls into being.

#include <filesystem>

#include "scene/Content.h"

namespace brivell {

// Reads dir/missions.json into `content`; the items, lands and creatures are read already, as
// the offers and places name them.
void ReadMissions(const std::filesystem::path& dir, Content& content);

}  // namespace brivell
