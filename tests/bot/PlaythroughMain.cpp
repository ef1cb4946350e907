// brivell_playthrough [--steps] [--fights] [--row] [--close-for-waits] [--seed N] [CONTENT_DIR]:
// plays the default world from a new game to the fall of the realm's lord, in simulated time, and
// prints what the play took (with --row, one line of the balance table instead). Fails unless it
// defeats the lord, and when a chain step took more fights, or the play more deaths, than the
// balance allows.

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "Playthrough.h"
#include "shell/GameIds.h"

namespace {

using brivell::bot::Figures;
using brivell::bot::Outcome;
using brivell::bot::Result;
using brivell::bot::StepFigures;

// Cuts off the fraction and splits the whole seconds; hours are not capped. 3725.9 becomes 3725,
// so 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, printed as "1h 02m 05s".
std::string Duration(double seconds) {
    const long total = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ldh %02ldm %02lds", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

// Prints the totals of a play, whether it was won or not. The two times differ in source: one is
// read off the game's clock, the other adds up the frames.
void PrintFigures(const Figures& f) {
    std::cout << "simulated play time: " << Duration(f.wallSeconds) << " on the clock, "
              << Duration(f.sceneSeconds) << " of frames\n"
              << "level: " << f.level << "\n"
              << "deaths: " << f.deaths << "\n"
              << "journeys: " << f.journeys << "\n"
              << "fights: " << f.fights << " (" << f.victories << " won)\n"
              << "missions done: " << f.missionsDone << "\n";
    if (f.restarts > 0) std::cout << "closed and started again: " << f.restarts << " times\n";
    // Null when no step was begun, as when no person had an offer to take; then the line is left
    // out.
    if (const StepFigures* worst = f.WorstStep()) {
        std::cout << "worst chain step: mission " << worst->mission << " of person "
                  << worst->person << " from level " << worst->levelAtStart << ", " << worst->fights
                  << " fights for " << worst->asked
                  << " victories asked (spare fights allowed: " << brivell::bot::kSpareFights
                  << ")\n";
    }
}

// One row for each step in the order played. The header's words name the columns in the order of
// the values below, so a new column has to go into both.
void PrintSteps(const Figures& f) {
    std::cout << "mission person level asked fights grown deaths\n";
    for (const StepFigures& s : f.steps) {
        std::cout << s.mission << " " << s.person << " " << s.levelAtStart << " " << s.asked << " "
                  << s.fights << " " << s.grown << " " << s.deaths << "\n";
    }
}

// The end of a play in a word or two: the lord's fall, or where and why it stopped.
std::string Ending(const Result& result) {
    const StepFigures* worst = result.figures.WorstStep();
    if (result.outcome != Outcome::BossDefeated)
        return "stuck at " + std::to_string(result.mission) + ": " + result.why;
    if (worst != nullptr && worst->Spare() > brivell::bot::kSpareFights)
        return "balance: " + std::to_string(worst->mission);
    if (result.figures.deaths > brivell::bot::kMostDeaths)
        return "deaths: " + std::to_string(result.figures.deaths);
    return "lord";
}

// One line of the balance table: the level at each person's first step and at the end, the
// fights, the step with the most spare fights, the deaths, the clock, and where a fight rune
// first came.
void PrintRow(unsigned seed, const Result& result) {
    const Figures& f = result.figures;
    std::vector<int> levels(brivell::kPersons, -1);
    for (const StepFigures& s : f.steps) {
        int& level = levels[static_cast<size_t>(s.person)];
        if (level < 0) level = s.levelAtStart;
    }
    std::string levelText;
    for (int level : levels)
        levelText += (level < 0 ? std::string("-") : std::to_string(level)) + " ";
    levelText += std::to_string(f.level);
    const StepFigures* worst = f.WorstStep();
    std::cout << "| " << seed << " | " << Ending(result) << " | " << levelText << " | " << f.fights
              << " | ";
    if (worst != nullptr) std::cout << worst->Spare() << " (" << worst->mission << ")";
    std::cout << " | " << f.deaths << " | " << Duration(f.wallSeconds) << " | ";
    if (f.firstRuneLand >= 0)
        std::cout << "land " << f.firstRuneLand << ", fight " << f.firstRuneFight;
    else
        std::cout << "none";
    std::cout << " |\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = BRIVELL_SOURCE_CONTENT;
    bool steps = false, trace = false, row = false, closeForWaits = false;
    unsigned seed = brivell::bot::kSeed;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == std::string_view("--steps")) {
            steps = true;
        } else if (argv[i] == std::string_view("--fights")) {
            trace = true;
        } else if (argv[i] == std::string_view("--row")) {
            row = true;
        } else if (argv[i] == std::string_view("--seed") && i + 1 < argc) {
            seed = static_cast<unsigned>(std::stoul(argv[++i]));
        } else if (argv[i] == std::string_view("--close-for-waits")) {
            closeForWaits = true;
        } else {
            content = argv[i];
        }
    }
    try {
        brivell::bot::Playthrough bot(content, seed);
        if (trace) bot.TraceFightsTo(std::cout);
        if (closeForWaits) bot.CloseForWaits();
        const Result result = bot.Play();
        if (steps) PrintSteps(result.figures);
        if (row) {
            PrintRow(seed, result);
            return Ending(result) == "lord" ? 0 : 1;
        }
        PrintFigures(result.figures);
        const StepFigures* worst = result.figures.WorstStep();
        switch (result.outcome) {
            case Outcome::BossDefeated:
                std::cout << "the realm's lord is defeated\n";
                break;
            case Outcome::EndOfWorld:
                std::cout << "end of the world so far: mission " << result.mission << ", "
                          << result.why << "\n";
                for (const std::string& end : result.chainEnds)
                    std::cout << "  a chain stops at " << end << "\n";
                // The whole world is in: a play that does not reach the lord fails.
                return 1;
            case Outcome::Stuck:
                std::cout << "stuck at mission " << result.mission << ", counter " << result.counter
                          << ": " << result.why << "\n";
                return 1;
        }
        if (worst != nullptr && worst->Spare() > brivell::bot::kSpareFights) {
            std::cout << "balance: mission " << worst->mission << " took " << worst->Spare()
                      << " fights more than it asks for\n";
            return 1;
        }
        if (result.figures.deaths > brivell::bot::kMostDeaths) {
            std::cout << "balance: " << result.figures.deaths << " deaths, more than "
                      << brivell::bot::kMostDeaths << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "brivell_playthrough: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
