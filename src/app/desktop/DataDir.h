#pragma once

#include <filesystem>

namespace brivell {

// The folder of the player's data: $XDG_DATA_HOME/brivell, else $HOME/.local/share/brivell.
std::filesystem::path DefaultDataDir();

// The same from the given environment values (null when unset). An empty value counts as unset
// and a relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. Throws
// std::runtime_error when neither gives a folder.
std::filesystem::path DataDirFrom(const char* xdgDataHome, const char* home);

}  // namespace brivell
