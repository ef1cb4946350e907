#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace brivell {

// The name of the preferences file inside the data folder.
inline constexpr const char* PrefsFileName = "prefs.sqlite";

// Preferences in one SQLite file. Every write is its own durable transaction, so a kill or a
// power cut leaves each key with its previous or its new value, never a torn one. Reads come
// from the copy loaded at open.
//
// A write that fails (disk full, read-only file) is reported on stderr and the new value stays
// in memory, so the game runs on with what the player did; it reaches the file only if the key
// is written again once storage works.
class SqlitePrefs : public Prefs {
public:
    // Creates the folder and the file when missing. A file that is not a store this build can
    // read whole is moved aside, never deleted, and the store starts empty. Throws
    // std::runtime_error naming the path when the folder or the file cannot be opened at all.
    explicit SqlitePrefs(std::filesystem::path file);

    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void SetStringAndInt(std::string_view stringKey, std::string_view value,
                         std::string_view intKey, int intValue) override;

    // Where an unreadable file was moved at open; empty when none was.
    const std::filesystem::path& MovedAsideTo() const { return movedAsideTo_; }

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    void CreateFolder() const;
    void Open();
    void Load();
    bool CheckTableShape();
    void CheckIntegrity();
    void UseDurableJournal();
    void LoadValues();
    void CloseLeavingFilesAsTheyAre();
    void MoveAside(std::string_view reason);
    void PrepareWrites();
    void Put(std::string_view key);
    Statement Prepare(const char* sql);
    bool Step(sqlite3_stmt* statement);
    void Execute(const char* sql);
    [[noreturn]] void FailRead(int code);
    void ReportFailedWrite(std::string_view what, std::string_view error) const;

    std::filesystem::path file_;
    std::filesystem::path movedAsideTo_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement put_;
    Statement delete_;
    Statement deleteAll_;
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace brivell
