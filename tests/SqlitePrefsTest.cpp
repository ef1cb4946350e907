/*
 * Tests the SQLite-backed prefs store through its file: values go in through one store, and a
 * second store opened on the same path has to read them back. MemoryPrefs is the model for
 * ordinary use, while damaged files, refused writes, a killed writer and simultaneous starts cover
 * the rest. Work that needs another user, a file size limit or a violent end runs in a forked
 * child, which answers through its exit code or a pipe, and the parent makes the gtest checks. The
 * last test covers the choice of the data folder from the environment.
 */
#include "app/desktop/SqlitePrefs.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/desktop/DataDir.h"
#include "persistence/SettingsSystem.h"
#include "platform/Headless.h"
#include "scene/MakeGame.h"
#include "shell/Lookups.h"
#include "support/TempFolder.h"

namespace brivell {
namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as an empty string, because the stream fails to open and the
// iterator is at its end at once. FailingStorage relies on this to compare the bytes where no file
// was there before.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the function returns.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Goes to SQLite directly, so a test can plant tables and kinds of value that the store itself
// would not write. A failed ASSERT leaves this helper only; the calling test runs on, already
// marked as failed.
void MakeDatabase(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Messages are searched for the path with its quotes, so that a file's name is not found by
// accident as the start of the longer name it is moved aside to.
std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

struct ChildOutcome {
    int exitCode;
    std::string stderrText;
};

// A started child with the read end of its stderr pipe. Each one has to go through WaitFor once,
// which closes the pipe and reaps the process.
struct Child {
    pid_t pid;
    int stderrEnd;
};

// Starts body in a forked child with its stderr captured; body's result is the child's exit code.
Child StartInChild(const std::function<int()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        // The child keeps no end of the pipe but its stderr, so the parent sees the end of the
        // text as soon as the child is gone.
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[1]);
        // Differs from the codes the bodies return, so an exception that escaped a body can be
        // told from a check that failed in it.
        int code = 100;
        try {
            code = body();
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
        }
        // Leaves without running exit handlers or flushing buffers copied from the parent, and
        // keeps the child from going on into the rest of the test run.
        _exit(code);
    }
    // While the parent still held this write end, the read loop in WaitFor would never meet the
    // end of the pipe.
    close(pipeEnds[1]);
    return {child, pipeEnds[0]};
}

// Reads to the end before waiting for the exit: a child that says more than the pipe holds blocks
// until someone reads, and waiting first would then hang both. A child ended by a signal gives the
// exit code -1.
ChildOutcome WaitFor(const Child& child) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(child.stderrEnd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, n);
    }
    close(child.stderrEnd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

ChildOutcome RunInChild(const std::function<int()>& body) {
    return WaitFor(StartInChild(body));
}

// Root writes anywhere: a child that must meet refusals drops to an ordinary user.
bool AsOrdinaryUser() {
    // The order matters: groups and group id are changed while the process is still root, since
    // after setuid it no longer has the right to. A process that is not root stays as it is and
    // counts as ordinary already.
    return geteuid() != 0 ||
           (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0);
}

// So that the child, as that user, may take rights away and give them back.
void GiveToOrdinaryUser(const fs::path& path) {
    // The ids have to match those in AsOrdinaryUser, as only a file's owner or root may chmod it.
    // Without root the files already belong to the user running the tests.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0) << path;
    }
}

// Stands in for a full disk. Only the soft limit is lowered; the hard one stays unlimited, so that
// an ordinary user can raise it again later. With SIGXFSZ ignored, a write past the limit fails
// with an error instead of killing the process.
void LimitFileSize(rlim_t bytes) {
    const rlimit limit{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
}

class SqlitePrefsTest : public testing::Test {
protected:
    // With an empty folder path, File would give a path relative to the working directory, so the
    // test stops before it touches anything there.
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }

    // One folder deeper than the temp folder, so every open also has to create its folder.
    fs::path File(const std::string& folder = "data") const {
        return dir_ / folder / PrefsFileName;
    }

    // Has to be declared before dir_, which refers to a member of it.
    test::TempFolder folder_{"brivell-prefs"};
    const fs::path& dir_ = folder_.path;
};

// One call on a Prefs written down as data, so the same list can be played on the model and on the
// store and then says which keys to compare.
struct PrefsStep {
    enum Kind { Int, String, StringAndInt, Delete, DeleteAll } kind;
    std::string key;
    int number = 0;
    std::string text;
};

PrefsStep IntStep(std::string key, int number) {
    return {PrefsStep::Int, std::move(key), number, ""};
}
PrefsStep TextStep(std::string key, std::string text) {
    return {PrefsStep::String, std::move(key), 0, std::move(text)};
}
// The text under key, the number under key + "Mark".
PrefsStep PairStep(std::string key, std::string text, int number) {
    return {PrefsStep::StringAndInt, std::move(key), number, std::move(text)};
}
PrefsStep DeleteStep(std::string key) {
    return {PrefsStep::Delete, std::move(key), 0, ""};
}
PrefsStep DeleteAllStep() {
    return {PrefsStep::DeleteAll, "", 0, ""};
}

// Empty texts go in as default views, whose data pointer is null.
std::string_view View(const std::string& text) {
    return text.empty() ? std::string_view() : std::string_view(text);
}

// The mark's key is built here in the same way as in ExpectSameValues, which looks up both names
// for each step.
void Apply(const PrefsStep& step, Prefs& prefs) {
    switch (step.kind) {
        case PrefsStep::Int:
            prefs.SetInt(View(step.key), step.number);
            break;
        case PrefsStep::String:
            prefs.SetString(View(step.key), View(step.text));
            break;
        case PrefsStep::StringAndInt:
            prefs.SetStringAndInt(View(step.key), View(step.text), step.key + "Mark", step.number);
            break;
        case PrefsStep::Delete:
            prefs.DeleteKey(View(step.key));
            break;
        case PrefsStep::DeleteAll:
            prefs.DeleteAll();
            break;
    }
}

// Compares only the keys the steps name, each read as both kinds, so a value left over from a
// replaced kind shows up. The fallbacks -99 and "fallback" are written by no step, so a key
// missing on one side cannot pass for a stored value.
void ExpectSameValues(const Prefs& model, const Prefs& actual,
                      const std::vector<PrefsStep>& steps) {
    for (const PrefsStep& step : steps) {
        for (const std::string& key : {step.key, step.key + "Mark"}) {
            SCOPED_TRACE("key \"" + key + "\"");
            EXPECT_EQ(actual.HasKey(key), model.HasKey(key));
            EXPECT_EQ(actual.GetInt(key, -99), model.GetInt(key, -99));
            EXPECT_EQ(actual.GetString(key, "fallback"), model.GetString(key, "fallback"));
        }
    }
}

// MemoryPrefs is the model: the store must read back after reopening as it does.
TEST_F(SqlitePrefsTest, ValuesAreTheSameAfterReopening) {
    const std::string record(3072, 'r');
    // The length is given because the string would otherwise end at the zero byte, as just "a".
    const std::string withNul("a\0b", 3);
    // Later steps override earlier ones, so the end state is what counts. In the last case
    // mainSave goes from the record to an empty text to the number 3, while mainSaveMark stays at
    // 7 from the second pair.
    const struct {
        const char* name;
        std::vector<PrefsStep> steps;
    } cases[] = {
        {"ints",
         {IntStep("qlevel", 2), IntStep("lowest", INT_MIN), IntStep("highest", INT_MAX),
          IntStep("qlevel", 0)}},
        {"strings",
         {TextStep("mainSave", record), TextStep("utf8", "Zażółć gęślą jaźń ✓"),
          TextStep("empty", ""), TextStep("", "empty key"), TextStep("nul", withNul),
          TextStep("quote's \"key\"; DROP TABLE prefs", "'); --")}},
        {"kind replacement",
         {IntStep("a", 5), TextStep("a", "five"), TextStep("b", "six"), IntStep("b", 6)}},
        {"delete key",
         {IntStep("gone", 1), TextStep("kept", "yes"), DeleteStep("gone"),
          DeleteStep("never set")}},
        {"delete all",
         {IntStep("freshStart", 1), TextStep("mainSave", record), DeleteAllStep(),
          IntStep("language", 1)}},
        {"a string and an integer together",
         {PairStep("mainSave", record, 1), PairStep("mainSave", "", 7), IntStep("mainSave", 3),
          PairStep("same", "text", 2), PairStep("same", "text again", 4)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = File(c.name);
        MemoryPrefs model;
        {
            // The inner scope closes this store before the next one opens, so the second
            // comparison sees only what reached the file.
            SqlitePrefs prefs(file);
            for (const PrefsStep& step : c.steps) {
                Apply(step, model);
                Apply(step, prefs);
            }
            ExpectSameValues(model, prefs, c.steps);
            EXPECT_TRUE(prefs.StorageWorks());
        }
        const SqlitePrefs reopened(file);
        // Shows that the file was accepted as it was and not set aside for a fresh one.
        EXPECT_TRUE(reopened.MovedAsideTo().empty());
        ExpectSameValues(model, reopened, c.steps);
    }
}

constexpr int KillKeys = 3;

// Spreads the counters over the keys in turn: 1000 goes to slot1, 1001 to slot2, 1002 to slot0.
std::string KillKey(int counter) {
    return "slot" + std::to_string(counter % KillKeys);
}

// Long enough to span several database pages, and whole only when every piece agrees.
std::string KillValue(int counter) {
    // Counter 7 gives "k=7;" 1000 times, exactly 4000 bytes; counter 1000 gives a 7-byte piece 572
    // times, 4004 bytes. A mix of two values therefore cannot equal the value for either counter.
    const std::string piece = "k=" + std::to_string(counter) + ";";
    std::string value;
    while (value.size() < 4000)
        value += piece;
    return value;
}

// Reads the number from the first piece, so "k=1000;k=1000;" gives 1000. The -1 for another
// beginning leads to a failed comparison, since KillValue(-1) itself begins with "k=" and holds a
// semicolon.
int CounterOf(const std::string& value) {
    if (value.rfind("k=", 0) != 0 || value.find(';') == std::string::npos) return -1;
    return std::stoi(value.substr(2, value.find(';') - 2));
}

// Installed in the writer child only: after each file write and sync SQLite makes, the child
// reports it on a pipe and waits for the parent's go-ahead, so the parent can kill the child at
// an exact point inside a commit instead of wherever a timer happens to land.
namespace stepped {

// The pipe ends are globals because SQLite calls Write and Sync with its own arguments only.
int events = -1;
int goAhead = -1;
// SQLite keeps the pointer it is given at registration, so this has to outlive Install.
sqlite3_vfs vfs;
sqlite3_vfs* real = nullptr;

// SQLite gives the database file and its side files different method tables.
struct Methods {
    const sqlite3_io_methods* real = nullptr;
    sqlite3_io_methods stepped;
};
Methods methods[4];

// A wrapped file points at one of the copies, and the address of that copy leads back to the table
// with the real functions.
const sqlite3_io_methods& RealMethods(sqlite3_file* file) {
    for (const Methods& m : methods) {
        if (&m.stepped == file->pMethods) return *m.real;
    }
    _exit(5);
}

// Called after the real operation, so a child killed while it waits here has that operation done
// and the next one not begun. Both calls block, which lets the parent decide how far the child
// gets.
void Report(char event) {
    char go;
    if (write(events, &event, 1) != 1 || read(goAhead, &go, 1) != 1) _exit(4);
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    const int result = RealMethods(file).xWrite(file, data, amount, offset);
    Report('w');
    return result;
}

int Sync(sqlite3_file* file, int flags) {
    const int result = RealMethods(file).xSync(file, flags);
    Report('s');
    return result;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int result = real->xOpen(real, name, file, flags, outFlags);
    // Without a method table there is nothing to wrap, and SQLite gets the result unchanged.
    if (result != SQLITE_OK || file->pMethods == nullptr) return result;
    for (Methods& m : methods) {
        // Places fill from the front, one for each distinct table. A table seen before is matched
        // before the search reaches a free place; a new one claims the first free place and
        // matches it right away.
        if (m.real == nullptr) {
            m.real = file->pMethods;
            m.stepped = *m.real;
            m.stepped.xWrite = Write;
            m.stepped.xSync = Sync;
        }
        if (m.real == file->pMethods) {
            file->pMethods = &m.stepped;
            return result;
        }
    }
    _exit(5);
}

// Has to run before the store opens its file. The copy of the default VFS is registered as the new
// default, so the store picks it up without being told; all but xOpen stays as in the real one.
void Install(int eventsEnd, int goAheadEnd) {
    events = eventsEnd;
    goAhead = goAheadEnd;
    real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    vfs.zName = "stepped";
    vfs.xOpen = Open;
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace stepped

// Each round lets the child store some pairs of values, then kills it at a later file write or
// sync; every key must then hold a whole value, at least the last one the child saw stored, and
// the same pair as its partner.
TEST_F(SqlitePrefsTest, KilledWriterLeavesEveryKeyWhole) {
    // A commit takes about a dozen writes and a sync; the cuts cover all of them.
    constexpr int Rounds = 16;
    // Twice around the three keys, so every key has a value before the kill even in the first
    // round.
    constexpr int StoredBeforeKill = 6;
    for (int round = 0; round < Rounds; ++round) {
        const int cut = round;  // file operations let through after the stored values
        SCOPED_TRACE("killed after " + std::to_string(cut) + " more file operations");
        // All rounds use the same file. Starting 1000 higher each time keeps a value left from an
        // earlier round below what this round requires.
        const int first = round * 1000;
        int events[2];
        int goAhead[2];
        ASSERT_EQ(pipe(events), 0);
        ASSERT_EQ(pipe(goAhead), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(events[0]);
            close(goAhead[1]);
            stepped::Install(events[1], goAhead[0]);
            try {
                SqlitePrefs prefs(File());
                // Has no end of its own: the child leaves by the kill or through one of the _exit
                // calls.
                for (int counter = first;; ++counter) {
                    // The pair is what a save request writes: the record and its mark.
                    prefs.SetStringAndInt(KillKey(counter), KillValue(counter),
                                          KillKey(counter) + "Mark", counter);
                    // Sent only once the store call has returned, and without waiting for a
                    // go-ahead. The child then runs on into the next commit and stops at its first
                    // reported operation.
                    const char stored = 'c';
                    if (write(events[1], &stored, 1) != 1) _exit(3);
                }
            } catch (...) {
                // An exception must not carry the child out into the parent's half of the test.
                // The exit code makes the WIFSIGNALED check fail.
                _exit(2);
            }
        }
        // With these copies closed, the read loop ends if the child dies by itself, instead of
        // waiting forever.
        close(events[1]);
        close(goAhead[0]);
        int stored = 0;
        int operationsAfter = 0;
        for (char event; read(events[0], &event, 1) == 1;) {
            if (event == 'c') {
                ++stored;
            } else if (stored >= StoredBeforeKill && operationsAfter++ == cut) {
                kill(child, SIGKILL);
                break;
            } else {
                const char go = 1;
                ASSERT_EQ(write(goAhead[1], &go, 1), 1);
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        close(events[0]);
        close(goAhead[1]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended itself";

        const SqlitePrefs reopened(File());
        EXPECT_TRUE(reopened.MovedAsideTo().empty());
        // In round 2 with six values stored this is 2005, so slots 0, 1 and 2 must hold at least
        // 2004, 2005 and 2003. Slot 2 may already hold 2006, as the commit that was cut can have
        // become lasting before the kill; hence the check for at least, not equal.
        const int lastStored = first + stored - 1;
        for (int slot = 0; slot < KillKeys; ++slot) {
            const std::string key = KillKey(slot);
            SCOPED_TRACE(key);
            ASSERT_TRUE(reopened.HasKey(key));
            const std::string value = reopened.GetString(key);
            const int counter = CounterOf(value);
            EXPECT_EQ(value, KillValue(counter));
            EXPECT_EQ(counter % KillKeys, slot);
            // Value and mark went in with one call, so a mark from another counter would mean that
            // half a pair survived.
            EXPECT_EQ(reopened.GetInt(key + "Mark", -1), counter);
            // The last value of this slot that the child saw stored.
            EXPECT_GE(counter, lastStored - (lastStored - slot) % KillKeys);
        }
    }
}

struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

TEST_F(SqlitePrefsTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
    const UnreadableCase cases[] = {
        {"garbage with a log beside it",
         [](const fs::path& file) {
             std::string garbage;
             for (int i = 0; i < 300; ++i) {
                 garbage += "not a database " + std::to_string(i);
             }
             WriteBytes(file, garbage);
             // A log left behind would lie beside the new database under the name that belongs to
             // it, so it has to move along with its file.
             WriteBytes(fs::path(file) += "-wal", "stray log");
         }},
        {"table with other columns",
         [](const fs::path& file) {
             MakeDatabase(file,
                          "CREATE TABLE prefs (key TEXT, value INTEGER, extra);"
                          "INSERT INTO prefs VALUES ('mainSave', 1, 2);");
         }},
        {"a damaged page",
         [](const fs::path& file) {
             {
                 // The inner scope closes the store, so that the rows are in the main file before
                 // its bytes are damaged. 200 texts of 100 bytes fill well over the three blocks
                 // needed below.
                 SqlitePrefs prefs(file);
                 for (int i = 0; i < 200; ++i) {
                     prefs.SetString("mainSave" + std::to_string(i), std::string(100, 'x'));
                 }
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites the second and third block of 4096 bytes. The first, with the SQLite
             // header, stays whole, so the file still looks like a database from its beginning.
             std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xff');
             WriteBytes(file, bytes);
         }},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = File(c.name);
        fs::create_directories(file.parent_path());
        c.make(file);
        const std::string original = ReadBytes(file);
        const fs::path log = fs::path(file) += "-wal";
        // Empty stands for no log, and the comparison further down is then left out.
        const std::string originalLog = fs::exists(log) ? ReadBytes(log) : "";

        testing::internal::CaptureStderr();
        // Held in an optional so that it can be built inside the no-throw check, used after it,
        // and closed by reset before the file is opened again.
        std::optional<SqlitePrefs> prefs;
        EXPECT_NO_THROW(prefs.emplace(file));
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(prefs.has_value());

        const fs::path aside = prefs->MovedAsideTo();
        EXPECT_EQ(aside.string().rfind(file.string() + ".unreadable-", 0), 0u) << aside;
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary content.
        EXPECT_TRUE(ReadBytes(aside) == original) << aside;
        if (!originalLog.empty()) {
            EXPECT_EQ(ReadBytes(fs::path(aside) += "-wal"), originalLog);
        }
        EXPECT_FALSE(prefs->HasKey("mainSave"));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(Quoted(file)), std::string::npos) << said;
        EXPECT_NE(said.find(Quoted(aside)), std::string::npos) << said;

        prefs->SetInt("language", 1);
        prefs.reset();
        // Whichever process moved the file, the next game start learns of it, once.
        SqlitePrefs reopened(file);
        EXPECT_TRUE(reopened.MovedAsideTo().empty());
        EXPECT_EQ(reopened.GetInt("language"), 1);
        // The mark is read by a store that did not move the file itself, so it has to come from
        // the new file. Taking it removes it, and the store opened next finds none.
        EXPECT_EQ(reopened.TakeMovedAsideMark(), aside);
        EXPECT_EQ(SqlitePrefs(file).TakeMovedAsideMark(), fs::path());
    }
}

// A value of a kind this build does not write, from another program or a later build, costs
// that value alone.
TEST_F(SqlitePrefsTest, AValueThatDoesNotFitReadsAsAbsentAndTheOthersStay) {
    const fs::path file = File();
    fs::create_directories(file.parent_path());
    MakeDatabase(file,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                 "INSERT INTO prefs VALUES ('mainSave', 'record'), ('language', 1),"
                 "  ('real', 0.5), ('beyondInt', 2147483648), ('belowInt', -2147483649),"
                 "  ('blob', x'00ff'), (x'6b6579', 'a key that is a blob');");
    testing::internal::CaptureStderr();
    SqlitePrefs prefs(file);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(prefs.MovedAsideTo().empty());
    EXPECT_EQ(prefs.GetString("mainSave"), "record");
    EXPECT_EQ(prefs.GetInt("language"), 1);
    // The two integers lie one past INT_MAX and one below INT_MIN, so cutting them to an int would
    // give a wrong number rather than none.
    for (const char* key : {"real", "beyondInt", "belowInt", "blob", "key"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(prefs.HasKey(key));
    }
    // One line for each row that does not fit: the four named below and the row whose key is a
    // blob.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 5) << said;
    for (const char* named : {"\"real\"", "\"beyondInt\"", "\"belowInt\"", "\"blob\""}) {
        EXPECT_NE(said.find(named), std::string::npos) << said;
    }
    // A value that could not be read does not block its key; a new one takes its place.
    prefs.SetInt("real", 2);
    EXPECT_EQ(SqlitePrefs(file).GetInt("real"), 2);
}

// A save record stored as another kind than a text, by another program, is no game this build
// can take, but it is the player's: the start keeps it aside and tells him, as any record it
// cannot read, rather than replacing it with a new game unseen.
TEST_F(SqlitePrefsTest, ASaveOfAnotherKindIsKeptAsideAtStart) {
    struct Case {
        const char* sql;
        std::string text;
    };
    // The kept text has to show the whole stored value: 4294967296 cut to 32 bits would read as 0,
    // and the blob contains a zero byte, so its expected text is given with a length.
    const Case cases[] = {{"12", "12"},
                          {"4294967296", "4294967296"},
                          {"0.5", "0.5"},
                          {"x'00ff'", std::string("\0\xff", 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const fs::path file = File();
        // Each case uses the same path, so the database of the case before has to go first.
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        MakeDatabase(file, ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                            "INSERT INTO prefs VALUES ('saveLocated', 1), ('mainSave', " +
                            std::string(c.sql) + ");")
                               .c_str());
        testing::internal::CaptureStderr();
        SqlitePrefs prefs(file);
        testing::internal::GetCapturedStderr();
        // The headless devices serve for everything but the prefs, which are the real store. The
        // game is declared last and so is destroyed before the objects it was given.
        HeadlessPlatform device;
        Platform platform{device.clock, device.random, prefs,       device.notifications,
                          device.log,   device.system, device.input};
        const std::unique_ptr<Scene> game = MakeGame(platform, BRIVELL_SOURCE_CONTENT);
        EXPECT_EQ(SqlitePrefs(file).GetString("mainSave.unreadable"), c.text);
        EXPECT_TRUE(FindSettings(*game).unreadableSaveNotice->activeSelf());
    }
}

TEST_F(SqlitePrefsTest, SecondUnreadableFileDoesNotReplaceTheFirstKeptOne) {
    const fs::path file = File();
    fs::create_directories(file.parent_path());
    std::vector<fs::path> kept;
    for (const char* garbage : {"first garbage", "second garbage"}) {
        WriteBytes(file, garbage);
        testing::internal::CaptureStderr();
        // The store is a temporary that closes with this statement, so the next round overwrites
        // the fresh database it left at the path.
        kept.push_back(SqlitePrefs(file).MovedAsideTo());
        testing::internal::GetCapturedStderr();
    }
    ASSERT_NE(kept[0], kept[1]);
    EXPECT_EQ(ReadBytes(kept[0]), "first garbage");
    EXPECT_EQ(ReadBytes(kept[1]), "second garbage");
}

struct FailingStorageCase {
    const char* name;
    bool stored;  // the file holds an old record before
    // Run in the child, as an ordinary user: before the store opens, once it has opened, and to
    // give storage back.
    std::function<void(const fs::path& file)> beforeOpen;
    std::function<void()> afterOpen;
    std::function<void(const fs::path& file)> mend;
};

void ReadOnlyFolder(const fs::path& file) {
    // The folder can still be read and entered, but no file can be created, renamed or removed in
    // it.
    chmod(file.parent_path().c_str(), 0555);
}
void WritableFolder(const fs::path& file) {
    chmod(file.parent_path().c_str(), 0755);
}

// Exit codes of the child in FailingStorage.
enum FailedCheck {
    // Starts at 11 to stay clear of the 10 for a child that could not change its user, and ends
    // well below the 100 for an exception.
    OldRecordNotRead = 11,
    StorageSaidToWork,
    NewRecordLost,
    StoredBytesTouched,
    StorageNotBack
};

// The game plays on from memory whatever the disk does, touches nothing stored, and what could
// not be written reaches the file with the first write that can be.
TEST_F(SqlitePrefsTest, FailingStoragePlaysFromMemoryAndCatchesUpLater) {
    // One mebibyte, four times the limit set when the disk fills while playing, so that write
    // cannot fit although the small old file did.
    const std::string newRecord(1 << 20, 'n');
    const auto noFileLimit = [](const fs::path&) { LimitFileSize(RLIM_INFINITY); };
    const FailingStorageCase cases[] = {
        {"read-only folder, no file yet", false, ReadOnlyFolder, [] {}, WritableFolder},
        {"read-only folder", true, ReadOnlyFolder, [] {}, WritableFolder},
        {"read-only file", true, [](const fs::path& file) { chmod(file.c_str(), 0444); }, [] {},
         [](const fs::path& file) { chmod(file.c_str(), 0644); }},
        {"full disk, no file yet", false, [](const fs::path&) { LimitFileSize(0); }, [] {},
         noFileLimit},
        {"full disk", true, [](const fs::path&) { LimitFileSize(0); }, [] {}, noFileLimit},
        {"disk fills while playing", true, [](const fs::path&) {},
         [] { LimitFileSize(256 * 1024); }, noFileLimit},
    };
    // The child must be able to pass through the temp folder after it has given up root.
    fs::permissions(dir_, static_cast<fs::perms>(0755));
    for (const FailingStorageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = File(c.name);
        fs::create_directories(file.parent_path());
        if (c.stored) {
            SqlitePrefs(file).SetString("mainSave", "old record");
            GiveToOrdinaryUser(file);
        }
        // The child needs to own the folder both to create files in it and to change its mode.
        GiveToOrdinaryUser(file.parent_path());

        // The return type is spelled out because the body returns both plain numbers and
        // FailedCheck values.
        const ChildOutcome outcome = RunInChild([&]() -> int {
            if (!AsOrdinaryUser()) return 10;
            c.beforeOpen(file);
            // Taken after the storage is spoilt and before the store opens, so a change made by
            // opening alone would count too.
            const std::string storedBytes = ReadBytes(file);
            SqlitePrefs prefs(file);
            c.afterOpen();
            if (c.stored && prefs.GetString("mainSave") != "old record") return OldRecordNotRead;
            prefs.SetStringAndInt("mainSave", newRecord, "saveLocated", 1);
            if (prefs.StorageWorks()) return StorageSaidToWork;
            if (prefs.GetString("mainSave") != newRecord) return NewRecordLost;
            if (ReadBytes(file) != storedBytes) return StoredBytesTouched;
            c.mend(file);
            // Writes an unrelated key. The parent then expects the record and its mark in the file
            // as well, so this one write has to bring along what was held back.
            prefs.SetInt("language", 1);
            return prefs.StorageWorks() ? 0 : StorageNotBack;
        });
        EXPECT_EQ(outcome.exitCode, 0) << outcome.stderrText;
        EXPECT_NE(outcome.stderrText.find(Quoted(file)), std::string::npos) << outcome.stderrText;
        EXPECT_NE(outcome.stderrText.find("\"mainSave\""), std::string::npos) << outcome.stderrText;

        const SqlitePrefs reopened(file);
        EXPECT_TRUE(reopened.GetString("mainSave") == newRecord);
        EXPECT_EQ(reopened.GetInt("saveLocated"), 1);
        EXPECT_EQ(reopened.GetInt("language"), 1);
    }
}

// A file that cannot be read where it cannot be moved aside either is the player's: the game
// starts with defaults and never writes over it.
TEST_F(SqlitePrefsTest, AnUnreadableFileThatCannotBeMovedIsLeftAsItIs) {
    const fs::path file = File();
    fs::create_directories(file.parent_path());
    WriteBytes(file, "not a database, and in a folder that takes no changes");
    fs::permissions(dir_, static_cast<fs::perms>(0755));
    // Neither file nor folder is given to the ordinary user here, so after dropping root the child
    // can read the file but change nothing around it.
    const ChildOutcome outcome = RunInChild([&] {
        if (!AsOrdinaryUser()) return 10;
        SqlitePrefs prefs(file);
        prefs.SetInt("language", 1);
        // Succeeds only when the store admits that it cannot save and still returns the new value
        // from memory.
        return prefs.StorageWorks() || prefs.GetInt("language") != 1 ? 1 : 0;
    });
    EXPECT_EQ(outcome.exitCode, 0) << outcome.stderrText;
    EXPECT_NE(outcome.stderrText.find(Quoted(file)), std::string::npos) << outcome.stderrText;
    EXPECT_EQ(ReadBytes(file), "not a database, and in a folder that takes no changes");
    // The file is alone in its folder: no side file and no moved copy was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
}

// Two copies started on a fresh folder: each waits for the other's set-up, none fails.
TEST_F(SqlitePrefsTest, CopiesStartedAtOnceAllGetAWorkingStore) {
    constexpr int Rounds = 8;
    constexpr int Copies = 4;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path file = File("round" + std::to_string(round));
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<Child> copies;
        for (int copy = 0; copy < Copies; ++copy) {
            copies.push_back(StartInChild([&, copy] {
                close(start[1]);
                char go;
                // Nobody writes to this pipe. The read returns 0 once every write end is closed,
                // in the parent and in all the copies, which starts them as close together as
                // possible. That is why each copy closes its own write end first.
                if (read(start[0], &go, 1) != 0) return 3;  // runs when the parent lets go
                SqlitePrefs prefs(file);
                prefs.SetInt("copy" + std::to_string(copy), copy);
                return prefs.StorageWorks() ? 0 : 1;
            }));
        }
        close(start[0]);
        close(start[1]);
        for (const Child& copy : copies) {
            const ChildOutcome outcome = WaitFor(copy);
            EXPECT_EQ(outcome.exitCode, 0) << outcome.stderrText;
            // A copy that had fallen back to memory or moved the file aside would have said so
            // here.
            EXPECT_EQ(outcome.stderrText, "");
        }
        const SqlitePrefs reopened(file);
        for (int copy = 0; copy < Copies; ++copy)
            EXPECT_EQ(reopened.GetInt("copy" + std::to_string(copy), -1), copy);
    }
}

// Something of the wrong type stands in the way: a plain file where a folder is needed, then a
// folder where the database belongs. The error has to name the path that could not be made or
// opened, and neither obstacle may be removed.
TEST_F(SqlitePrefsTest, UnopenablePathThrowsNamingIt) {
    WriteBytes(dir_ / "plain file", "kept");
    fs::create_directories(dir_ / "folder" / PrefsFileName);
    const struct {
        fs::path file;
        fs::path named;
    } cases[] = {
        {dir_ / "plain file" / "data" / PrefsFileName, dir_ / "plain file" / "data"},
        {dir_ / "folder" / PrefsFileName, dir_ / "folder" / PrefsFileName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            SqlitePrefs prefs(c.file);
            // Reached only when the constructor does not throw; the loop still goes on to the
            // other case.
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(Quoted(c.named)), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(ReadBytes(dir_ / "plain file"), "kept");
    EXPECT_TRUE(fs::is_directory(dir_ / "folder" / PrefsFileName));
}

// XDG_DATA_HOME counts only as an absolute path. Unset, empty or relative, it gives way to
// .local/share under the home folder, and with no usable home either there is no folder to return,
// so the call throws.
TEST(DataDirTest, FollowsXdgDataHomeElseHome) {
    const struct {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/xdg", "/home/ola", "/xdg/brivell"},
        {"", "/home/ola", "/home/ola/.local/share/brivell"},
        {nullptr, "/home/ola", "/home/ola/.local/share/brivell"},
        {"relative/data", "/home/ola", "/home/ola/.local/share/brivell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome == nullptr ? "unset" : c.xdgDataHome);
        EXPECT_EQ(DataDirFrom(c.xdgDataHome, c.home), fs::path(c.expected));
    }
    EXPECT_THROW(DataDirFrom(nullptr, nullptr), std::runtime_error);
    EXPECT_THROW(DataDirFrom("", ""), std::runtime_error);
}

}  // namespace
}  // namespace brivell
