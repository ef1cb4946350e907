// brivell_scenario [--lang pl|en] [--window WxH] FILE [CONTENT_DIR]: plays a scenario script
// against the real game, headless; --help lists the steps a script may hold.

#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "Scenario.h"
#include "app/desktop/Options.h"
#include "app/render/FrontEnd.h"

namespace {

constexpr const char* kUsage =
    "usage: brivell_scenario [--lang pl|en] [--window WxH] FILE [CONTENT_DIR]\n"
    "       (--window: the screenshots' size, as the game's own option; 720x1280 by default)\n"
    "       brivell_scenario --help\n";

// The strings in `files` are views into argv, so they hold for the whole run of main. `window`
// stays 0x0 when the option is not given, and goes to FrontEnd as it is.
struct Arguments {
    bool help = false;
    int language = 0;
    SDL_Point window{0, 0};
    std::vector<std::string_view> files;
};

// False means the usage text is due. The words are read left to right and --help ends the reading
// at once, so a bad value before it still fails while anything after it is ignored. A word that is
// no known option counts as a file, a mistyped option too.
bool Parse(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help") {
            arguments.help = true;
            return true;
        }
        if (word != "--lang" && word != "--window") {
            arguments.files.push_back(word);
            continue;
        }
        // Both options left here take a value: the step moves on to it, and an option that ends
        // the line fails.
        if (++i == argc) return false;
        if (word == "--window") {
            // The game's own reading of the option, with its limits.
            const brivell::OptionsResult parsed = brivell::ParseOptions({"--window", argv[i]});
            if (!parsed.options) return false;
            arguments.window = {parsed.options->windowWidth, parsed.options->windowHeight};
            continue;
        }
        const std::string_view language = argv[i];
        if (language != "pl" && language != "en") return false;
        // The numbers are those Scenario's constructor takes: 0 Polish, 1 English.
        arguments.language = language == "en" ? 1 : 0;
    }
    // The script is required; the content folder after it is optional.
    return !arguments.files.empty() && arguments.files.size() <= 2;
}

}  // namespace

// Exit codes: 0 when the script passed or help was asked for, 1 when a step failed or an exception
// came up, 2 when the arguments are wrong or the script cannot be opened.
int main(int argc, char** argv) {
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::cerr << kUsage << brivell::Scenario::Help();
        return 2;
    }
    if (arguments.help) {
        std::cout << kUsage << brivell::Scenario::Help();
        return 0;
    }
    const std::filesystem::path scriptFile = arguments.files[0];
    std::ifstream script(scriptFile);
    if (!script) {
        std::cerr << "brivell_scenario: cannot read " << scriptFile.string() << "\n";
        return 2;
    }
    try {
        const std::filesystem::path content = arguments.files.size() == 2
                                                  ? std::filesystem::path(arguments.files[1])
                                                  : std::filesystem::path(BRIVELL_SOURCE_CONTENT);
        // The window opens only for a script that takes screenshots.
        std::unique_ptr<brivell::FrontEnd> frontEnd;
        // The first screenshot makes the front end and later ones use it again, so one window
        // serves the whole script.
        auto camera = [&](brivell::Scene& scene, const std::filesystem::path& file) {
            if (!frontEnd)
                frontEnd = std::make_unique<brivell::FrontEnd>(true, content, false,
                                                               brivell::RendererKind::Auto, nullptr,
                                                               nullptr, arguments.window);
            // The action button and other motions settle over a few drawn frames.
            for (int i = 0; i < 30; ++i)
                frontEnd->Draw(scene);
            return frontEnd->SaveScreenshot(file);
        };
        // Declared after `frontEnd`, which the camera holds by reference, so the scenario is gone
        // before the front end is.
        brivell::Scenario scenario(content, std::cout, camera, arguments.language);
        if (scenario.Run(script)) return 0;
    } catch (const std::exception& e) {
        std::cerr << "brivell_scenario: " << e.what() << "\n";
        return 1;
    }
    // Run has already written the reason to std::cout; this line names the script on std::cerr.
    std::cerr << "brivell_scenario: " << scriptFile.string() << " failed\n";
    return 1;
}
