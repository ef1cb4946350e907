// The preferences store: a file written by an older build, another program or a damaged disk
// holds any rows. Opening it must not crash; every value it can take reads as stored, and one it
// cannot take reads as absent, alone; a file of another shape is moved aside with its bytes
// untouched; what it then writes reads back at the next open; and the game starts on whatever
// values it found.
//
// Input: a layout byte (the table's shape, the journal, whether the game starts), then rows: a key
// (one of the game's keys or any text, maybe as a blob) and a value of any SQLite type.

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "FuzzSupport.h"
#include "app/desktop/DesktopNotifications.h"
#include "app/desktop/SqlitePrefs.h"
#include "platform/Headless.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"

namespace brivell::fuzz {
namespace {

namespace fs = std::filesystem;

// Every key the game reads or writes.
constexpr const char* GameKeys[] = {
    "freshStart",
    "qlevel",
    "fpslock",
    "soundSet",
    "language",
    "languageChoosen",
    "gobjAttentions",
    "saveLocated",
    "mainSave",
    "notificationsPanel",
    "notificationSchedule",
    "mainSave.unreadable",
    "mainSave.unreadable.2",
    "mainSave.unreadable.3",
    "mainSave.unreadable.time",
};
constexpr size_t GameKeyCount = std::size(GameKeys);

constexpr const char* TableShapes[] = {
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",  // the store's own
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)",
    "CREATE TABLE other (key TEXT PRIMARY KEY, value)",
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL, extra)",
};

struct Database {
    sqlite3* db = nullptr;
    explicit Database(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Require(false, "sqlite3_open");
    }
    ~Database() { sqlite3_close(db); }
    void Execute(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

void BindKey(sqlite3_stmt* insert, FuzzInput& in) {
    const uint8_t kind = in.Byte();
    std::string key = kind % 2 == 0 ? GameKeys[(kind / 2) % GameKeyCount] : in.ShortText();
    if (kind >= 0xf0) {
        sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
}

void BindValue(sqlite3_stmt* insert, FuzzInput& in) {
    switch (in.Byte() % 6) {
        case 0:
            sqlite3_bind_int(insert, 2, in.Integer<int32_t>());
            break;
        case 1:
            sqlite3_bind_int64(insert, 2, in.Integer<int64_t>());
            break;
        case 2: {
            const std::string text = in.LongText();
            sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = in.ShortText();
            sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        case 4:
            sqlite3_bind_double(insert, 2, in.Real());
            break;
        default:
            sqlite3_bind_null(insert, 2);
    }
}

enum class Shape { Own, Other, NoTable };
// Bits of the layout byte above the shape's two.
constexpr uint8_t WriteAheadLog = 4;
constexpr uint8_t StartsGame = 8;

// Writes the file as the input describes it.
Shape WriteStore(const fs::path& file, uint8_t layout, FuzzInput& in) {
    const char* shape = TableShapes[layout % std::size(TableShapes)];
    Database out(file);
    out.Execute((layout & WriteAheadLog) != 0 ? "PRAGMA journal_mode=WAL"
                                              : "PRAGMA journal_mode=DELETE");
    out.Execute("PRAGMA synchronous=OFF");
    out.Execute(shape);
    const bool prefsTable = std::strstr(shape, "TABLE prefs") != nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(out.db,
                       prefsTable ? "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"
                                  : "INSERT OR REPLACE INTO other (key, value) VALUES (?1, ?2)",
                       -1, &insert, nullptr);
    for (int row = 0; row < 64 && !in.empty(); ++row) {
        BindKey(insert, in);
        BindValue(insert, in);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    if (shape == TableShapes[0]) return Shape::Own;
    return prefsTable ? Shape::Other : Shape::NoTable;
}

using Value = std::variant<int, std::string>;

// What the file's table holds, as SQLite reads it: the rows the store can take, and the text keys
// whose values it cannot (a wide integer, a real, a blob, a null).
struct Rows {
    std::map<std::string, Value> values;
    std::vector<std::string> unfit;
};

std::string TextOf(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

void ReadRow(sqlite3_stmt* row, Rows& rows) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
    std::string key = TextOf(row, 0);
    const sqlite3_int64 number = sqlite3_column_int64(row, 1);
    const int type = sqlite3_column_type(row, 1);
    // A save record of a kind the store does not write is read as its text, to be kept aside.
    const bool int32 = type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX;
    if (key == "mainSave" && type != SQLITE_NULL && type != SQLITE_TEXT && !int32) {
        rows.values.emplace(std::move(key), TextOf(row, 1));
        return;
    }
    switch (type) {
        case SQLITE_INTEGER:
            if (number >= INT_MIN && number <= INT_MAX) {
                rows.values.emplace(std::move(key), static_cast<int>(number));
                return;
            }
            break;
        case SQLITE_TEXT:
            rows.values.emplace(std::move(key), TextOf(row, 1));
            return;
    }
    rows.unfit.push_back(std::move(key));
}

std::optional<Rows> StoredRows(const fs::path& file) {
    Database db(file);
    sqlite3_stmt* statement = nullptr;
    std::optional<Rows> rows;
    if (sqlite3_prepare_v2(db.db, "SELECT key, value FROM prefs", -1, &statement, nullptr) ==
        SQLITE_OK) {
        rows.emplace();
        while (sqlite3_step(statement) == SQLITE_ROW)
            ReadRow(statement, *rows);
    }
    sqlite3_finalize(statement);
    return rows;
}

void RequireHolds(const SqlitePrefs& prefs, const Rows& rows) {
    for (const auto& [key, value] : rows.values) {
        Require(prefs.HasKey(key), "every stored key is read");
        if (const int* number = std::get_if<int>(&value)) {
            Require(prefs.GetInt(key, *number ^ 1) == *number, "an integer reads as stored");
        } else {
            Require(prefs.GetString(key, "\x01") == std::get<std::string>(value),
                    "a text reads as stored");
        }
    }
    for (const std::string& key : rows.unfit)
        Require(!prefs.HasKey(key), "a value the store cannot take reads as absent");
}

bool HoldsGameKey(const SqlitePrefs& prefs) {
    for (const char* key : GameKeys) {
        if (prefs.HasKey(key)) return true;
    }
    return false;
}

// The game's own start on these values: settings, the save record, the notification schedule.
void StartGame(SqlitePrefs& prefs) {
    HeadlessPlatform device;
    FakeClock& clock = device.clock;
    struct NoPopup : NotificationPopup {
        bool Show(const PendingNotification&) override { return true; }
        void CloseAll() override {}
    } popup;
    DesktopNotifications notifications(prefs, clock, popup);
    Platform platform{clock,      device.random, prefs,       notifications,
                      device.log, device.system, device.input};
    static const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    std::unique_ptr<Scene> game = MakeGame(platform, content);
    for (int frame = 0; frame < 3; ++frame)
        game->RunFrame(0.1f);
    notifications.DeliverDue();
}

void RemoveStore(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell;
    using namespace brivell::fuzz;
    const fs::path folder = ScratchFolder() / "prefs";
    const fs::path file = folder / PrefsFileName;
    RemoveStore(folder);
    FuzzInput in(data, size);
    const uint8_t layout = in.Byte();
    const Shape shape = WriteStore(file, layout, in);
    const std::optional<Rows> stored = StoredRows(file);
    const std::string bytes = ReadFile(file);
    {
        SqlitePrefs prefs(file);
        if (shape == Shape::NoTable) {
            // Another program's tables stay; the store adds its own beside them.
            Require(prefs.MovedAsideTo().empty(), "a file without the table is a new store");
        } else if (shape == Shape::Own) {
            Require(prefs.MovedAsideTo().empty(), "a store of its own shape is read");
            Require(stored.has_value(), "the table reads");
            RequireHolds(prefs, *stored);
        } else {
            Require(!prefs.MovedAsideTo().empty(), "a store it cannot read is moved aside");
            Require(ReadFile(prefs.MovedAsideTo()) == bytes, "a moved store keeps its bytes");
        }
        prefs.SetString("fuzz.text", "written after the open");
        prefs.SetInt("fuzz.number", 17);
        if ((layout & StartsGame) != 0 && HoldsGameKey(prefs)) StartGame(prefs);
    }
    SqlitePrefs again(file);
    Require(again.MovedAsideTo().empty(), "what the store wrote it reads again");
    Require(again.GetString("fuzz.text") == "written after the open" &&
                again.GetInt("fuzz.number") == 17,
            "values written after the open are there at the next open");
    return 0;
}
