#include "platform/NumberText.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace brivell {
namespace {

TEST(NumberTextTest, IntegersArePlainDecimal) {
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"}, {42, "42"}, {-7, "-7"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberTextTest, FloatsUseTheGeneralFormWithSevenDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.5f, "12.5"},
        {0.3f, "0.3"},
        {0.1f + 0.2f, "0.3"},
        {100.0f, "100"},
        {0.0f, "0"},
        {-0.0f, "-0"},  // the sign survives, so the record reads back exactly what it held
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.000012345f, "-1.2345E-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.text);
        EXPECT_EQ(RecordFloatText(c.value), c.text);
    }
}

TEST(NumberTextTest, LabelsUseTheGivenSeparatorAndTheRecordAlwaysAPoint) {
    const struct {
        float value;
        const char* label;
    } cases[] = {
        {12.5f, "12,5"}, {100.0f, "100"}, {12345678.0f, "1,234568E+07"}, {-0.25f, "-0,25"}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value, ','), c.label);
    EXPECT_EQ(RecordFloatText(12.5f), "12.5");
}

TEST(NumberTextTest, ParsesRecordFloats) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"12.5", 12.5f},     {"-2.5", -2.5f},           {"100", 100.0f},
        {"7", 7.0f},         {"0.3333333", 0.3333333f}, {"1.234568E+07", 12345680.0f},
        {"1E-05", 0.00001f}, {"1e-05", 0.00001f},       {"0.0001", 0.0001f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRecordFloat(c.text), c.value) << c.text;

    const std::optional<float> negativeZero = ParseRecordFloat("-0");
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_TRUE(*negativeZero == 0.0f && std::signbit(*negativeZero));
}

TEST(NumberTextTest, RejectsTextThatIsNotAWholeNumber) {
    for (const char* text : {"", "-", "abc", "12.5x", "12.5 ", " 12.5", "12,5", "+1", "1E+50"}) {
        EXPECT_EQ(ParseRecordFloat(text), std::nullopt) << '"' << text << '"';
    }
}

// Where the C library reads more than a whole decimal number (hexadecimal, a sign or space in
// front) or rounds a number beyond float's range to infinity or 0, the record refuses it;
// numbers that only lose precision (subnormals) and the names of infinity and NaN read.
TEST(NumberTextTest, ReadsExactlyTheStandardLibrarysWholeNumbers) {
    for (const char* text : {"0x10", "0x1p3", "-0x1", "1e", "1e+", "--1", "-+1", "-", " -1",
                             "1e-50", "-1e-46", "3.5e38", "1e+9999", "1.5\n", "in", "infx"}) {
        EXPECT_EQ(ParseRecordFloat(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(ParseRecordFloat(std::string_view("1\0", 2)), std::nullopt);
    const struct {
        const char* text;
        float value;
    } cases[] = {{".5", 0.5f},      {"5.", 5.0f},      {"-.5", -0.5f},
                 {"0e999", 0.0f},   {"1E-45", 1e-45f}, {"3.4028235e38", 3.4028235e38f},
                 {"1e-40", 1e-40f}, {"inf", INFINITY}, {"-infinity", -INFINITY}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseRecordFloat(c.text), c.value) << c.text;
    for (const char* text : {"nan", "NaN", "-nan"}) {
        const std::optional<float> value = ParseRecordFloat(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_TRUE(std::isnan(*value)) << text;
    }
    EXPECT_EQ(NumberText(INFINITY), "INF");
    EXPECT_EQ(NumberText(-INFINITY), "-INF");
    EXPECT_EQ(NumberText(1e-40f), "9.999946E-41");
}

// Seven digits do not bring every float back exactly (the float nearest to 1/3 reads back as a
// neighbour), but the values the game keeps, short decimals such as two-decimal statistics, do.
TEST(NumberTextTest, ShortDecimalsSurviveTheRecord) {
    for (int hundredths = -100'000; hundredths <= 100'000; ++hundredths) {
        const float value = static_cast<float>(hundredths) / 100.0f;
        ASSERT_EQ(ParseRecordFloat(RecordFloatText(value)), value) << RecordFloatText(value);
    }
    for (float value : {12.5f, 0.3f, 0.0001f, 0.00001f, 12345680.0f, 3.0e38f, -1.5e-30f}) {
        EXPECT_EQ(ParseRecordFloat(RecordFloatText(value)), value) << RecordFloatText(value);
    }
}

TEST(NumberTextTest, RoundsToTwoDecimalsWithHalvesToEven) {
    const struct {
        float value;
        float rounded;
    } cases[] = {
        {0.125f, 0.12f},
        {0.375f, 0.38f},
        {0.625f, 0.62f},
        {0.875f, 0.88f},
        {-0.125f, -0.12f},
        {1.375f, 1.38f},
        {3.14159f, 3.14f},
        {2.0f / 3.0f, 0.67f},
        {7.0f, 7.0f},
        {0.0f, 0.0f},
        // 12.345f x 100 is 1234.5 only in single precision; in double it would round up.
        {12.345f, 12.34f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTwoDecimals(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace brivell
