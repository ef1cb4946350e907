// brivell_scenario FILE [CONTENT_DIR]: plays a scenario script against the real game, headless.

#include <fstream>
#include <iostream>

#include "Scenario.h"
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
        brivell::Scenario scenario(argc == 3 ? argv[2] : BRIVELL_SOURCE_CONTENT, std::cout);
        if (scenario.Run(script)) return 0;
    } catch (const std::exception& e) {
        std::cerr << "brivell_scenario: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "brivell_scenario: " << argv[1] << " failed\n";
    return 1;
}
