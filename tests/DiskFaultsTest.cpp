// A sick disk under the real save: the whole game on the real preferences store, the disk made
// full, failing, unsyncable or read-only beneath it (by a file system layer that fails on demand,
// by a folder without write rights, by a file size limit). The game plays on, tells the player
// that progress is not kept, tries each write again, and the last record that reached the disk
// stays whole and readable; once the disk works, the next write stores the live game.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/SqlitePrefs.h"
#include "persistence/SaveRecord.h"
#include "persistence/SaveState.h"
#include "persistence/SettingsSystem.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "shell/Lookups.h"
#include "support/FaultyVfs.h"
#include "support/TempFolder.h"

namespace brivell {
namespace {

namespace fs = std::filesystem;
using test::FaultyVfs;
using Fault = FaultyVfs::Fault;

constexpr float kFrame = 1.0f / 30.0f;
// Longer than the periodic save's wait.
constexpr double kPastPeriodicSave = 31;
constexpr uid_t kNobody = 65534;

const Content& GameContent() {
    static const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    return content;
}

struct StoredFile {
    std::optional<std::string> record;  // "mainSave", when there is one
    std::optional<int> sound;           // the sound setting, when there is one
    std::string check;                  // what SQLite's integrity check says
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path WithSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

std::string Text(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text == nullptr ? "" : text;
}

// What the disk holds, read by a connection of its own through the system's file layer.
StoredFile ReadStoredFile(const fs::path& file) {
    StoredFile stored{std::nullopt, std::nullopt, "cannot open"};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'mainSave'", -1, &row, nullptr);
        if (sqlite3_step(row) == SQLITE_ROW) stored.record = Text(row, 0);
        sqlite3_finalize(row);
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'soundSet'", -1, &row, nullptr);
        if (sqlite3_step(row) == SQLITE_ROW) stored.sound = sqlite3_column_int(row, 0);
        sqlite3_finalize(row);
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &row, nullptr);
        stored.check = sqlite3_step(row) == SQLITE_ROW ? Text(row, 0) : sqlite3_errmsg(db);
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return stored;
}

// A record the disk holds: whole, in a file SQLite finds sound, and one of those it may be.
void ExpectOnDisk(const fs::path& file, const std::set<std::string>& mayBe) {
    const StoredFile stored = ReadStoredFile(file);
    EXPECT_EQ(stored.check, "ok");
    ASSERT_TRUE(stored.record.has_value());
    EXPECT_TRUE(ReadRecord(*stored.record).state.has_value()) << "the stored record is torn";
    EXPECT_TRUE(mayBe.contains(*stored.record)) << "the disk holds another record";
}

Vec3 PositionIn(const std::string& record) {
    const std::optional<GameState> state = ReadRecord(record).state;
    return state ? state->playerPosition : Vec3{NAN, NAN, NAN};
}

// The real store, noting every record the game asks it to keep.
class WatchedStore : public Prefs {
public:
    WatchedStore(const fs::path& file, std::string vfs) : store_(file, std::move(vfs)) {}

    std::vector<std::string> tried;  // every record given to the store, in order

    int GetInt(std::string_view key, int fallback) const override {
        return store_.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, int value) override { store_.SetInt(key, value); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return store_.GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Note(key, value);
        store_.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    void DeleteKey(std::string_view key) override { store_.DeleteKey(key); }
    void DeleteAll() override { store_.DeleteAll(); }
    void SetStringAndInt(std::string_view stringKey, std::string_view value,
                         std::string_view intKey, int intValue) override {
        Note(stringKey, value);
        store_.SetStringAndInt(stringKey, value, intKey, intValue);
    }
    bool StorageWorks() const override { return store_.StorageWorks(); }

private:
    void Note(std::string_view key, std::string_view value) {
        if (key == "mainSave") tried.emplace_back(value);
    }

    SqlitePrefs store_;
};

// One life of the game as the desktop runs it: the store opened over the data folder, the game
// built over it, frames on the wall clock. The clock and the draws outlive it, as the world's do.
class Life {
public:
    Life(const fs::path& file, HeadlessPlatform& device, std::string vfs = FaultyVfs::Name)
        : store_(file, std::move(vfs)),
          device_(device),
          platform_{device.clock, device.random, store_,      device.notifications,
                    device.log,   device.system, device.input},
          game_(MakeGame(platform_, GameContent())) {
        Frames(kFrame);
    }

    WatchedStore& store() { return store_; }
    Scene& game() { return *game_; }

    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            device_.clock.Advance(kFrame);
            game_->RunFrame(kFrame);
        }
    }

    // A few steps in whichever direction the ground lets him go.
    void Wander() {
        SceneObject& player = FindPlayerObject(*game_);
        const Vec3 from = player.position;
        for (const Vec3 direction : {Vec3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}) {
            device_.input.walkDirection = direction;
            Frames(0.5);
            device_.input.walkDirection = {};
            if (std::hypot(player.position.x - from.x, player.position.y - from.y) > 0.5f) return;
        }
        ADD_FAILURE() << "the player could not walk";
    }

    // What a save request stores: the live game as a record.
    std::string LiveRecord() const {
        return WriteRecord(CaptureState(*SavedParts::Find(*game_), device_.clock));
    }
    std::string Save() {
        FindSettings(*game_).SaveGame();
        return LiveRecord();
    }
    Vec3 Position() const { return FindPlayerObject(*game_).position; }
    bool ToldProgressNotKept() const {
        return game_->FindByPath("Canvas/ProgressNotKept")->activeSelf();
    }
    int TimePlayed() const { return FindSettings(*game_).TotalTimePlayed; }
    // Options, then the sound switch: a setting, stored under a key of its own.
    int ToggleSound() {
        for (const char* path : {"Canvas/PanelButtons/panel_settings", "Canvas/Settings/Sound"})
            game_->FindByPath(path)->Get<Button>()->Click();
        Frames(kFrame);
        return FindSettings(*game_).sound;
    }
    void Quit() { FindSettings(*game_).QuitGame(); }

private:
    WatchedStore store_;
    HeadlessPlatform& device_;
    Platform platform_;
    std::unique_ptr<Scene> game_;
};

class DiskFaultsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path.empty());
        // English, chosen already: the first start's question is not what these tests look at.
        SqlitePrefs first(file_);
        first.SetInt("language", 1);
        first.SetInt("languageChoosen", 1);
    }

    // A game that played a little and saved: the last good record on the disk.
    std::string PlayAndSave() {
        Life life(file_, device_);
        life.Wander();
        const std::string good = life.Save();
        ExpectOnDisk(file_, {good});
        life.Quit();
        return good;
    }

    test::TempFolder folder_{"brivell-disk"};
    const fs::path file_ = folder_.path / "data" / PrefsFileName;
    HeadlessPlatform device_;
    FaultyVfs vfs_;
};

const Fault kFaults[] = {Fault::FullDisk, Fault::IoError, Fault::SyncLost, Fault::ReadOnly};

std::string NameOf(Fault fault) {
    switch (fault) {
        case Fault::FullDisk:
            return "full disk";
        case Fault::IoError:
            return "I/O error";
        case Fault::SyncLost:
            return "sync refused";
        case Fault::ReadOnly:
            return "read-only disk";
        default:
            return "no fault";
    }
}

// What the disk may hold while the fault lasts: the last good record. A refused sync leaves the
// bytes of the write to the disk's mercy, so any record tried since may have reached it whole.
std::set<std::string> MayHold(Fault fault, const std::string& good, const WatchedStore& store,
                              size_t triedBefore) {
    std::set<std::string> mayBe{good};
    if (fault == Fault::SyncLost)
        mayBe.insert(store.tried.begin() + static_cast<std::ptrdiff_t>(triedBefore),
                     store.tried.end());
    return mayBe;
}

// A game that meets the fault in its middle and outlives it; the record it quits with.
std::string PlayThroughFault(const fs::path& file, HeadlessPlatform& device, FaultyVfs& vfs,
                             Fault fault) {
    Life life(file, device);
    life.Wander();
    const std::string good = life.Save();
    ExpectOnDisk(file, {good});
    EXPECT_FALSE(life.ToldProgressNotKept());

    vfs.Set(fault);
    const size_t triedBefore = life.store().tried.size();
    life.Wander();
    const int playedBefore = life.TimePlayed();
    life.Frames(kPastPeriodicSave);
    EXPECT_GT(life.TimePlayed(), playedBefore) << "the game stopped";
    EXPECT_FALSE(life.store().StorageWorks());
    EXPECT_TRUE(life.ToldProgressNotKept());
    const int refusedOnce = vfs.refused();
    EXPECT_GT(refusedOnce, 0);
    const int sound = life.ToggleSound();
    const std::string unsaved = life.Save();
    EXPECT_GT(vfs.refused(), refusedOnce) << "the write was not tried again";
    EXPECT_NE(PositionIn(unsaved).x, PositionIn(good).x);
    ExpectOnDisk(file, MayHold(fault, good, life.store(), triedBefore));

    vfs.Set(Fault::None);
    const std::string caughtUp = life.Save();
    EXPECT_TRUE(life.store().StorageWorks());
    ExpectOnDisk(file, {caughtUp});
    EXPECT_EQ(ReadStoredFile(file).sound, sound) << "a setting changed meanwhile was lost";
    life.Quit();
    return life.LiveRecord();
}

// The disk fails in the middle of a game: the game goes on from memory and says so, the disk
// keeps the last good record whole, every save tries again, and the first that can stores the
// live game, which the next start takes up.
TEST_F(DiskFaultsTest, FailingWhilePlayingKeepsTheLastGoodRecordAndCatchesUp) {
    for (const Fault fault : kFaults) {
        SCOPED_TRACE(NameOf(fault));
        testing::internal::CaptureStderr();
        const std::string quitWith = PlayThroughFault(file_, device_, vfs_, fault);
        Life next(file_, device_);
        EXPECT_EQ(next.Position().x, PositionIn(quitWith).x);
        EXPECT_EQ(next.Position().y, PositionIn(quitWith).y);
        EXPECT_FALSE(next.ToldProgressNotKept());
        next.Quit();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("\"mainSave\""), std::string::npos) << said;
        EXPECT_NE(said.find("again"), std::string::npos) << said;
    }
}

// Quit while the disk fails: what was played since the fault is lost, as the player was told,
// and the next start reads the last good record whole (or, after a refused sync, a later one).
TEST_F(DiskFaultsTest, QuitOnAFailingDiskStartsNextFromTheLastGoodRecord) {
    for (const Fault fault : kFaults) {
        SCOPED_TRACE(NameOf(fault));
        testing::internal::CaptureStderr();
        const std::string good = PlayAndSave();
        std::set<std::string> mayBe;
        {
            Life life(file_, device_);
            vfs_.Set(fault);
            life.Wander();
            life.Frames(kPastPeriodicSave);
            EXPECT_TRUE(life.ToldProgressNotKept());
            life.Quit();
            mayBe = MayHold(fault, good, life.store(), 0);
        }
        vfs_.Set(Fault::None);
        ExpectOnDisk(file_, mayBe);
        const std::optional<std::string> stored = ReadStoredFile(file_).record;
        Life next(file_, device_);
        EXPECT_EQ(next.Position().x, PositionIn(stored.value_or("")).x);
        EXPECT_EQ(next.Position().y, PositionIn(stored.value_or("")).y);
        next.Quit();
        testing::internal::GetCapturedStderr();
    }
}

// The disk refuses writes from the start: the game starts from the stored record, plays, says
// that progress is not kept, touches nothing stored, and catches up once the disk takes writes.
TEST_F(DiskFaultsTest, FailingFromTheStartPlaysFromTheStoredRecord) {
    for (const Fault fault : {Fault::FullDisk, Fault::ReadOnly}) {
        SCOPED_TRACE(NameOf(fault));
        testing::internal::CaptureStderr();
        const std::string good = PlayAndSave();
        vfs_.Set(fault);
        Life life(file_, device_);
        EXPECT_EQ(life.Position().x, PositionIn(good).x);
        EXPECT_EQ(life.Position().y, PositionIn(good).y);
        life.Wander();
        life.Frames(kPastPeriodicSave);
        EXPECT_TRUE(life.ToldProgressNotKept());
        EXPECT_FALSE(life.store().StorageWorks());
        ExpectOnDisk(file_, {good});

        vfs_.Set(Fault::None);
        life.Wander();
        const std::string caughtUp = life.Save();
        EXPECT_TRUE(life.store().StorageWorks());
        ExpectOnDisk(file_, {caughtUp});
        life.Quit();
        testing::internal::GetCapturedStderr();
    }
}

// Runs body in a forked child; its result is the child's exit code, -1 when it did not exit.
int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        int code = 100;
        try {
            code = body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Root writes into any folder: a child that must meet the refusal plays as an ordinary user.
bool AsOrdinaryUser() {
    return geteuid() != 0 ||
           (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

void GiveToOrdinaryUser(const fs::path& path) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
}

// Exit codes of the child that plays on the real disk's refusal.
enum ChildFailure {
    CannotDropRights = 10,
    RecordNotRead,
    NotTold,
    StorageSaidToWork,
    StoredFileTouched,
    NotCaughtUp,
};

// The two real refusals: a data folder without write rights (the file cannot take its log
// beside it) and a disk that takes no more bytes (a file size limit of nothing).
TEST_F(DiskFaultsTest, RealRefusalsPlayOnAndCatchUp) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> refuse;
        std::function<void(const fs::path& folder)> mend;
    };
    const Case cases[] = {
        {"read-only folder", [](const fs::path& folder) { chmod(folder.c_str(), 0555); },
         [](const fs::path& folder) { chmod(folder.c_str(), 0755); }},
        {"full disk",
         [](const fs::path&) {
             const rlimit none{0, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &none);
             signal(SIGXFSZ, SIG_IGN);
         },
         [](const fs::path&) {
             const rlimit any{RLIM_INFINITY, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &any);
         }},
    };
    const int canDrop = RunInChild([] { return AsOrdinaryUser() ? 0 : 1; });
    if (canDrop != 0)
        GTEST_SKIP() << "running as root without the right to become an ordinary "
                        "user, so no folder refuses writes";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = PlayAndSave();
        const fs::path folder = file_.parent_path();
        for (const fs::path& path : {folder_.path, folder, file_})
            GiveToOrdinaryUser(path);
        const int outcome = RunInChild([&]() -> int {
            if (!AsOrdinaryUser()) return CannotDropRights;
            std::freopen("/dev/null", "w", stderr);
            c.refuse(folder);
            const std::string bytes = ReadBytes(file_);
            Life life(file_, device_, "");
            if (life.Position().x != PositionIn(good).x) return RecordNotRead;
            life.Wander();
            life.Frames(kPastPeriodicSave);
            if (!life.ToldProgressNotKept()) return NotTold;
            if (life.store().StorageWorks()) return StorageSaidToWork;
            if (ReadBytes(file_) != bytes || !ReadBytes(WithSuffix(file_, "-wal")).empty())
                return StoredFileTouched;
            c.mend(folder);
            const std::string caughtUp = life.Save();
            if (!life.store().StorageWorks() || ReadStoredFile(file_).record != caughtUp)
                return NotCaughtUp;
            life.Quit();
            return 0;
        });
        EXPECT_EQ(outcome, 0);
        const StoredFile stored = ReadStoredFile(file_);
        EXPECT_EQ(stored.check, "ok");
        ASSERT_TRUE(stored.record.has_value());
        EXPECT_NE(*stored.record, good) << "the game did not catch up";
        EXPECT_TRUE(ReadRecord(*stored.record).state.has_value());
    }
}

}  // namespace
}  // namespace brivell
