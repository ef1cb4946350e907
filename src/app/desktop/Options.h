#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brivell {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until the window closes
    std::filesystem::path screenshot;
    std::filesystem::path dataDir;     // empty: the default data folder
    std::filesystem::path contentDir;  // empty: found next to the program or installed
    std::optional<int> language;       // 0 Polish, 1 English
    bool deliverNotifications = false;
    bool verbose = false;
    std::string renderer = "auto";  // auto, software or accelerated
    // The window's size in pixels at start; 0 x 0: 450 x 800, headless 720 x 1280.
    int windowWidth = 0, windowHeight = 0;
};

// Fails with a message for the player when an argument is not understood.
struct OptionsResult {
    std::optional<Options> options;
    std::string error;
};
OptionsResult ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace brivell
