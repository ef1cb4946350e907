#pragma once

// missions.json: the persons who give the mission chains, their words for every offer, and the
// places a mission calls into being.

#include <nlohmann/json.hpp>

#include <filesystem>

#include "scene/Content.h"

namespace brivell {

// Reads missions.json, parsed from `file`, into `content` in place of the missions it held; the
// items, lands and creatures are read already, as the offers and places name them.
void ReadMissions(const std::filesystem::path& file, const nlohmann::json& doc, Content& content);

}  // namespace brivell
