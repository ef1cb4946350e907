// The kill test: proof that no save is ever lost. A child process starts the game on a real
// preferences store, plays and saves (requests from fights and other play, the periodic save,
// quitting) and reports each write of the save record on a pipe; the parent kills it with
// SIGKILL at a point drawn from a seeded source: as soon as it started, after its k-th write,
// or while the k-th write is under way. The next child's start is the check: it must read a
// whole record, the one last written or the one being written when the kill came, from a store
// whose integrity check says "ok", with nothing kept aside as unreadable.
//
//   brivell_kill_test [--kills N] [--seed S] [--dir DIR] [--content DIR] [--verbose]

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/SqlitePrefs.h"
#include "combat/Fight.h"
#include "persistence/SaveRecord.h"
#include "persistence/SettingsSystem.h"
#include "platform/Headless.h"
#include "player/PlayerStats.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"
#include "shell/Lookups.h"

namespace brivell::kill {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SaveKey = "mainSave";
constexpr std::string_view UnreadableSaveKey = "mainSave.unreadable";
constexpr float Frame = 1.0f / 30.0f;
constexpr int MaxWritesBeforeKill = 8;
constexpr int MaxSpin = 20000;
constexpr double ResurrectionWaitSeconds = 3 * 3600 + 60;

// The record's fingerprint; "none" stands for no record at all.
std::string Fingerprint(std::string_view record) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : record) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    return std::to_string(hash) + ":" + std::to_string(record.size());
}

// One line per message; a line is shorter than PIPE_BUF, so one write() puts it on the pipe
// whole even when the writer dies right after.
void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
}

// The real store, telling the parent about every write of the save record.
class ReportingPrefs : public Prefs {
public:
    ReportingPrefs(SqlitePrefs& store, int fd) : store_(store), fd_(fd) {}

    int GetInt(std::string_view key, int fallback) const override {
        return store_.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, int value) override { store_.SetInt(key, value); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return store_.GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (key != SaveKey) return store_.SetString(key, value);
        const int n = Begin(value);
        store_.SetString(key, value);
        End(n);
    }
    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    void DeleteKey(std::string_view key) override { store_.DeleteKey(key); }
    void DeleteAll() override { store_.DeleteAll(); }
    void SetStringAndInt(std::string_view stringKey, std::string_view value,
                         std::string_view intKey, int intValue) override {
        if (stringKey != SaveKey) return store_.SetStringAndInt(stringKey, value, intKey, intValue);
        const int n = Begin(value);
        store_.SetStringAndInt(stringKey, value, intKey, intValue);
        End(n);
    }
    bool StorageWorks() const override { return store_.StorageWorks(); }

private:
    int Begin(std::string_view record) {
        Report(fd_, "B " + std::to_string(++writes_) + " " + Fingerprint(record));
        return writes_;
    }
    void End(int n) { Report(fd_, "E " + std::to_string(n)); }

    SqlitePrefs& store_;
    int fd_;
    int writes_ = 0;
};

std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        result = sqlite3_step(check) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                     : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

// A player who walks about, fights what he meets, waits, and now and then quits.
class Player {
public:
    Player(HeadlessPlatform& device, Scene& game, const Content& content, unsigned seed)
        : device_(device), game_(game), draws_(seed) {
        for (const CreatureDef& creature : content.creatures)
            creatureTags_.push_back(creature.tag);
    }

    // False once he has quit.
    bool Act() {
        enum { FightOne, WalkAbout, Wait, AskForSave, Quit };
        // Weights of the five, in that order.
        std::discrete_distribution<int> choice{6, 3, 3, 4, 1};
        // He fights until he falls, then waits out the resurrection.
        if (FindPlayer(game_).HP <= 0) {
            device_.clock.Advance(ResurrectionWaitSeconds);
            RunFrames(30);
        }
        switch (choice(draws_)) {
            case FightOne:
                FightNearest();
                return true;
            case WalkAbout:
                Walk();
                return true;
            case Wait:
                // Long enough for the periodic save.
                RunFrames(static_cast<int>(31.0f / Frame / 8), Frame * 8);
                return true;
            case AskForSave:
                // What using an item, a shop or a mission asks for.
                FindSettings(game_).SaveGame();
                return true;
            default:
                FindSettings(game_).QuitGame();
                return false;
        }
    }

private:
    int Draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(draws_); }

    void RunFrames(int count, float dt = Frame) {
        for (int i = 0; i < count; ++i) {
            device_.clock.Advance(dt);
            game_.RunFrame(dt);
        }
    }

    void Walk() {
        const float angle = static_cast<float>(Draw(0, 359)) * 3.14159265f / 180.0f;
        device_.input.walkDirection = {std::cos(angle), std::sin(angle), 0};
        RunFrames(Draw(5, 60));
        device_.input.walkDirection = {};
    }

    void FightNearest() {
        const SceneObject& player = FindPlayerObject(game_);
        const SceneObject* nearest = nullptr;
        float best = 0;
        for (const std::string& tag : creatureTags_) {
            for (const SceneObject* o : game_.FindAllWithTag(tag)) {
                const float d = std::hypot(o->position.x - player.position.x,
                                           o->position.y - player.position.y);
                if (nearest == nullptr || d < best) {
                    nearest = o;
                    best = d;
                }
            }
        }
        if (nearest == nullptr) return Walk();
        WalkPlayerTo(game_, nearest->position);
        // The action key as soon as a zone offers it: a fight, or whatever else he walked into.
        const Fight& fight = FindFight(game_);
        for (int frame = 0; frame < 240 && !fight.isInFight; ++frame) {
            RunFrames(1);
            PressAction(game_);
        }
        for (int frame = 0; frame < 3000 && fight.isInFight; ++frame) {
            PressAction(game_);
            RunFrames(1);
        }
    }

    HeadlessPlatform& device_;
    Scene& game_;
    std::mt19937 draws_;
    std::vector<std::string> creatureTags_;
};

// One run of the game: its start reported, then play until killed or quit; a quit closes the
// store as a game that ends does.
void Live(const fs::path& file, const Content& content, unsigned seed, int fd, bool playing) {
    SqlitePrefs store(file);
    const bool hasRecord = store.HasKey(SaveKey);
    const std::string record = store.GetString(SaveKey);
    const bool whole = !hasRecord || ReadRecord(record).state.has_value();
    Report(fd, "L " + (hasRecord ? Fingerprint(record) : std::string("none")) + " " +
                   (store.MovedAsideTo().empty() ? "kept" : "moved") + " " +
                   (whole ? "whole" : "torn") + " " + IntegrityOf(file));
    HeadlessPlatform device;
    device.random = ScriptedRandom(seed);
    ReportingPrefs prefs(store, fd);
    Platform platform{device.clock, device.random, prefs,       device.notifications,
                      device.log,   device.system, device.input};
    const std::string keptBefore = store.GetString(UnreadableSaveKey);
    const std::unique_ptr<Scene> game = MakeGame(platform, content);
    Report(fd, std::string("U ") +
                   (store.GetString(UnreadableSaveKey) == keptBefore ? "none" : "kept-aside"));
    if (!playing) return;
    Player player(device, *game, content, seed);
    while (player.Act()) {
    }
    Report(fd, "Q");
}

enum class KillPoint { AtStart, AfterWrite, DuringWrite };

struct Plan {
    KillPoint point = KillPoint::AtStart;
    int write = 0;  // which write, from 1
    int spin = 0;   // how long to wait, busy, before the kill lands
};

Plan DrawPlan(std::mt19937_64& draws) {
    auto draw = [&draws](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(draws);
    };
    const int kind = draw(0, 6);
    Plan plan;
    plan.point = kind == 0   ? KillPoint::AtStart
                 : kind <= 3 ? KillPoint::AfterWrite
                             : KillPoint::DuringWrite;
    plan.write = draw(1, MaxWritesBeforeKill);
    plan.spin = draw(0, MaxSpin);
    return plan;
}

volatile int spinSink = 0;

// A wait without sleeping, so that the kill lands at any point of a write.
void Spin(int rounds) {
    for (int i = 0; i < rounds; ++i)
        spinSink = i;
}

struct Totals {
    int kills = 0;
    int killsDuringWrite = 0;
    int quits = 0;
    long savesCompleted = 0;
    int recordsLost = 0;
    int storesBroken = 0;      // moved aside, or failing the integrity check
    int wronglyKeptAside = 0;  // a whole record kept aside as unreadable
    // Of the writes under way at a kill: how many the next start found, and how many not.
    int underWayFound = 0;
    int underWayNotFound = 0;

    bool Clean() const { return recordsLost == 0 && storesBroken == 0 && wronglyKeptAside == 0; }
};

// What one life of the game left in the store: any of these fingerprints.
struct Life {
    std::string start;  // the "L" line
    std::string unreadable;
    std::string current;
    std::string inFlight;  // a write begun and not reported ended
    bool quit = false;
    long completed = 0;
};

class Lines {
public:
    explicit Lines(int fd) : fd_(fd) {}
    // The next line; false at the end of the pipe.
    bool Next(std::string& line) {
        for (;;) {
            const size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t got = read(fd_, chunk, sizeof chunk);
            if (got <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(got));
        }
    }

private:
    int fd_;
    std::string buffer_;
};

class Harness {
public:
    Harness(fs::path dir, const fs::path& contentDir, uint64_t seed, bool verbose)
        : dir_(std::move(dir)),
          file_(dir_ / PrefsFileName),
          draws_(seed),
          verbose_(verbose),
          content_(LoadContent(contentDir)) {}

    Totals Run(int kills) {
        std::set<std::string> acceptable{"none"};
        while (totals_.kills < kills) {
            acceptable = RunLife(acceptable, DrawPlan(draws_), true);
        }
        RunLife(acceptable, Plan{}, false);
        return totals_;
    }

private:
    // Forks one life, kills it as planned, and returns what the store may hold after it.
    std::set<std::string> RunLife(const std::set<std::string>& before, const Plan& plan,
                                  bool playing) {
        int ends[2];
        if (pipe(ends) != 0) Fail("pipe failed");
        const unsigned childSeed = static_cast<unsigned>(draws_());
        const pid_t child = fork();
        if (child < 0) Fail("fork failed");
        if (child == 0) {
            close(ends[0]);
            Live(file_, content_, childSeed, ends[1], playing);
            _exit(0);
        }
        close(ends[1]);
        Life life = Follow(ends[0], child, plan, playing);
        close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            Fail("a game ended on its own with status " + std::to_string(status) + " after \"" +
                 life.start + "\"");
        }
        CheckStart(before, life);
        underWayAtKill_ = killed ? life.inFlight : std::string();
        totals_.savesCompleted += life.completed;
        if (killed) {
            ++totals_.kills;
            if (!life.inFlight.empty()) ++totals_.killsDuringWrite;
        } else if (life.quit) {
            ++totals_.quits;
        }
        // A write begun and never reported ended may or may not have reached the store.
        std::set<std::string> after{life.current};
        if (!life.inFlight.empty()) after.insert(life.inFlight);
        return after;
    }

    Life Follow(int fd, pid_t child, const Plan& plan, bool playing) {
        Life life;
        Lines lines(fd);
        bool killSent = false;
        auto killNow = [&] {
            if (killSent) return;
            Spin(plan.spin);
            ::kill(child, SIGKILL);
            killSent = true;
        };
        for (std::string line; lines.Next(line);) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "L") {
                life.start = line;
                std::string fingerprint;
                words >> fingerprint;
                life.current = fingerprint;
                if (playing && plan.point == KillPoint::AtStart) killNow();
            } else if (kind == "U") {
                life.unreadable = line;
            } else if (kind == "B") {
                int n = 0;
                words >> n >> life.inFlight;
                if (plan.point == KillPoint::DuringWrite && n == plan.write) killNow();
            } else if (kind == "E") {
                int n = 0;
                words >> n;
                life.current = life.inFlight;
                life.inFlight.clear();
                ++life.completed;
                if (plan.point == KillPoint::AfterWrite && n == plan.write) killNow();
            } else if (kind == "Q") {
                life.quit = true;
            }
        }
        return life;
    }

    // The start of the life after: a whole record, the last written or the one under way.
    void CheckStart(const std::set<std::string>& before, const Life& life) {
        std::istringstream words(life.start);
        std::string kind, fingerprint, moved, whole, integrity;
        words >> kind >> fingerprint >> moved >> whole;
        std::getline(words >> std::ws, integrity);
        const bool lost = kind != "L" || before.count(fingerprint) == 0 || whole != "whole";
        const bool broken = moved != "kept" || integrity != "ok";
        const bool keptAside = whole == "whole" && life.unreadable == "U kept-aside";
        totals_.recordsLost += lost;
        totals_.storesBroken += broken;
        totals_.wronglyKeptAside += keptAside;
        if (!lost && !underWayAtKill_.empty()) {
            ++(fingerprint == underWayAtKill_ ? totals_.underWayFound : totals_.underWayNotFound);
        }
        if (!lost && !broken && !keptAside && !verbose_) return;
        std::fprintf(stderr, "start after %d kills: \"%s\" \"%s\"; expected one of", totals_.kills,
                     life.start.c_str(), life.unreadable.c_str());
        for (const std::string& f : before)
            std::fprintf(stderr, " %s", f.c_str());
        std::fprintf(stderr, "\n");
    }

    [[noreturn]] void Fail(const std::string& what) {
        std::fprintf(stderr, "kill test: %s (store kept in %s)\n", what.c_str(), dir_.c_str());
        std::exit(1);
    }

    fs::path dir_;
    fs::path file_;
    std::mt19937_64 draws_;
    bool verbose_;
    Content content_;
    Totals totals_;
    std::string underWayAtKill_;  // the write under way when the last game was killed
};

struct Options {
    int kills = 100;
    uint64_t seed = 1;
    fs::path dir;
    fs::path content = BRIVELL_SOURCE_CONTENT;
    bool verbose = false;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--kills" && hasValue) {
            options.kills = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--dir" && hasValue) {
            options.dir = argv[++i];
        } else if (arg == "--content" && hasValue) {
            options.content = argv[++i];
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            std::fprintf(stderr,
                         "usage: brivell_kill_test [--kills N] [--seed S] [--dir DIR] "
                         "[--content DIR] [--verbose]\n");
            std::exit(2);
        }
    }
    return options;
}

fs::path FreshFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brivell-kill-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

}  // namespace
}  // namespace brivell::kill

int main(int argc, char** argv) {
    using namespace brivell::kill;
    const Options options = ParseOptions(argc, argv);
    const bool ownFolder = options.dir.empty();
    const fs::path dir = ownFolder ? FreshFolder() : options.dir;
    fs::create_directories(dir);
    Harness harness(dir, options.content, options.seed, options.verbose);
    const Totals totals = harness.Run(options.kills);
    std::printf(
        "kills: %d (%d while a write was under way), quits: %d, saves completed: %ld, "
        "records lost: %d, stores broken: %d, whole records kept aside: %d\n"
        "of the writes under way at a kill, the next start found %d whole and the record before "
        "the other %d\n",
        totals.kills, totals.killsDuringWrite, totals.quits, totals.savesCompleted,
        totals.recordsLost, totals.storesBroken, totals.wronglyKeptAside, totals.underWayFound,
        totals.underWayNotFound);
    if (!totals.Clean()) {
        std::fprintf(stderr, "the last store is kept in %s\n", dir.c_str());
        return 1;
    }
    if (ownFolder) fs::remove_all(dir);
    return 0;
}
