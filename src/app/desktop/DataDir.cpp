/*
 * Chooses the folder for the player's data. DefaultDataDir only reads the environment; DataDirFrom
 * decides from the values passed in and does not touch the disk, so the returned folder may not
 * exist yet.
 */
#include "app/desktop/DataDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace brivell {

std::filesystem::path DefaultDataDir() {
    return DataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path DataDirFrom(const char* xdgDataHome, const char* home) {
    // A string_view must not be built from null. The empty path that replaces it is not absolute,
    // so HOME is tried next.
    const std::string_view xdg = xdgDataHome == nullptr ? "" : xdgDataHome;
    if (std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "brivell";
    const std::string_view homeDir = home == nullptr ? "" : home;
    if (homeDir.empty()) {
        throw std::runtime_error(
            "Cannot find a data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
    }
    return std::filesystem::path(homeDir) / ".local" / "share" / "brivell";
}

}  // namespace brivell
