// brivell_playthrough [CONTENT_DIR]: plays the default world from a new game to the fall of the
// realm's lord, in simulated time, and prints what the play took. Fails when it got stuck or
// when a chain step took more fights than the balance allows.

#include <cstdio>
#include <iostream>

#include "Playthrough.h"

namespace {

using brivell::bot::Figures;
using brivell::bot::Outcome;
using brivell::bot::Result;
using brivell::bot::StepFigures;

std::string Duration(double seconds) {
    const long total = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ldh %02ldm %02lds", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

const StepFigures* WorstStep(const Figures& f) {
    const StepFigures* worst = nullptr;
    for (const StepFigures& step : f.steps) {
        if (worst == nullptr || step.fights > worst->fights) worst = &step;
    }
    return worst;
}

void PrintFigures(const Figures& f) {
    std::cout << "simulated play time: " << Duration(f.wallSeconds) << " on the clock, "
              << Duration(f.sceneSeconds) << " of frames\n"
              << "level: " << f.level << "\n"
              << "deaths: " << f.deaths << "\n"
              << "journeys: " << f.journeys << "\n"
              << "fights: " << f.fights << " (" << f.victories << " won)\n"
              << "missions done: " << f.missionsDone << "\n";
    if (const StepFigures* worst = WorstStep(f)) {
        std::cout << "worst chain step: mission " << worst->mission << " of person "
                  << worst->person << ", " << worst->fights << " fights from level "
                  << worst->levelAtStart << " (limit " << brivell::bot::kFightsPerStep << ")\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path content = argc > 1 ? argv[1] : BRIVELL_SOURCE_CONTENT;
    try {
        brivell::bot::Playthrough bot(content);
        const Result result = bot.Play();
        PrintFigures(result.figures);
        const StepFigures* worst = WorstStep(result.figures);
        switch (result.outcome) {
            case Outcome::BossDefeated:
                std::cout << "the realm's lord is defeated\n";
                break;
            case Outcome::EndOfWorld:
                std::cout << "end of the world so far: mission " << result.mission << ", "
                          << result.why << "\n";
                break;
            case Outcome::Stuck:
                std::cout << "stuck at mission " << result.mission << ", counter " << result.counter
                          << ": " << result.why << "\n";
                return 1;
        }
        if (worst != nullptr && worst->fights > brivell::bot::kFightsPerStep) {
            std::cout << "balance: mission " << worst->mission << " took more than "
                      << brivell::bot::kFightsPerStep << " fights\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "brivell_playthrough: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
