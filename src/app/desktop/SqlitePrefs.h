#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace brivell {

// The name of the preferences file inside the data folder.
inline constexpr const char* PrefsFileName = "prefs.sqlite";

// Preferences in one SQLite file. Every write is one durable transaction, so a kill or a power
// cut leaves each key with its previous or its new value, never a torn one. Reads come from the
// copy loaded at open.
//
// The game starts whatever the disk does. When the folder or the file takes no writes (a full
// disk, a read-only folder), the store plays from memory: StorageWorks() is false, the first
// failure is reported on stderr, and every value not yet stored is tried again with the next
// write, so it reaches the file once storage works. A file that is there but cannot be read is
// never written in that run: the defaults the game starts with must not replace the player's.
class SqlitePrefs : public Prefs {
public:
    // Creates the folder and the file when missing. A file that is not a store this build can
    // read whole is moved aside, never deleted, and the store starts empty. Throws
    // std::runtime_error naming the path only when the path cannot be a store at all (a file
    // where the folder should be, a folder where the file should be). `vfs` names the SQLite file
    // system layer to reach the file through (tests register one that fails on demand); empty
    // for the system's own.
    explicit SqlitePrefs(std::filesystem::path file, std::string vfs = {});

    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void SetStringAndInt(std::string_view stringKey, std::string_view value,
                         std::string_view intKey, int intValue) override;
    bool StorageWorks() const override { return storageWorks_; }

    // Where an unreadable file was moved at this open; empty when none was.
    const std::filesystem::path& MovedAsideTo() const { return movedAsideTo_; }
    // Where an unreadable file was last moved, by this open or by an earlier process; the mark
    // is dropped. Empty when there is none.
    std::filesystem::path TakeMovedAsideMark();

private:
    // How far the file can be used.
    enum class Access {
        Writable,     // read whole; writes go through
        ReadOnly,     // read whole, but it takes no writes now; tried again at each write
        NotCreated,   // no file and none could be made: nothing stored to protect
        Untouchable,  // there but unreadable, and it could not be moved aside: never written
    };

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    bool CreateFolder();
    void OpenWritable();
    void OpenReadOnly(bool existed, std::string_view why);
    void ReadReadOnlyCopy();
    void KeepAside(std::string_view reason);
    void Open(int flags, bool immutable = false);
    void ReadInTransaction(const char* begin, bool createTable);
    bool CheckTableShape();
    void CheckIntegrity();
    void UseDurableJournal();
    void LoadValues();
    void LoadValue(sqlite3_stmt* row);
    void CloseLeavingFilesAsTheyAre();
    void MoveAside(std::string_view reason);
    void CloseDatabaseAndStatements();

    void Store(std::initializer_list<std::string_view> keys);
    void ReportFailedWrite(std::initializer_list<std::string_view> keys,
                           std::string_view error) const;
    std::optional<std::string> WriteUnsaved();
    std::optional<std::string> MakeWritable();
    std::optional<std::string> WriteInTransaction();
    std::optional<std::string> WriteKey(const std::string& key);
    std::optional<std::string> ExecuteWrite(const char* sql);
    std::optional<std::string> PrepareWrites();

    Statement Prepare(const char* sql);
    bool Step(sqlite3_stmt* statement);
    void Execute(const char* sql);
    [[noreturn]] void FailRead(int code);

    std::filesystem::path file_;
    std::string vfs_;
    std::filesystem::path movedAsideTo_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Access access_ = Access::NotCreated;
    bool tableReady_ = false;
    bool storageWorks_ = false;
    bool writeFailed_ = false;  // reported, and no write has worked since
    Statement put_;
    Statement delete_;
    Statement deleteAll_;
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
    // Keys whose value in memory has not reached the file; a key missing from values_ is to be
    // deleted there. clearAll_: every stored key is to go first.
    std::set<std::string, std::less<>> unsaved_;
    bool clearAll_ = false;
};

}  // namespace brivell
