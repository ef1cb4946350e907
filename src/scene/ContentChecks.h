#pragma once

#include <filesystem>

#include "scene/Content.h"

namespace brivell {

// The rules that span entries and files, checked once everything is read: lands that do not
// overlap, every point inside its land and zones, arrivals and fight places off solid tiles,
// every zone within a walk of its land's arrival, zones far enough apart, and every sprite the
// content names present in the sprite sheets. A failure names the file and the entry.
void CheckWorld(const std::filesystem::path& dir, const Content& content);

}  // namespace brivell
