// brivell_scenario FILE [CONTENT_DIR]: plays a scenario script against the real game, headless.

#include <fstream>
#include <iostream>

#include "Scenario.h"
#include "app/FrontEnd.h"
#include "scene/Content.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: brivell_scenario FILE [CONTENT_DIR]\n";
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "brivell_scenario: cannot read " << argv[1] << "\n";
        return 2;
    }
    try {
        const std::filesystem::path content = argc == 3 ? argv[2] : BRIVELL_SOURCE_CONTENT;
        // The window opens only for a script that takes screenshots.
        std::unique_ptr<brivell::FrontEnd> frontEnd;
        auto camera = [&](brivell::Scene& scene, const std::filesystem::path& file) {
            if (!frontEnd) frontEnd = std::make_unique<brivell::FrontEnd>(true, content);
            // The action button and other motions settle over a few drawn frames.
            for (int i = 0; i < 30; ++i)
                frontEnd->Draw(scene);
            return frontEnd->SaveScreenshot(file);
        };
        brivell::Scenario scenario(content, std::cout, camera);
        if (scenario.Run(script)) return 0;
    } catch (const std::exception& e) {
        std::cerr << "brivell_scenario: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "brivell_scenario: " << argv[1] << " failed\n";
    return 1;
}
