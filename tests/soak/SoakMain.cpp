// The soak: a random player plays the real game for simulated hours, checking the game after every
// step (Soak.h). Prints the figures; fails on any broken invariant or on memory that grows.
//
//   brivell_soak [--hours H] [--seed S] [--dir DIR] [--content DIR] [--verbose]

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "Soak.h"

namespace {

using brivell::soak::Figures;
using brivell::soak::Options;

// Ends the process with status 2, the status main also gives for an exception, so a run that could
// not be made differs from a soak that failed, which gives 1.
[[noreturn]] void Usage(const std::string& why) {
    std::cerr << "brivell_soak: " << why
              << "\nusage: brivell_soak [--hours H] [--seed S] [--dir DIR] [--content DIR] "
                 "[--verbose]\n";
    std::exit(2);
}

// Starts from the defaults in Options and overwrites them left to right, so a repeated option
// keeps its last value.
Options ReadOptions(int argc, char** argv) {
    Options options;
    options.content = BRIVELL_SOURCE_CONTENT;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--verbose") {
            options.verbose = true;
            continue;
        }
        // An empty value is refused here because an empty dir in Options means a temporary folder
        // that is removed afterwards.
        if (i + 1 >= argc || *argv[i + 1] == '\0') Usage(option + " needs a value");
        const std::string value = argv[++i];
        try {
            if (option == "--hours") {
                options.hours = std::stod(value);
            } else if (option == "--seed") {
                options.seed = static_cast<unsigned>(std::stoul(value));
            } else if (option == "--dir") {
                options.dir = value;
            } else if (option == "--content") {
                options.content = value;
            } else {
                Usage("unknown option " + option);
            }
        } catch (const std::logic_error&) {
            Usage(option + " takes a number, not \"" + value + "\"");
        }
    }
    // Written as a negation so that NaN, which std::stod accepts, is refused too: every comparison
    // with NaN is false.
    if (!(options.hours > 0)) Usage("--hours must be above 0");
    return options;
}

// Takes the maps of int and of long alike and lists them in key order: {Tap: 3, Walk: 5} gives
// "Tap 3, Walk 5", an empty map "none".
std::string Counts(const auto& counts) {
    std::string text;
    for (const auto& [name, count] : counts)
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
    return text.empty() ? "none" : text;
}

void Print(const Options& options, const Figures& f) {
    std::printf("soak: seed %u, %.2f simulated hours played (%ld frames of 1/30 s)\n", options.seed,
                f.playedHours(), f.frames);
    // 86400 seconds make a day, so 129600 seconds forward print as 1.5 days.
    std::printf(
        "clock: %d jumps and %d time zone changes; %.1f days forward, %.1f days back "
        "(waits included)\n",
        f.clockJumps, f.zoneChanges, f.clockForwardSeconds / 86400, f.clockBackSeconds / 86400);
    // The string from Counts is a temporary that lives until the printf call ends, so its c_str()
    // must be used within the same statement.
    std::printf("actions: %ld (%s)\n", f.actions, Counts(f.actionsByKind).c_str());
    std::printf("fights begun: %d; timed states begun: %s; ended: %s\n", f.fights,
                Counts(f.statesStarted).c_str(), Counts(f.statesEnded).c_str());
    // The total is quits plus rebuilds, while first starts are already among the quits: 5 quits, 2
    // of them fresh, and 3 rebuilds print 8 restarts.
    std::printf(
        "restarts: %d (%d quits, %d of them to a first start; %d games built anew after "
        "an import)\n",
        f.restarts(), f.quits, f.freshStarts, f.rebuilds);
    std::printf("sick disk: spells %s; %ld steps played and %d quits on it, %ld writes refused\n",
                Counts(f.diskFaults).c_str(), f.stepsOnSickDisk, f.quitsOnSickDisk,
                f.writesRefused);
    if (options.verbose) std::printf("taps: %s\n", Counts(f.taps).c_str());
    std::printf("memory: %s\n", f.memory.Summary().c_str());
    std::printf("invariant failures: %ld in %ld checks\n", f.invariantFailures, f.checks);
    // Only the first failures are kept with their text, so this list can be shorter than the count
    // above it.
    for (const std::string& failure : f.failures)
        std::printf("  %s\n", failure.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    try {
        brivell::soak::Soak soak(options);
        const Figures figures = soak.Run();
        Print(options, figures);
        // The figures are printed before the verdict, so a failed run still shows them; status 0
        // needs both no broken invariant and flat memory.
        return figures.invariantFailures == 0 && figures.memory.Flat() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "brivell_soak: " << error.what() << '\n';
        return 2;
    }
}
