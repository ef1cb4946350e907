// One game per data folder: a second start is refused before it opens the store, and the folder
// of a game that was killed is taken up again.

#include "app/desktop/SaveLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/desktop/SqlitePrefs.h"
#include "support/TempFolder.h"

namespace brivell {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using State = SaveLock::State;

TEST(SaveLock, OneGameAtATimeAndTheFolderFreeWhenItEnds) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const fs::path dataDir = folder.path / "new" / "brivell";  // a first start makes it
    std::optional<SaveLock> first(std::in_place, dataDir);
    EXPECT_EQ(first->state(), State::Taken);
    EXPECT_EQ(SaveLock(dataDir).state(), State::Elsewhere);
    first.reset();
    EXPECT_EQ(SaveLock(dataDir).state(), State::Taken);
}

// The lock goes with the process: SIGKILL leaves no time to let it go.
TEST(SaveLock, AKilledGamesFolderIsTakenUpAgain) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const SaveLock lock(folder.path);
        const char taken = lock.state() == State::Taken ? 'y' : 'n';
        if (write(ends[1], &taken, 1) != 1) _exit(1);
        for (;;)
            pause();
    }
    close(ends[1]);
    char taken = 0;
    ASSERT_EQ(read(ends[0], &taken, 1), 1);
    close(ends[0]);
    EXPECT_EQ(taken, 'y');
    EXPECT_EQ(SaveLock(folder.path).state(), State::Elsewhere);
    ASSERT_EQ(kill(game, SIGKILL), 0);
    ASSERT_EQ(waitpid(game, nullptr, 0), game);
    EXPECT_EQ(SaveLock(folder.path).state(), State::Taken);
}

struct Ran {
    int status = -1;
    std::string output;
};

Ran RunGame(const std::string& arguments) {
    const std::string command =
        std::string(BRIVELL_TEST_BINARY_DIR) + "/brivell " + arguments + " 2>&1";
    Ran ran;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return ran;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        ran.output += buffer.data();
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// The program itself: a second start says so and ends without making or changing the store; the
// timer's delivery run is no second game.
TEST(SaveLock, TheProgramsSecondStartIsRefusedAndLeavesTheStoreAlone) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string dataDir = "--data-dir " + folder.path.string();
    const SaveLock running(folder.path);
    ASSERT_EQ(running.state(), State::Taken);

    const Ran second = RunGame("--headless --frames 2 " + dataDir);
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.output, testing::HasSubstr("already running on this save"));
    EXPECT_FALSE(fs::exists(folder.path / PrefsFileName));

    EXPECT_EQ(RunGame("--deliver-notifications " + dataDir).status, 0);
}

TEST(SaveLock, TheProgramPlaysOnAFolderNoGameHolds) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const Ran game = RunGame("--headless --frames 2 --data-dir " + folder.path.string());
    EXPECT_EQ(game.status, 0) << game.output;
    EXPECT_TRUE(fs::exists(folder.path / PrefsFileName));
}

}  // namespace
}  // namespace brivell
