// Saved games moved as files on the desktop: written by date into the data folder's exports/,
// the newest read back, and nothing read from outside exports/ or larger than a record can be.

#include "app/desktop/SaveExportFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/desktop/DesktopSystem.h"
#include "persistence/SettingsSystem.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Widgets.h"
#include "scene/MakeGame.h"
#include "shell/Lookups.h"
#include "support/TempFolder.h"

namespace brivell {
namespace {

namespace fs = std::filesystem;
using Fault = RecordFileRead::Fault;
using test::TempFolder;

const DateTime kEvening = DateTime::FromParts(2026, 12, 29, 20, 40, 12, DateKind::Local);

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SaveExportFile, ARecordWrittenByDateReadsBackAsTheNewest) {
    TempFolder folder;
    const SaveExportFile files(folder.path);
    const std::string first = files.Write("first record", kEvening);
    EXPECT_EQ(first, (folder.path / "exports" / "brivell-2026-12-29-2040.txt").string());
    const std::string second = files.Write("second record", kEvening);
    EXPECT_EQ(second, (folder.path / "exports" / "brivell-2026-12-29-2040-2.txt").string());
    // The first is written again later: the newest by time is read, whatever its name.
    fs::last_write_time(second, fs::last_write_time(first) - std::chrono::seconds(60));
    const RecordFileRead read = files.ReadNewest();
    EXPECT_EQ(read.fault, Fault::None);
    EXPECT_EQ(read.text, "first record");
    EXPECT_EQ(read.path, first);
}

// Each folder as the player may have left it; the record outside exports/ is never read.
TEST(SaveExportFile, OnlyAPlainFileOfExportsNoLargerThanARecordIsRead) {
    struct Case {
        const char* what;
        void (*arrange)(const fs::path& dataDir);
        Fault fault;
    };
    const Case cases[] = {
        {"no exports folder", [](const fs::path&) {}, Fault::NoFile},
        {"a record beside exports/, none in it",
         [](const fs::path& d) {
             fs::create_directory(d / "exports");
             WriteFile(d / "outside.txt", "outside record");
         },
         Fault::NoFile},
        {"a link in exports/ to a record outside",
         [](const fs::path& d) {
             fs::create_directory(d / "exports");
             WriteFile(d / "outside.txt", "outside record");
             fs::create_symlink(d / "outside.txt", d / "exports" / "brivell-link.txt");
         },
         Fault::NoFile},
        {"exports/ a link to another folder",
         [](const fs::path& d) {
             fs::create_directory(d / "elsewhere");
             WriteFile(d / "elsewhere" / "brivell-1.txt", "outside record");
             fs::create_directory_symlink(d / "elsewhere", d / "exports");
         },
         Fault::NoFile},
        {"a file one byte past the largest record",
         [](const fs::path& d) {
             fs::create_directory(d / "exports");
             WriteFile(d / "exports" / "brivell-big.txt",
                       std::string(SaveExportFile::kLargestFile + 1, 'x'));
         },
         Fault::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.arrange(folder.path);
        const RecordFileRead read = SaveExportFile(folder.path).ReadNewest();
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.text, "");
    }
}

// Nothing is written through a link: exports/ made a link to elsewhere takes no file.
TEST(SaveExportFile, NoFileIsWrittenOutsideExports) {
    TempFolder folder;
    fs::create_directory(folder.path / "elsewhere");
    fs::create_directory_symlink(folder.path / "elsewhere", folder.path / "exports");
    EXPECT_EQ(SaveExportFile(folder.path).Write("record", kEvening), "");
    EXPECT_TRUE(fs::is_empty(folder.path / "elsewhere"));
}

// The save transfer's file buttons on the desktop: the saved game to a file, its path told,
// and back into the field, where Import takes it as a pasted record.
class RecordFilesInGameTest : public testing::Test {
protected:
    TempFolder folder;
    HeadlessPlatform device;
    DesktopSystem system;
    Platform platform{device.clock, device.random, device.prefs, device.notifications,
                      device.log,   system,        device.input};
    std::unique_ptr<Scene> game;

    void Start() {
        device.prefs.SetInt("languageChoosen", 1);
        device.prefs.SetInt("language", 1);
        game = MakeGame(platform, BRIVELL_SOURCE_CONTENT);
        game->RunFrame(1.0f / 60);
        Click("Canvas/Settings/Transfer");
    }
    void Click(const std::string& path) {
        game->FindByPath(path)->Get<Button>()->Click();
        game->RunFrame(1.0f / 60);
    }
    std::string& Field() const {
        return game->FindByPath("Canvas/SaveTransfer/Record")->Get<InputField>()->text;
    }
    std::string Told() const {
        return game->FindByPath("Canvas/SaveTransfer/Problem")->Get<TextLabel>()->text;
    }
};

TEST_F(RecordFilesInGameTest, TheSavedGameGoesToAFileAndBackThroughImport) {
    device.clock.now = kEvening;
    system.KeepRecordFilesIn(folder.path, device.clock);
    Start();
    ASSERT_TRUE(game->FindByPath("Canvas/SaveTransfer/Files")->IsActive());
    FindSettings(*game).SaveGame();
    const std::string record = device.prefs.GetString("mainSave");
    ASSERT_FALSE(record.empty());
    Click("Canvas/SaveTransfer/Files/ToFile");
    const fs::path file = folder.path / "exports" / "brivell-2026-12-29-2040.txt";
    EXPECT_EQ(Told(), "The saved game is in the file: " + file.string());
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), record);

    Field().clear();
    Click("Canvas/SaveTransfer/Files/FromFile");
    EXPECT_EQ(Field(), record);
    EXPECT_EQ(Told(), "Tap Import to take the file: " + file.string());
    Click("Canvas/SaveTransfer/Import");
    Click("Canvas/ImportQuestion/Yes");
    EXPECT_TRUE(system.TakeRestartRequest());
    EXPECT_EQ(device.prefs.GetString("mainSave"), record);
}

// The browser's page has file buttons of its own; where the platform keeps no files, the
// game's are not shown.
TEST_F(RecordFilesInGameTest, TheButtonsShowOnlyWhereThePlatformKeepsFiles) {
    Start();
    EXPECT_FALSE(game->FindByPath("Canvas/SaveTransfer/Files")->IsActive());
}

}  // namespace
}  // namespace brivell
