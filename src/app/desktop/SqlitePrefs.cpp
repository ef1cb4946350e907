#include "app/desktop/SqlitePrefs.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace brivell {

namespace {

// The value column has no declared type, so SQLite keeps each value as the integer or the text
// it was given.
constexpr const char* CreateTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// Raised while reading a file that this build cannot read whole; such a file is moved aside.
class UnreadableStore : public std::runtime_error {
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
std::optional<std::string> Commit(sqlite3* db, sqlite3_stmt* statement) {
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
    if (std::filesystem::exists(database)) return true;
    for (const char* side : SideSuffixes) {
        if (std::filesystem::exists(WithSuffix(database, side))) return true;
    }
    return false;
}

void MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!std::filesystem::exists(from)) return;
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw std::runtime_error("Cannot move the unreadable preferences file " + Quoted(from) +
                                 " aside: " + error.message());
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

}  // namespace

void SqlitePrefs::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqlitePrefs::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file) : file_(std::move(file)) {
    CreateFolder();
    Open();
    try {
        Load();
    } catch (const UnreadableStore& unreadable) {
        CloseLeavingFilesAsTheyAre();
        values_.clear();
        MoveAside(unreadable.what());
        Open();
        Load();
    }
    PrepareWrites();
}

void SqlitePrefs::CreateFolder() const {
    const std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("Cannot create the preferences folder " + Quoted(folder) + ": " +
                                 error.message());
    }
}

void SqlitePrefs::Open() {
    sqlite3* db = nullptr;
    const int result =
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);
    if (result != SQLITE_OK) {
        throw std::runtime_error("Cannot open the preferences file " + Quoted(file_) + ": " +
                                 sqlite3_errmsg(db));
    }
    // A second copy of the game may hold the write lock for the length of one commit.
    sqlite3_busy_timeout(db, 1000);
}

// Nothing is written before the whole file has been read, so a file moved aside keeps its bytes.
void SqlitePrefs::Load() {
    const bool hasTable = CheckTableShape();
    CheckIntegrity();
    if (hasTable) LoadValues();
    UseDurableJournal();
    if (!hasTable) Execute(CreateTableSql);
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
// value readable.
void SqlitePrefs::UseDurableJournal() {
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        std::cerr << "Preferences file " << Quoted(file_)
                  << " is read-only; changes will not be kept\n";
        return;
    }
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
}

void SqlitePrefs::LoadValues() {
    Statement rows = Prepare("SELECT key, value FROM prefs");
    sqlite3_stmt* row = rows.get();
    while (Step(row)) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) throw UnreadableStore("a key is no text");
        std::string key = ColumnText(row, 0);
        switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(row, 1);
                if (value < INT_MIN || value > INT_MAX) {
                    throw UnreadableStore("the value of \"" + key + "\" is out of range");
                }
                values_.emplace(std::move(key), static_cast<int>(value));
                break;
            }
            case SQLITE_TEXT:
                values_.emplace(std::move(key), ColumnText(row, 1));
                break;
            default:
                throw UnreadableStore("the value of \"" + key + "\" is neither integer nor text");
        }
    }
}

// Closing would otherwise fold the log into the file and delete the log.
void SqlitePrefs::CloseLeavingFilesAsTheyAre() {
    int keepLog = 1;
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
    db_.reset();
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

void SqlitePrefs::PrepareWrites() {
    put_ = Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM prefs");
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
    throw std::runtime_error("Cannot read the preferences file " + Quoted(file_) + ": " + message);
}

void SqlitePrefs::ReportFailedWrite(std::string_view what, std::string_view error) const {
    std::cerr << "Could not " << what << " in the preferences file " << Quoted(file_) << ": "
              << error << "; the change is kept in memory only\n";
}

int SqlitePrefs::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value == nullptr ? fallback : *value;
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    sqlite3_bind_int(put_.get(), 2, value);
    Put(key);
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value == nullptr ? std::string(fallback) : *value;
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    BindText(put_.get(), 2, value);
    Put(key);
}

// Writes the key with the value already bound to the put statement.
void SqlitePrefs::Put(std::string_view key) {
    BindText(put_.get(), 1, key);
    if (auto error = Commit(db_.get(), put_.get())) {
        ReportFailedWrite("store \"" + std::string(key) + "\"", *error);
    }
}

bool SqlitePrefs::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    BindText(delete_.get(), 1, key);
    if (auto error = Commit(db_.get(), delete_.get())) {
        ReportFailedWrite("delete \"" + std::string(key) + "\"", *error);
    }
}

void SqlitePrefs::DeleteAll() {
    values_.clear();
    if (auto error = Commit(db_.get(), deleteAll_.get()))
        ReportFailedWrite("delete all keys", *error);
}

// TODO(store): one transaction for both keys.
void SqlitePrefs::SetStringAndInt(std::string_view stringKey, std::string_view value,
                                  std::string_view intKey, int intValue) {
    SetString(stringKey, value);
    SetInt(intKey, intValue);
}

}  // namespace brivell
