#include "app/desktop/DesktopSystem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/desktop/QuitSignals.h"

namespace brivell {
namespace {

// Link buttons hand their address to the system's opener: only web pages go there.
TEST(DesktopSystemTest, OnlyWebAddressesAreOpened) {
    const struct {
        std::string url;
        bool opened;
    } cases[] = {
        {"https://example.org/form?id=3&lang=pl", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"--help https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsWebAddress(c.url), c.opened);
    }
}

// The signals a desktop sends to end a program only ask the game to quit, so that it saves first.
TEST(QuitSignalsTest, SigintAndSigtermAskToQuitInsteadOfEnding) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CatchQuitSignals();
            const bool before = QuitSignalReceived();
            raise(signal);
            _exit(!before && QuitSignalReceived() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

}  // namespace
}  // namespace brivell
