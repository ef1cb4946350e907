/*
 * Runs one table of floats, including NaN and both infinities, through the shown fill and the two
 * byte conversions, which must all stay within their range.
 */
#include "app/render/DrawValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace brivell {
namespace {

TEST(DrawValuesTest, ValuesOutOfRangeOrNotANumberAreHeldWithinIt) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        float value;
        float fill;
        // Both bytes scale by 255, but byte drops the fraction and rounded does not: 0.5 gives
        // 127.5, so 127 and 128.
        uint8_t byte, rounded;
    } cases[] = {
        {"a health bar of 0 / 0", kNaN, 0, 0, 0},
        {"a health bar of 5 / 0", kInf, 1, 255, 255},
        {"below nothing", -0.5f, 0, 0, 0},
        {"minus infinity", -kInf, 0, 0, 0},
        {"past full", 1.5f, 1, 255, 255},
        {"in between", 0.5f, 0.5f, 127, 128},
        {"full", 1, 1, 255, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownFill(c.value), c.fill);
        EXPECT_EQ(ChannelByte(c.value), c.byte);
        EXPECT_EQ(RoundedChannelByte(c.value), c.rounded);
    }
}

}  // namespace
}  // namespace brivell
