#include "app/desktop/DesktopSystem.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace brivell
