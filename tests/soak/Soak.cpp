#include "Soak.h"

#include <stdlib.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <system_error>

#include "app/desktop/SqlitePrefs.h"
#include "app/render/HitTest.h"
#include "combat/Fight.h"
#include "items/InventoryEntry.h"
#include "persistence/SaveRecord.h"
#include "persistence/SettingsSystem.h"
#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "platform/TextPieces.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"
#include "world/PlayerWalker.h"

namespace brivell::soak {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SaveKey = "mainSave";
constexpr std::string_view SaveLocatedKey = "saveLocated";
// Thirty frames a second, as a phone keeps up; the physics steps keep their own rate.
constexpr float kFrame = 1.0f / 30.0f;
constexpr double kLongestWalk = 25;
// Time in a zone before the press, for the zone to bind its action to the button.
constexpr double kSettle = 0.2;
constexpr double kSampleEvery = 15 * 60;
constexpr double kReportEvery = 3600;
constexpr size_t kFailuresKept = 20;
constexpr size_t kPastRecordsKept = 16;
constexpr int kRecordEverySteps = 200;
// Clock jumps: an hour to three years, and the calendar kept between these years.
constexpr double kShortestJump = 3600;
constexpr double kLongestJump = 3 * 365.25 * 86400;
constexpr int kEarliestYear = 2001;
constexpr int kLatestYear = 2090;
// A spell of a sick disk lasts so many steps.
constexpr long kShortestSpell = 5;
constexpr size_t kLongestSpell = 150;

// The lines the game writes to its debug log are counted, not kept: a day of play writes many.
class CountingLog : public DebugLog {
public:
    long lines = 0;
    void Write(std::string_view) override { ++lines; }
};

fs::path MadeTemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "brivell-soak-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temp folder");
    return pattern;
}

void CollectAll(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (SceneObject* child : object.children())
        CollectAll(*child, out);
}

std::vector<SceneObject*> AllObjects(const Scene& scene) {
    std::vector<SceneObject*> all;
    for (SceneObject* root : scene.roots())
        CollectAll(*root, all);
    return all;
}

CanvasRect AreaInCanvas(const SceneObject& object) {
    return AreaOf(object,
                  object.parent() != nullptr ? AreaInCanvas(*object.parent()) : kCanvasArea);
}

std::string PathOf(const SceneObject& object) {
    return object.parent() != nullptr ? PathOf(*object.parent()) + "/" + object.name : object.name;
}

// Entries of a list the record does not reach keep what the scene gives them.
template <class List>
void KeepPastTheRecord(List& fromRecord, const List& live) {
    for (size_t i = fromRecord.size(); i < live.size(); ++i)
        fromRecord.push_back(live[i]);
}

bool NamesAnItem(const std::string& entry, const Content& content) {
    const std::string_view id = InventoryEntry::Split(entry).idText;
    for (const ItemDef& item : content.items) {
        if (std::to_string(item.parameters.Id) == id) return true;
    }
    return false;
}

// What a start makes of a record, given what the started game holds where the record says
// nothing: lists shorter than the game's arrays leave the rest of each array as the scene has it,
// an entry of the bag whose item the content lacks leaves its place empty, and the land the
// player stands in becomes known when the timers start.
std::string AsStarted(const std::string& record, const std::string& live, const Content& content) {
    std::optional<GameState> state = ReadRecord(record).state;
    const std::optional<GameState> started = ReadRecord(live).state;
    if (!state || !started) return "";
    KeepPastTheRecord(state->CurrentLevel, started->CurrentLevel);
    KeepPastTheRecord(state->eqIds, started->eqIds);
    KeepPastTheRecord(state->progress, started->progress);
    KeepPastTheRecord(state->missionsProgress, started->missionsProgress);
    KeepPastTheRecord(state->missionDayliProgress, started->missionDayliProgress);
    KeepPastTheRecord(state->knownPlaces, started->knownPlaces);
    KeepPastTheRecord(state->knownItems, started->knownItems);
    for (std::string& entry : state->eqIds) {
        if (!entry.empty() && !NamesAnItem(entry, content)) entry.clear();
    }
    const int land = state->CurrentWorldAgain;
    if (land >= 0 && static_cast<size_t>(land) < state->knownPlaces.size())
        state->knownPlaces[land] = 1;
    return WriteRecord(*state);
}

// The fields before the version tag.
std::vector<std::string_view> RecordFields(std::string_view record) {
    return Split(record.substr(0, record.find('$')), '@');
}

// The first field in which two records differ, with both values.
std::string FirstDifference(const std::string& expected, const std::string& found) {
    const std::vector<std::string_view> a = RecordFields(expected);
    const std::vector<std::string_view> b = RecordFields(found);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        return "field " + std::to_string(i) + " (" +
               std::string(RecordFieldName(static_cast<int>(i))) + ") reads " + std::string(b[i]) +
               " instead of " + std::string(a[i]);
    }
    return expected == found ? "none" : "the records differ in length";
}

std::optional<std::string> StoredRecord(const Prefs& prefs) {
    if (!prefs.HasKey(SaveKey)) return std::nullopt;
    return prefs.GetString(SaveKey);
}

const char* NameOf(int action) {
    static const char* const names[] = {"zone",  "tap",      "walk",  "hold",     "idle",
                                        "back",  "wait",     "jump",  "zonetime", "quit",
                                        "field", "dropdown", "fight", "intent",   "disk"};
    return names[action];
}

}  // namespace

// One run of the program: the store opened on the data folder, the device's services, and the
// game built over them. The wall clock and the draws are the world's and outlive it.
struct Soak::Life {
    Life(const fs::path& file, FakeClock& clock, ScriptedRandom& random)
        : store(file, test::FaultyVfs::Name), platform{clock, random, store, notifications,
                                                       log,   system, input} {}

    void Build(const Content& content) { game = MakeGame(platform, content); }

    SqlitePrefs store;
    RecordingNotifications notifications;
    CountingLog log;
    RecordingSystem system;
    ScriptedInput input;
    Platform platform;
    std::unique_ptr<Scene> game;
};

Soak::Soak(const Options& options)
    : options_(options),
      folder_(options.dir.empty() ? MadeTemporaryFolder() : fs::path()),
      file_((options.dir.empty() ? folder_ : options.dir) / PrefsFileName),
      content_(LoadContent(options.content)),
      longest_(LongestStates(content_)),
      random_(options.seed),
      draws_(options.seed) {}

Soak::~Soak() {
    life_.reset();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

Scene& Soak::game() {
    return *life_->game;
}

Figures Soak::Run() {
    {
        // The language chosen already, as `--lang` does: the question is not what is soaked.
        SqlitePrefs first(file_);
        first.SetInt("language", 1);
        first.SetInt("languageChoosen", 1);
    }
    StartLife();
    while (figures_.playedSeconds < options_.hours * 3600)
        Step();
    SampleMemory();
    FindSettings(game()).QuitGame();
    return figures_;
}

void Soak::StartLife() {
    life_ = std::make_unique<Life>(file_, clock_, random_);
    life_->Build(content_);
    ++lifeNumber_;
    toldNotKept_ = false;
    storageWorked_ = true;
    Frame();
}

void Soak::Step() {
    if (figures_.actions >= sickUntilStep_) vfs_.Set(test::FaultyVfs::Fault::None);
    const Action action = Choose();
    ++figures_.actions;
    ++figures_.actionsByKind[NameOf(static_cast<int>(action))];
    Do(action);
    Frame();
    Check();
    if (figures_.actions % kRecordEverySteps == 0) {
        if (pastRecords_.size() == kPastRecordsKept) pastRecords_.erase(pastRecords_.begin());
        pastRecords_.push_back(LiveRecord(game(), clock_));
    }
    if (figures_.playedSeconds >= nextSampleAt_) SampleMemory();
    if (figures_.playedSeconds >= nextReportAt_) Report();
}

// How often the player does what, in the three situations he is in: in a fight, waiting for a
// journey or a resurrection, and free to go anywhere.
struct ActionWeight {
    double inFight, waiting, free;
};
constexpr ActionWeight kWeights[] = {
    {0, 0, 25},       // VisitZone
    {8, 30, 25},      // Tap
    {0, 0, 8},        // Walk
    {0, 0, 5},        // Hold
    {3, 10, 6},       // Idle
    {4, 5, 5},        // Back
    {0, 30, 3},       // WaitOut
    {1, 2, 1},        // JumpClock
    {0, 0.5, 0.3},    // ChangeZone
    {1, 2, 1},        // Quit
    {0, 2, 2},        // FillField
    {0, 1, 1},        // PickDropdown
    {80, 0, 0},       // FightTurn
    {0, 8, 15},       // Intent
    {0.3, 0.5, 0.5},  // DiskFault
};

Soak::Action Soak::Choose() {
    static_assert(std::size(kWeights) == static_cast<size_t>(Action::DiskFault) + 1);
    const TimeCountingSystem& timers = FindTimers(game());
    const double ActionWeight::*situation = FindFight(game()).isInFight ? &ActionWeight::inFight
                                            : !timers.isAlive || !timers.isDone
                                                ? &ActionWeight::waiting
                                                : &ActionWeight::free;
    std::vector<double> weights;
    for (const ActionWeight& weight : kWeights)
        weights.push_back(weight.*situation);
    std::discrete_distribution<int> choice(weights.begin(), weights.end());
    return static_cast<Action>(choice(draws_));
}

void Soak::Do(Action action) {
    switch (action) {
        case Action::VisitZone:
            return VisitZone();
        case Action::Tap:
            Tap();
            return;
        case Action::Walk:
            return WalkSomewhere();
        case Action::Hold:
            return Hold();
        case Action::Idle:
            return Frames(Uniform(1, 40));
        case Action::Back:
            return PressBack();
        case Action::WaitOut:
            return WaitOut();
        case Action::JumpClock:
            return JumpClock();
        case Action::ChangeZone:
            return ChangeZone();
        case Action::Quit:
            return Quit();
        case Action::FillField:
            return FillField();
        case Action::PickDropdown:
            return PickDropdown();
        case Action::FightTurn:
            return FightTurn();
        case Action::Intent:
            return FollowIntent(FindTimers(game()).isAlive && FindTimers(game()).isDone);
        case Action::DiskFault:
            return StartDiskFault();
    }
}

void Soak::Frame() {
    clock_.Advance(kFrame);
    game().RunFrame(kFrame);
    if (game().FindByPath("Canvas/ProgressNotKept")->activeSelf()) toldNotKept_ = true;
    figures_.playedSeconds += kFrame;
    ++figures_.frames;
    AfterInput();
}

void Soak::Frames(double seconds) {
    const int life = lifeNumber_;
    for (double t = 0; t < seconds && life == lifeNumber_; t += kFrame)
        Frame();
}

void Soak::AfterInput() {
    if (life_->system.restartRequested) {
        Rebuild();
    } else if (life_->system.quitRequested) {
        Restart();
    }
}

// The game quit: what it kept must be the game it quit, in memory and, unless the disk was sick
// at its last write, on the disk; the next start must take up what the disk holds as it was.
void Soak::Restart() {
    ++figures_.quits;
    const std::optional<std::string> kept = StoredRecord(life_->store);
    if (kept && *kept != LiveRecord(game(), clock_)) Fail("the quit did not save the live game");
    if (!kept && life_->store.HasKey(SaveLocatedKey)) Fail("the quit left no record");
    const bool reached = life_->store.StorageWorks();
    if (!reached) ++figures_.quitsOnSickDisk;
    const std::optional<std::string> expected = reached ? kept : onDisk_;
    life_.reset();
    life_ = std::make_unique<Life>(file_, clock_, random_);
    if (!life_->store.MovedAsideTo().empty()) Fail("the start found the store unreadable");
    if (StoredRecord(life_->store) != expected)
        Fail("the disk holds another record than the last that reached it");
    if (!expected) ++figures_.freshStarts;
    life_->Build(content_);
    ++lifeNumber_;
    toldNotKept_ = false;
    storageWorked_ = true;
    onDisk_ = expected;
    ExpectStarted(expected, "the start");
    Frame();
}

// An imported record is stored and the game built anew from it, as the desktop does.
void Soak::Rebuild() {
    ++figures_.rebuilds;
    life_->system.restartRequested = false;
    const std::optional<std::string> imported = StoredRecord(life_->store);
    std::unique_ptr<Scene> fresh = MakeGame(life_->platform, content_);
    life_->game = std::move(fresh);
    ++lifeNumber_;
    ExpectStarted(imported, "the game built after an import");
    Frame();
}

void Soak::ExpectStarted(const std::optional<std::string>& record, const std::string& how) {
    if (!record) return;
    const std::string found = LiveRecord(game(), clock_);
    const std::string expected = AsStarted(*record, found, content_);
    if (found != expected)
        Fail(how +
             " did not take up the stored record as it was: " + FirstDifference(expected, found));
}

Vec3 Soak::SpotIn(const LandBounds& bounds) {
    return {static_cast<float>(Uniform(bounds.left, bounds.right)),
            static_cast<float>(Uniform(bounds.bottom, bounds.top)), 0};
}

void Soak::VisitZone(std::string_view prefix) {
    const PlayerWalker& walker = *FindPlayerObject(game()).Get<PlayerWalker>();
    const int land = FindTimers(game()).CurrentWorld;
    if (land < 0 || static_cast<size_t>(land) >= walker.landBounds.size()) return;
    const LandBounds& bounds = walker.landBounds[land];
    std::vector<const SceneObject*> zones;
    for (const SceneObject* object : AllObjects(game())) {
        const Collider2D* zone = object->Get<Collider2D>();
        const Vec3 at = object->position;
        if (zone == nullptr || !zone->isTrigger || !object->IsActive()) continue;
        if (at.x < bounds.left || at.x > bounds.right || at.y < bounds.bottom || at.y > bounds.top)
            continue;
        if (!object->name.starts_with(prefix)) continue;
        zones.push_back(object);
    }
    if (zones.empty()) return prefix.empty() ? WalkSomewhere() : Frames(kFrame);
    const Vec3 spot = zones[Pick(zones.size())]->position;
    // Straight walks stop at walls: a way round through some other point, once.
    if (!WalkTo(spot) && !(WalkTo(SpotIn(bounds)) && WalkTo(spot))) return;
    Frames(kSettle);
    if (Chance(0.85)) {
        PressAction(game());
        AfterInput();
    }
}

bool Soak::WalkTo(Vec3 spot) {
    const int life = lifeNumber_;
    WalkPlayerTo(game(), spot);
    for (double t = 0; t < kLongestWalk && life == lifeNumber_; t += kFrame) {
        if (!FindPlayerObject(game()).Get<PlayerWalker>()->HasWalkTarget()) break;
        Frame();
    }
    if (life != lifeNumber_) return false;
    const Vec3 at = FindPlayerObject(game()).position;
    return std::hypot(at.x - spot.x, at.y - spot.y) < 0.5f;
}

void Soak::WalkSomewhere() {
    const PlayerWalker& walker = *FindPlayerObject(game()).Get<PlayerWalker>();
    const int land = FindTimers(game()).CurrentWorld;
    if (land < 0 || static_cast<size_t>(land) >= walker.landBounds.size()) return;
    WalkTo(SpotIn(walker.landBounds[land]));
}

void Soak::Hold() {
    const double angle = Uniform(0, 2 * M_PI);
    life_->input.walkDirection = {static_cast<float>(std::cos(angle)),
                                  static_cast<float>(std::sin(angle)), 0};
    Frames(Uniform(0.3, 3));
    life_->input.walkDirection = {};
}

// A finger on something the interface shows: the shown buttons are the targets, and the hit
// test decides what the tap reaches, as on the screen (a pop-up takes the taps meant for what
// lies under it). Deleting the saved game is almost always declined.
bool Soak::Tap() {
    std::vector<const SceneObject*> shown;
    for (const SceneObject* object : AllObjects(game())) {
        const Button* button = object->Get<Button>();
        if (button == nullptr || !button->interactable || !object->IsActive()) continue;
        if (object->Get<UiRect>() == nullptr) continue;
        shown.push_back(object);
    }
    for (int attempt = 0; attempt < 4 && !shown.empty(); ++attempt) {
        const SceneObject& target = *shown[Pick(shown.size())];
        const SceneObject* panel = target.parent();
        const bool deletes =
            target.name == "Yes" && panel != nullptr && panel->name == "RemoveSaveQuestion";
        if (deletes && Chance(0.95)) continue;
        if (TapAt(target)) return true;
    }
    return false;
}

bool Soak::TapAt(const SceneObject& object) {
    const SceneObject* actionButton = game().FindWithTag(tags::ActionButton);
    const SceneObject* sunk =
        actionButton != nullptr && !IsActionButtonUp(*actionButton) ? actionButton : nullptr;
    const CanvasRect area = AreaInCanvas(object);
    const TapTarget hit = FindTapTarget(game(), area.x + area.w / 2, area.y + area.h / 2, sunk);
    if (hit.button == nullptr) return false;
    ++figures_.taps[hit.button->object().name];
    hit.button->Click();
    AfterInput();
    return true;
}

bool Soak::TapNamed(std::string_view prefix) {
    std::vector<const SceneObject*> named;
    for (const SceneObject* object : AllObjects(game())) {
        const Button* button = object->Get<Button>();
        if (button == nullptr || !button->interactable || !object->IsActive()) continue;
        if (object->Get<UiRect>() != nullptr && object->name.starts_with(prefix))
            named.push_back(object);
    }
    if (named.empty()) return false;
    const int life = lifeNumber_;
    const bool tapped = TapAt(*named[Pick(named.size())]);
    if (life == lifeNumber_) Frames(Uniform(0.1, 1));
    return tapped && life == lifeNumber_;
}

// What a player sets out to do, as a few taps in a row: a journey, a purchase, a mission, a
// look into the bag, an upgrade, moving the saved game. Each tap goes where the screen lets it.
void Soak::FollowIntent(bool free) {
    const int intents = free ? 6 : 3;
    switch (Pick(intents)) {
        case 0:
            if (!TapNamed("panel_bag")) return;
            if (!TapNamed("Place")) return;
            if (TapNamed(std::array{"Use", "Use", "Trash", "Move", "Close"}[Pick(5)]))
                TapNamed("Place");
            return;
        case 1:
            if (TapNamed("panel_profile")) TapNamed("Upgrade");
            return;
        case 2:
            if (!TapNamed("panel_settings") || !TapNamed("Transfer")) return;
            if (Chance(0.5)) TapNamed("Export");
            return FillField();
        case 3:
            VisitZone("RoadTo");
            TapNamed(Chance(0.8) ? "Go" : "Stay");
            return;
        case 4:
            VisitZone("Stall");
            if (TapNamed("Ware")) TapNamed("Buy");
            return;
        default:
            VisitZone("Person");
            TapNamed(Chance(0.5) ? "Accept" : "Claim");
            return;
    }
}

void Soak::PressBack() {
    life_->input.backPressed = true;
    Frame();
    life_->input.backPressed = false;
}

// The player leaves the game be until the soonest running state has ended, or part of the way.
void Soak::WaitOut() {
    const TimeCountingSystem& t = FindTimers(game());
    const DateTime now = clock_.Now();
    std::optional<DateTime> soonest;
    const std::pair<bool, DateTime> states[] = {{t.isDone, t.DK_podroz},
                                                {t.isAlive, t.DK_dead},
                                                {t.isEnergyRestDone, t.DK_energyRest},
                                                {t.isDoneXp, t.DK_xpBoost}};
    for (const auto& [done, end] : states) {
        if (!done && end > now && (!soonest || end < *soonest)) soonest = end;
    }
    if (!soonest) return Frames(Uniform(1, 10));
    double seconds = (*soonest - now).TotalSeconds() + Uniform(0, 30);
    if (Chance(0.2)) seconds *= Uniform(0, 1);
    clock_.Advance(seconds);
    figures_.clockForwardSeconds += seconds;
    Frames(1);
}

// The phone's clock set forward or back by an hour to years, within the calendar the game
// is played in.
void Soak::JumpClock() {
    double seconds = std::exp(Uniform(std::log(kShortestJump), std::log(kLongestJump)));
    if (Chance(0.4)) seconds = -seconds;
    const int year = clock_.Now().AddSeconds(seconds).Year();
    if (year < kEarliestYear || year > kLatestYear) seconds = -seconds;
    clock_.Advance(seconds);
    ++figures_.clockJumps;
    (seconds > 0 ? figures_.clockForwardSeconds : figures_.clockBackSeconds) += std::abs(seconds);
}

// A journey to another time zone: the same instant, another local reading of the clock.
void Soak::ChangeZone() {
    const double before = static_cast<double>(clock_.offsetTicks) / DateTime::TicksPerSecond;
    const double hours = std::round(Uniform(-12, 14) * 2) / 2;
    clock_.SetOffsetHours(hours);
    const double moved = hours * 3600 - before;
    clock_.Advance(moved);
    ++figures_.zoneChanges;
    (moved > 0 ? figures_.clockForwardSeconds : figures_.clockBackSeconds) += std::abs(moved);
}

// The window closed: the desktop ends through the game's quit command.
void Soak::Quit() {
    FindSettings(game()).QuitGame();
    AfterInput();
}

// The save transfer field: what the export put there, the stored record, a record of earlier
// play, nothing, or a record damaged in one character or cut short; then often the import. A
// text the import refuses must change nothing.
void Soak::FillField() {
    std::vector<SceneObject*> fields;
    for (SceneObject* object : AllObjects(game())) {
        if (object->Get<InputField>() != nullptr && object->IsActive()) fields.push_back(object);
    }
    if (fields.empty()) return;
    SceneObject& field = *fields[Pick(fields.size())];
    const std::optional<std::string> before = StoredRecord(life_->store);
    Fill(field.Get<InputField>()->text, before.value_or(""));
    const SceneObject* import = field.parent()->FindChild("Import");
    if (import == nullptr || !Chance(0.6)) return;
    const int life = lifeNumber_;
    TapAt(*import);
    if (life == lifeNumber_ && StoredRecord(life_->store) != before)
        Fail("an import that was refused changed the stored record");
}

void Soak::Fill(std::string& text, const std::string& stored) {
    const double kind = Uniform(0, 1);
    if (kind < 0.3) return;  // what the export put there, if anything
    if (kind < 0.5) {
        text = stored;
    } else if (kind < 0.7 && !pastRecords_.empty()) {
        text = pastRecords_[Pick(pastRecords_.size())];
    } else if (kind < 0.8 || stored.empty()) {
        text.clear();
    } else if (Chance(0.5)) {
        text = stored;
        text[Pick(text.size())] = 'x';
    } else {
        text = stored.substr(0, Pick(stored.size()));
    }
}

void Soak::PickDropdown() {
    for (SceneObject* object : AllObjects(game())) {
        Dropdown* dropdown = object->Get<Dropdown>();
        if (dropdown == nullptr || !object->IsActive() || dropdown->options.empty()) continue;
        dropdown->value = static_cast<int>(Pick(dropdown->options.size()));
        return;
    }
}

// Mostly the action key, which strikes when it is the player's turn; now and then a tap, which
// may flee, use the rune, or open the bag.
void Soak::FightTurn() {
    if (Chance(0.8)) {
        PressAction(game());
        AfterInput();
    } else {
        Tap();
    }
    Frames(Uniform(0.3, 1.2));
}

// A sick disk for a spell of some steps: full, failing or read-only. Refused syncs are left to
// the disk faults test: their bytes may reach the disk all the same.
void Soak::StartDiskFault() {
    using Fault = test::FaultyVfs::Fault;
    if (vfs_.fault() != Fault::None) return;
    const std::pair<Fault, const char*> faults[] = {
        {Fault::FullDisk, "full"}, {Fault::IoError, "I/O error"}, {Fault::ReadOnly, "read-only"}};
    const auto& [fault, name] = faults[Pick(std::size(faults))];
    vfs_.Set(fault);
    sickUntilStep_ = figures_.actions + kShortestSpell + static_cast<long>(Pick(kLongestSpell));
    ++figures_.diskFaults[name];
}

void Soak::Check() {
    ++figures_.checks;
    NoteStates();
    CheckDisk();
    for (const std::string& line : CheckGame(game(), clock_, longest_))
        Fail(line);
    const std::optional<std::string> stored = StoredRecord(life_->store);
    if (stored && !ReadRecord(*stored).state) Fail("the stored record does not read whole");
}

// While writes work, the disk holds what memory holds. Once they fail, the player must be told
// by the end of the next step.
void Soak::CheckDisk() {
    figures_.writesRefused = vfs_.refused();
    const bool works = life_->store.StorageWorks();
    if (works) onDisk_ = StoredRecord(life_->store);
    if (!works) ++figures_.stepsOnSickDisk;
    if (!works && !storageWorked_ && !toldNotKept_)
        Fail("the player was not told that progress is not kept");
    storageWorked_ = works;
}

// Counts the fights and timed states begun and ended since the last check of the same game.
void Soak::NoteStates() {
    const TimeCountingSystem& t = FindTimers(game());
    const bool inFight = FindFight(game()).isInFight;
    const std::pair<const char*, bool> done[] = {{"journey", t.isDone},
                                                 {"resurrection wait", t.isAlive},
                                                 {"energy rest", t.isEnergyRestDone},
                                                 {"experience boost", t.isDoneXp}};
    const bool sameGame = lifeOfLastCheck_ == lifeNumber_;
    if (sameGame && inFight && !lastInFight_) ++figures_.fights;
    for (const auto& [name, isDone] : done) {
        if (sameGame && lastDone_[name] != isDone)
            ++(isDone ? figures_.statesEnded : figures_.statesStarted)[name];
        lastDone_[name] = isDone;
    }
    lastInFight_ = inFight;
    lifeOfLastCheck_ = lifeNumber_;
}

void Soak::Fail(const std::string& line) {
    ++figures_.invariantFailures;
    char where[96];
    std::snprintf(where, sizeof where, "step %ld (%.2f h played, game %d): ", figures_.actions,
                  figures_.playedHours(), lifeNumber_);
    if (figures_.failures.size() < kFailuresKept) figures_.failures.push_back(where + line);
    if (options_.verbose) std::cerr << where << line << '\n';
}

void Soak::SampleMemory() {
    figures_.memory.Add(TakeMemorySample(figures_.playedHours(), AllObjects(game()).size()));
    nextSampleAt_ = figures_.playedSeconds + kSampleEvery;
}

void Soak::Report() {
    nextReportAt_ = figures_.playedSeconds + kReportEvery;
    if (!options_.verbose) return;
    const MemorySample& last = figures_.memory.samples().back();
    std::fprintf(stderr,
                 "%6.2f h played, %ld actions, %d restarts, %ld failures, %.2f MB in use, "
                 "%.2f MB resident; in land %d at level %d\n",
                 figures_.playedHours(), figures_.actions, figures_.restarts(),
                 figures_.invariantFailures, static_cast<double>(last.inUse) / (1 << 20),
                 static_cast<double>(last.resident) / (1 << 20),
                 FindTimers(*life_->game).CurrentWorld, FindPlayer(*life_->game).Level);
}

double Soak::Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(draws_);
}

size_t Soak::Pick(size_t count) {
    return std::uniform_int_distribution<size_t>(0, count - 1)(draws_);
}

}  // namespace brivell::soak
