#pragma once

#include <filesystem>

#include "scene/Content.h"

namespace brivell {

// References between the files, so that the scene can index without checks: item ids within the
// known-items table, every item, creature and land that an entry names present, one fight spot
// for every land, at most five kinds of creature in a land, at most one walking stick for sale, a
// new player's bag that can be worn, and the text tables as long as the game reads them. A
// failure names the file and the entry.
void CheckReferences(const std::filesystem::path& dir, const Content& content);

// The rules that span entries and files, checked once everything is read: lands that do not
// overlap, every point inside its land and zones, arrivals and fight places off solid tiles,
// every zone within a walk of its land's arrival, zones far enough apart, and every sprite the
// content names present in the sprite sheets. A failure names the file and the entry.
void CheckWorld(const ContentFiles& files, const Content& content);

}  // namespace brivell
