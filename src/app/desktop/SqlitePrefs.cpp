#include "app/desktop/SqlitePrefs.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "shell/GameIds.h"

namespace brivell {

namespace {

// The value column has no declared type, so SQLite keeps each value as the integer or the text
// it was given. Two copies of the game may set the store up at the same moment, so creating it
// is harmless when the other one did.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// Another copy of the game may hold the write lock for the length of its start or of a commit.
constexpr int BusyTimeoutMs = 5000;

// Raised while reading a file that this build cannot read whole; such a file is moved aside.
class UnreadableStore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when the file or its folder refuses what the store needs (a full disk, a read-only
// folder, no permission); the game then plays from memory.
class StorageRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Column {
    std::string name;
    std::string type;
    int notNull;
    int primaryKey;
    bool operator==(const Column&) const = default;
};

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool IsInt32(sqlite3_int64 value) {
    return value >= INT_MIN && value <= INT_MAX;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    const int size = sqlite3_column_bytes(row, column);
    return text == nullptr ? std::string() : std::string(text, size);
}

// An empty view may carry a null pointer, which SQLite would store as NULL, not as "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a write statement to its end and clears it for the next use; the error text on failure.
std::optional<std::string> RunWrite(sqlite3* db, sqlite3_stmt* statement) {
    std::optional<std::string> error;
    if (sqlite3_step(statement) != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The files SQLite may keep beside a database.
constexpr const char* SideSuffixes[] = {"-journal", "-wal", "-shm"};

bool AnyExists(const std::filesystem::path& database) {
    if (Exists(database)) return true;
    for (const char* side : SideSuffixes) {
        if (Exists(WithSuffix(database, side))) return true;
    }
    return false;
}

bool HasLog(const std::filesystem::path& database) {
    std::error_code error;
    const auto size = std::filesystem::file_size(WithSuffix(database, "-wal"), error);
    return !error && size > 0;
}

void MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!Exists(from)) return;
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw std::runtime_error("cannot move " + Quoted(from) + " aside: " + error.message());
    }
}

std::filesystem::path UnusedAsideName(const std::filesystem::path& file) {
    const std::filesystem::path base = WithSuffix(file, ".unreadable-" + TimeStamp());
    std::filesystem::path candidate = base;
    for (int n = 2; AnyExists(candidate); ++n) {
        candidate = WithSuffix(base, "-" + std::to_string(n));
    }
    return candidate;
}

// The file name as an SQLite URI, for the parameters that only a URI can carry.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x21 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

}  // namespace

void SqlitePrefs::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqlitePrefs::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file, std::string vfs)
    : file_(std::move(file)), vfs_(std::move(vfs)) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file_, ignored)) {
        throw std::runtime_error("Cannot use " + Quoted(file_) +
                                 " as the preferences file: it is a folder");
    }
    if (!CreateFolder()) return;
    const bool existed = Exists(file_);
    try {
        OpenWritable();
    } catch (const UnreadableStore& unreadable) {
        KeepAside(unreadable.what());
    } catch (const StorageRefused& refused) {
        OpenReadOnly(existed, refused.what());
    }
}

// False when the disk refuses the folder; a file standing where the folder should be is a wrong
// path for the player to mend, not a state of the disk, and stops the program.
bool SqlitePrefs::CreateFolder() {
    const std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    const std::string why = "Cannot create the preferences folder " + Quoted(folder) + ": ";
    if (error == std::errc::not_a_directory || error == std::errc::file_exists) {
        throw std::runtime_error(why + error.message());
    }
    std::cerr << why << error.message() << "; progress is kept in memory only\n";
    return false;
}

void SqlitePrefs::OpenWritable() {
    Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // SQLite opens a write-protected file for reading only, without a word.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) throw StorageRefused("the file is read-only");
    ReadInTransaction("BEGIN IMMEDIATE", true);
    UseDurableJournal();
    access_ = Access::Writable;
    storageWorks_ = true;
}

// The file or its folder takes no writes: what it holds is still read, so that the game plays
// on from the player's values.
void SqlitePrefs::OpenReadOnly(bool existed, std::string_view why) {
    CloseDatabaseAndStatements();
    values_.clear();
    if (!existed) {
        access_ = Access::NotCreated;
        std::cerr << "Cannot create the preferences file " << Quoted(file_) << " (" << why
                  << "); progress is kept in memory only\n";
        return;
    }
    try {
        ReadReadOnlyCopy();
    } catch (const UnreadableStore& unreadable) {
        KeepAside(unreadable.what());
        return;
    } catch (const std::exception& error) {
        CloseDatabaseAndStatements();
        values_.clear();
        access_ = Access::Untouchable;
        std::cerr << "Cannot read the preferences file " << Quoted(file_) << " (" << error.what()
                  << "); the game starts with default preferences and leaves the file as it is\n";
        return;
    }
    access_ = Access::ReadOnly;
    std::cerr << "Preferences file " << Quoted(file_) << " takes no changes (" << why
              << "); progress is kept in memory only\n";
}

// Without a log beside it the file holds every value, and is read as it lies: SQLite would
// otherwise make the shared memory of a log, with the file's own read-only rights, and those side
// files would keep the store read-only after the player gives the file its rights back. A log
// left by a crash holds values the file lacks, so it is read through SQLite's log machinery.
void SqlitePrefs::ReadReadOnlyCopy() {
    Open(SQLITE_OPEN_READONLY, !HasLog(file_));
    ReadInTransaction("BEGIN", false);
}

void SqlitePrefs::KeepAside(std::string_view reason) {
    CloseLeavingFilesAsTheyAre();
    values_.clear();
    try {
        MoveAside(reason);
    } catch (const std::exception& error) {
        access_ = Access::Untouchable;
        std::cerr << "Preferences file " << Quoted(file_) << " is unreadable (" << reason
                  << ") and " << error.what()
                  << "; the game starts with default preferences and leaves the file as it is\n";
        return;
    }
    try {
        OpenWritable();
    } catch (const std::exception& error) {
        CloseDatabaseAndStatements();
        values_.clear();
        access_ = Access::NotCreated;
        std::cerr << "Cannot create the preferences file " << Quoted(file_) << " (" << error.what()
                  << "); progress is kept in memory only\n";
    }
    values_.insert_or_assign(std::string(prefkeys::PrefsMovedAsideTo), movedAsideTo_.string());
    Store({prefkeys::PrefsMovedAsideTo});
}

void SqlitePrefs::Open(int flags, bool immutable) {
    CloseDatabaseAndStatements();
    const std::string name = immutable ? FileUri(file_) + "?immutable=1" : file_.string();
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &db, flags | (immutable ? SQLITE_OPEN_URI : 0),
                                       vfs_.empty() ? nullptr : vfs_.c_str());
    db_.reset(db);
    if (result != SQLITE_OK) throw StorageRefused(sqlite3_errmsg(db));
    sqlite3_busy_timeout(db, BusyTimeoutMs);
}

// Nothing is written before the whole file has been read, so a file moved aside keeps its bytes.
// One transaction holds the check and the set-up, so that a second copy starting at the same
// moment waits for this one instead of meeting a half-made store.
void SqlitePrefs::ReadInTransaction(const char* begin, bool createTable) {
    Execute(begin);
    try {
        const bool hasTable = CheckTableShape();
        CheckIntegrity();
        if (hasTable) LoadValues();
        if (!hasTable && createTable) Execute(CreateTableSql);
        Execute("COMMIT");
        tableReady_ = hasTable || createTable;
    } catch (...) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// True when the table exists in the expected shape, false when there is none yet.
bool SqlitePrefs::CheckTableShape() {
    const std::vector<Column> expected{{"key", "TEXT", 1, 1}, {"value", "", 1, 0}};
    Statement info = Prepare("PRAGMA table_info(prefs)");
    std::vector<Column> columns;
    while (Step(info.get())) {
        columns.push_back({ColumnText(info.get(), 1), ColumnText(info.get(), 2),
                           sqlite3_column_int(info.get(), 3), sqlite3_column_int(info.get(), 5)});
    }
    if (columns.empty()) return false;
    if (columns != expected) throw UnreadableStore("its table has other columns");
    return true;
}

void SqlitePrefs::CheckIntegrity() {
    Statement check = Prepare("PRAGMA quick_check");
    if (!Step(check.get()) || ColumnText(check.get(), 0) != "ok") {
        throw UnreadableStore("it fails the integrity check");
    }
}

// With a write-ahead log and a full sync at every commit, a torn write leaves the previous
// value readable. A full disk may refuse the log; SQLite's rollback journal with full syncs is
// as safe, only slower, and the log is asked for again at the next open.
void SqlitePrefs::UseDurableJournal() {
    sqlite3_exec(db_.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

void SqlitePrefs::LoadValues() {
    Statement rows = Prepare("SELECT key, value FROM prefs");
    while (Step(rows.get()))
        LoadValue(rows.get());
}

// A value this build cannot take (written by another program or a later build) reads as absent,
// and only it: the other settings and the save stay.
void SqlitePrefs::LoadValue(sqlite3_stmt* row) {
    auto skip = [this](const std::string& what) {
        std::cerr << "Preferences file " << Quoted(file_) << ": " << what
                  << "; it reads as absent\n";
    };
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return skip("a key is no text");
    std::string key = ColumnText(row, 0);
    const int type = sqlite3_column_type(row, 1);
    // A save record stored as a kind the store does not write (a real, a blob, a wide integer)
    // is read as its text, so that the start keeps it aside and tells the player as it does any
    // record it cannot read, where a new game would have replaced it unseen.
    const bool wide = type == SQLITE_INTEGER && !IsInt32(sqlite3_column_int64(row, 1));
    if (key == prefkeys::Save && (type == SQLITE_FLOAT || type == SQLITE_BLOB || wide)) {
        std::cerr << "Preferences file " << Quoted(file_)
                  << ": the save is stored as another kind than a text; it is read as its text\n";
        values_.emplace(std::move(key), ColumnText(row, 1));
        return;
    }
    switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(row, 1);
            if (!IsInt32(value)) {
                return skip("the value of \"" + key + "\" is beyond a 32-bit integer");
            }
            values_.emplace(std::move(key), static_cast<int>(value));
            return;
        }
        case SQLITE_TEXT:
            values_.emplace(std::move(key), ColumnText(row, 1));
            return;
        default:
            return skip("the value of \"" + key + "\" is neither an integer nor a text");
    }
}

// Closing would otherwise fold the log into the file and delete the log.
void SqlitePrefs::CloseLeavingFilesAsTheyAre() {
    int keepLog = 1;
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
    CloseDatabaseAndStatements();
}

// The side files go first: a stray journal or log of the old file must never meet the new one.
void SqlitePrefs::MoveAside(std::string_view reason) {
    const std::filesystem::path target = UnusedAsideName(file_);
    for (const char* side : SideSuffixes) {
        MoveIfPresent(WithSuffix(file_, side), WithSuffix(target, side));
    }
    MoveIfPresent(file_, target);
    movedAsideTo_ = target;
    std::cerr << "Preferences file " << Quoted(file_) << " is unreadable (" << reason
              << "); moved it to " << Quoted(target) << " and started with empty preferences\n";
}

// Statements first: SQLite keeps a database open while any of its statements lives.
void SqlitePrefs::CloseDatabaseAndStatements() {
    put_.reset();
    delete_.reset();
    deleteAll_.reset();
    db_.reset();
}

SqlitePrefs::Statement SqlitePrefs::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr);
    Statement owned(statement);
    if (result != SQLITE_OK) FailRead(result);
    return owned;
}

// True while there is a row.
bool SqlitePrefs::Step(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    FailRead(result);
}

void SqlitePrefs::Execute(const char* sql) {
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) FailRead(result);
}

void SqlitePrefs::FailRead(int code) {
    const std::string message = sqlite3_errmsg(db_.get());
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) throw UnreadableStore(message);
    throw StorageRefused(message);
}

int SqlitePrefs::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value == nullptr ? fallback : *value;
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    Store({key});
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value == nullptr ? std::string(fallback) : *value;
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    Store({key});
}

bool SqlitePrefs::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    Store({key});
}

void SqlitePrefs::DeleteAll() {
    values_.clear();
    unsaved_.clear();
    clearAll_ = true;
    Store({});
}

void SqlitePrefs::SetStringAndInt(std::string_view stringKey, std::string_view value,
                                  std::string_view intKey, int intValue) {
    values_.insert_or_assign(std::string(stringKey), std::string(value));
    values_.insert_or_assign(std::string(intKey), intValue);
    Store({stringKey, intKey});
}

std::filesystem::path SqlitePrefs::TakeMovedAsideMark() {
    if (!HasKey(prefkeys::PrefsMovedAsideTo)) return {};
    const std::filesystem::path mark = GetString(prefkeys::PrefsMovedAsideTo);
    DeleteKey(prefkeys::PrefsMovedAsideTo);
    return mark;
}

// The keys join what earlier failed writes left in memory only, and all of it goes in one
// transaction. The first failure is reported; the next ones say nothing new.
void SqlitePrefs::Store(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys)
        unsaved_.emplace(key);
    const std::optional<std::string> error = WriteUnsaved();
    if (!error) {
        if (writeFailed_) std::cerr << "Preferences reach " << Quoted(file_) << " again\n";
        writeFailed_ = false;
        storageWorks_ = true;
        return;
    }
    if (!writeFailed_) ReportFailedWrite(keys, *error);
    writeFailed_ = true;
    storageWorks_ = false;
}

void SqlitePrefs::ReportFailedWrite(std::initializer_list<std::string_view> keys,
                                    std::string_view error) const {
    std::string what;
    for (std::string_view key : keys)
        what += (what.empty() ? "\"" : ", \"") + std::string(key) + "\"";
    if (what.empty()) what = "the removal of every key";
    std::cerr << "Could not write " << what << " to the preferences file " << Quoted(file_) << ": "
              << error << "; kept in memory and tried again at the next write\n";
}

std::optional<std::string> SqlitePrefs::WriteUnsaved() {
    if (auto error = MakeWritable()) return error;
    sqlite3* db = db_.get();
    std::optional<std::string> error = ExecuteWrite("BEGIN IMMEDIATE");
    if (!error) error = WriteInTransaction();
    if (!error) error = ExecuteWrite("COMMIT");
    if (error) {
        if (sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    }
    tableReady_ = true;
    unsaved_.clear();
    clearAll_ = false;
    return std::nullopt;
}

// A store that could not be written at start is opened for writing again, so a folder that
// takes files again, or a file made writable, gets what the game kept in memory.
std::optional<std::string> SqlitePrefs::MakeWritable() {
    if (access_ == Access::Writable) return std::nullopt;
    if (access_ == Access::Untouchable) {
        return "the file could not be read at start, so it is left as it is";
    }
    std::error_code ignored;
    if (!file_.parent_path().empty())
        std::filesystem::create_directories(file_.parent_path(), ignored);
    try {
        Open(SQLITE_OPEN_READWRITE | (access_ == Access::NotCreated ? SQLITE_OPEN_CREATE : 0));
        if (sqlite3_db_readonly(db_.get(), "main") == 1) {
            throw StorageRefused("the file is read-only");
        }
    } catch (const std::exception& error) {
        CloseDatabaseAndStatements();
        return error.what();
    }
    UseDurableJournal();
    access_ = Access::Writable;
    return std::nullopt;
}

std::optional<std::string> SqlitePrefs::WriteInTransaction() {
    if (!tableReady_) {
        if (auto error = ExecuteWrite(CreateTableSql)) return error;
    }
    if (!put_) {
        if (auto error = PrepareWrites()) return error;
    }
    if (clearAll_) {
        if (auto error = RunWrite(db_.get(), deleteAll_.get())) return error;
    }
    for (const std::string& key : unsaved_) {
        if (auto error = WriteKey(key)) return error;
    }
    return std::nullopt;
}

// The key's value in memory, or its deletion when it has none.
std::optional<std::string> SqlitePrefs::WriteKey(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        BindText(delete_.get(), 1, key);
        return RunWrite(db_.get(), delete_.get());
    }
    if (const int* number = std::get_if<int>(&it->second)) {
        sqlite3_bind_int(put_.get(), 2, *number);
    } else {
        BindText(put_.get(), 2, std::get<std::string>(it->second));
    }
    BindText(put_.get(), 1, key);
    return RunWrite(db_.get(), put_.get());
}

std::optional<std::string> SqlitePrefs::ExecuteWrite(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
    return sqlite3_errmsg(db_.get());
}

std::optional<std::string> SqlitePrefs::PrepareWrites() {
    const struct {
        Statement* statement;
        const char* sql;
    } writes[] = {
        {&put_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const auto& write : writes) {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v2(db_.get(), write.sql, -1, &statement, nullptr);
        write.statement->reset(statement);
        if (result != SQLITE_OK) {
            std::string error = sqlite3_errmsg(db_.get());
            put_.reset();
            return error;
        }
    }
    return std::nullopt;
}

}  // namespace brivell
