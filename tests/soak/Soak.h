#pragma once

// The soak: a random player plays the default world for a given number of simulated hours,
// headless, on the real preferences store in a folder of its own. The wall clock is a FakeClock
// that runs with the frames and that the player also moves, by waiting out what runs and by
// jumps forward and back of an hour to years; the draws come from seeded sources, so a seed
// plays the same game again. The player walks, enters zones and presses the action button
// (fights, persons, roads, stalls, deeds), taps what the interface shows as a finger would
// (through the hit test of the front end), fills the save transfer field, presses the back key,
// and quits: the next start reads the real store anew, and so does the game the import builds
// anew. After every step the invariants of Invariants.h are checked, at every start the record
// read must be the one the game quit with, and memory is sampled to see it stay flat.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../support/FaultyVfs.h"
#include "Invariants.h"
#include "MemoryWatch.h"
#include "platform/Headless.h"
#include "scene/Content.h"

namespace brivell {
struct LandBounds;
}

namespace brivell::soak {

struct Options {
    double hours = 24;  // simulated hours of play: frames, not the clock's jumps and waits
    unsigned seed = 1;
    std::filesystem::path dir;  // the data folder; empty for a temporary one, removed after
    std::filesystem::path content;
    bool verbose = false;  // a line per simulated hour, and every failure as it is found
};

struct Figures {
    double playedSeconds = 0;
    long frames = 0;
    long actions = 0;
    std::map<std::string, long> actionsByKind;
    std::map<std::string, long> taps;  // by the name of the button tapped
    int quits = 0;                     // quit and started again on the real store
    int rebuilds = 0;                  // built anew from the store after an import
    int freshStarts = 0;  // of the quits, those that found no record (the save was deleted)
    int clockJumps = 0;
    int zoneChanges = 0;
    double clockForwardSeconds = 0;  // jumps, waits and zone changes; frames not included
    double clockBackSeconds = 0;
    int fights = 0;
    std::map<std::string, int> diskFaults;  // spells of a sick disk, by kind
    long stepsOnSickDisk = 0;               // steps played while writes did not reach the disk
    int quitsOnSickDisk = 0;
    long writesRefused = 0;                    // by the sick disk
    std::map<std::string, int> statesStarted;  // by timed state
    std::map<std::string, int> statesEnded;
    long checks = 0;
    long invariantFailures = 0;
    std::vector<std::string> failures;  // the first ones, each with where it was found
    MemoryWatch memory;

    int restarts() const { return quits + rebuilds; }
    double playedHours() const { return playedSeconds / 3600; }
};

class Soak {
public:
    explicit Soak(const Options& options);
    ~Soak();

    Figures Run();

private:
    struct Life;
    enum class Action {
        VisitZone,
        Tap,
        Walk,
        Hold,
        Idle,
        Back,
        WaitOut,
        JumpClock,
        ChangeZone,
        Quit,
        FillField,
        PickDropdown,
        FightTurn,
        Intent,
        DiskFault,
    };

    Scene& game();
    void StartLife();
    void Step();
    Action Choose();
    void Do(Action action);

    void Frame();
    // Frames for so long, or until the game quits or is built anew.
    void Frames(double seconds);
    // What the desktop does between frames: builds the game anew when it asked, restarts it when
    // it quit.
    void AfterInput();
    void Restart();
    void Rebuild();
    void ExpectStarted(const std::optional<std::string>& record, const std::string& how);

    void VisitZone(std::string_view prefix = "");
    bool WalkTo(Vec3 spot);
    Vec3 SpotIn(const LandBounds& bounds);
    void WalkSomewhere();
    void Hold();
    bool Tap();
    bool TapAt(const SceneObject& object);
    // A tap on a shown button whose name starts so; false when none takes it.
    bool TapNamed(std::string_view prefix);
    void FollowIntent(bool free);
    void PressBack();
    void WaitOut();
    void JumpClock();
    void ChangeZone();
    void Quit();
    void FillField();
    void Fill(std::string& text, const std::string& stored);
    void PickDropdown();
    void FightTurn();
    void StartDiskFault();

    void Check();
    void CheckDisk();
    void NoteStates();
    void Fail(const std::string& line);
    void SampleMemory();
    void Report();

    double Uniform(double lo, double hi);
    bool Chance(double p) { return Uniform(0, 1) < p; }
    size_t Pick(size_t count);

    Options options_;
    std::filesystem::path folder_;  // made here when the options give none
    std::filesystem::path file_;
    Content content_;
    StateLengths longest_;
    FakeClock clock_;
    ScriptedRandom random_;  // the game's draws
    std::mt19937 draws_;     // the player's
    test::FaultyVfs vfs_;
    std::unique_ptr<Life> life_;
    std::optional<std::string> onDisk_;  // the record the disk holds, as far as the game knows
    bool toldNotKept_ = false;           // this game has shown that progress is not kept
    bool storageWorked_ = true;          // at the last check
    long sickUntilStep_ = 0;
    int lifeNumber_ = 0;
    std::vector<std::string> pastRecords_;  // for imports of an earlier game
    std::map<std::string, bool> lastDone_;  // each timed state's done flag at the last check
    bool lastInFight_ = false;
    int lifeOfLastCheck_ = -1;
    double nextSampleAt_ = 0;
    double nextReportAt_ = 0;
    Figures figures_;
};

}  // namespace brivell::soak
