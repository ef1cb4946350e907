/*
 * Checks the game's date type against known tick counts, a separate model of the calendar and the
 * 64-bit form in which dates are stored. Ticks count from the start of year 1, and a kind says
 * whether they are local, UTC or unspecified. ToBinary turns a local time into UTC with the
 * clock's offset and marks the kind in the top bits; FromBinary undoes this with the offset of the
 * clock it is given, or returns nothing when the result is off the calendar. The clocks are fakes
 * with a chosen offset, so the results do not depend on the machine's time zone.
 */
#include "platform/DateTime.h"

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "platform/Headless.h"

namespace brivell {
namespace {

// A second is 10,000,000 ticks, so 1.5 s is 15,000,000 and a millisecond is 10,000.
constexpr int64_t Second = DateTime::TicksPerSecond;
constexpr int64_t Hour = 3'600 * Second;
constexpr int64_t Day = DateTime::TicksPerDay;
constexpr int64_t Ceiling = int64_t{1} << 62;
// Bit 63, the sign bit, which is why the binary form of a local time is a negative number.
constexpr int64_t LocalFlag = INT64_MIN;
// The same bit as Ceiling, used as the mark of a UTC time.
constexpr int64_t UtcFlag = Ceiling;

// Shorthand for a local time on a whole minute.
DateTime Local(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime::FromParts(year, month, day, hour, minute, 0, DateKind::Local);
}

TEST(DateTimeTest, CountsTicksOnTheGregorianCalendar) {
    const struct {
        // The first row pins tick 0 to midnight of 1 January of year 1. The last row is the start
        // of the final second, which is Second - 1 ticks before MaxTicks because that second still
        // has 9,999,999 ticks to run.
        int year, month, day, hour, minute, second;
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
        {2024, 1, 1, 0, 0, 0, 638'396'640'000'000'000},
        {2024, 1, 1, 12, 0, 0, 638'396'640'000'000'000 + 12 * Hour},
        {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - (Second - 1)},
    };
    for (const auto& c : cases) {
        const DateTime t = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(t.ticks, c.ticks) << c.year << '-' << c.month << '-' << c.day;
        // FromParts was called without a kind, so the result must be Unspecified.
        EXPECT_EQ(t.kind, DateKind::Unspecified);
    }
}

// Walks the calendar day by day from the first to the last date with a plain model of it,
// checking the first years, a full 400-year cycle around today with its century rules, and the
// last years.
TEST(DateTimeTest, EveryDayHasItsCalendarDate) {
    int year = 1, month = 1, day = 1;
    // Takes a step for each day of the calendar even where nothing is compared, since the model
    // can only reach a later year by counting through the ones before.
    for (int64_t ticks = 0; ticks <= DateTime::MaxTicks; ticks += Day) {
        if (year <= 4 || (year >= 1599 && year <= 2401) || year >= 9996) {
            // Reads the date at 13:00, so an error in dropping the time of day would show. The way
            // back, from the date to ticks, is compared with midnight.
            const DateTime t{ticks + 13 * Hour};
            ASSERT_EQ(t.Year(), year) << ticks;
            ASSERT_EQ(t.Month(), month) << ticks;
            ASSERT_EQ(t.Day(), day) << ticks;
            ASSERT_EQ(DateTime::FromParts(year, month, day).ticks, ticks);
        }

        // Divisible by 4, except centuries not divisible by 400: 2000 has a 29 February, 1900 and
        // 2100 do not.
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int daysInMonth[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The day is raised first and compared with the month it was in, so 31 December rolls over
        // the day, then the month, then the year.
        if (++day > daysInMonth[month - 1]) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // After the last day the model stands on 1 January 10000. Any other year would mean that
    // MaxTicks and the model disagree on the length of the calendar.
    EXPECT_EQ(year, 10000);
}

TEST(DateTimeTest, AddsSecondsRoundedToTheMillisecondAndKeepsTheKind) {
    const DateTime noon = Local(2024, 1, 1, 12);
    // 0.0004 s is 0.4 ms and rounds to nothing; 0.0015 s is 1.5 ms and rounds to 2 ms, 20,000
    // ticks. Results off either end stop there: one second before tick 0 gives 0, and 2 s added a
    // second before MaxTicks gives MaxTicks. The 1e300 rows do not fit in 64 bits at all and must
    // stop at the same ends.
    const struct {
        DateTime from;
        double seconds;
        int64_t ticks;
    } cases[] = {
        {noon, 1.5, noon.ticks + 15'000'000},
        {noon, 90'000, noon.ticks + 90'000 * Second},
        {noon, -1800, noon.ticks - 1800 * Second},
        {noon, 0.0004, noon.ticks},
        {noon, 0.0005, noon.ticks + 10'000},  // halves away from zero
        {noon, -0.0005, noon.ticks - 10'000},
        {noon, 0.0015, noon.ticks + 20'000},
        {{0, DateKind::Local}, -1, 0},
        {noon, -1e300, 0},
        {{DateTime::MaxTicks - Second, DateKind::Local}, 2, DateTime::MaxTicks},
        {noon, 1e300, DateTime::MaxTicks},
    };
    for (const auto& c : cases) {
        const DateTime later = c.from.AddSeconds(c.seconds);
        EXPECT_EQ(later.ticks, c.ticks) << c.seconds;
        // The kind has to survive even when the ticks were cut off at an end.
        EXPECT_EQ(later.kind, DateKind::Local) << c.seconds;
    }
}

TEST(DateTimeTest, DateIsMidnightOfTheSameDay) {
    const DateTime evening = DateTime::FromParts(2024, 5, 17, 23, 59, 59, DateKind::Local);
    const DateTime midnight = evening.Date();
    EXPECT_EQ(midnight.ticks, Local(2024, 5, 17).ticks);
    EXPECT_EQ(midnight.kind, DateKind::Local);
    // Taking the date of a midnight changes nothing.
    EXPECT_EQ(midnight.Date().ticks, midnight.ticks);
}

TEST(DateTimeTest, DifferencesInFractionalHoursAndSeconds) {
    const struct {
        int64_t ticks;
        double hours, seconds;
    } cases[] = {
        {24 * Hour, 24.0, 86'400.0},  // exactly a day must not read as 23.99... hours
        {90 * 60 * Second, 1.5, 5'400.0},
        {-30 * 60 * Second, -0.5, -1'800.0},
        {599'000'000, 599.0 / 36'000.0, 59.9},
    };
    for (const auto& c : cases) {
        const TimeSpan span{c.ticks};
        // Compared exactly and without a tolerance, so a rounding error in the last bit fails.
        EXPECT_EQ(span.TotalHours(), c.hours) << c.ticks;
        EXPECT_EQ(span.TotalSeconds(), c.seconds) << c.ticks;
    }
}

TEST(DateTimeTest, ClockTextShowsHoursWithinADay) {
    // The text drops whole days, the sign and fractions of a second. Minus one day, one hour and
    // 61 s therefore reads 01:01:01, and 59.9 s reads 00:00:59, cut and not rounded.
    const struct {
        int64_t ticks;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {599'000'000, "00:00:59"},  // 59.9 s
        {10'800 * Second, "03:00:00"},
        {5'400 * Second, "01:30:00"},
        {86'399 * Second, "23:59:59"},
        {90'000 * Second, "01:00:00"},  // 25 h
        {-10 * Second, "00:00:10"},
        {-(Day + Hour + 61 * Second), "01:01:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeSpan{c.ticks}.ClockText(), c.text) << c.ticks;
}

TEST(DateTimeTest, WritesTheBinaryForm) {
    // Only the local rows depend on the offset. Noon at +1 is stored as 11:00 UTC with the sign
    // bit set; unspecified and UTC values keep their ticks as they are.
    const struct {
        DateTime value;
        double offsetHours;
        int64_t binary;
    } cases[] = {
        {Local(2024, 1, 1, 12), 1, -8'584'975'000'854'775'808},
        {Local(2024, 1, 1, 12), 0, LocalFlag | (638'396'640'000'000'000 + 12 * Hour)},
        {DateTime::FromParts(2024, 1, 1), 1, 638'396'640'000'000'000},
        {DateTime{}, 1, 0},
        {{638'396'640'000'000'000, DateKind::Utc}, 1, UtcFlag | 638'396'640'000'000'000},
        // Half an hour before the first UTC tick: wrapped into the top of the range.
        {Local(1, 1, 1, 0, 30), 1, LocalFlag | (Ceiling - 30 * 60 * Second)},
    };
    for (const auto& c : cases) {
        FakeClock clock;
        clock.SetOffsetHours(c.offsetHours);
        EXPECT_EQ(c.value.ToBinary(clock), c.binary) << c.value.ticks;
    }

    FakeClock plusOne;
    plusOne.SetOffsetHours(1);
    // The mask keeps the low 62 bits, leaving the bare UTC ticks: noon less one hour,
    // 638,396,640,000,000,000 + 396,000,000,000.
    EXPECT_EQ(Local(2024, 1, 1, 12).ToBinary(plusOne) & (Ceiling - 1), 638'397'036'000'000'000);
}

TEST(DateTimeTest, ReadsTheBinaryForm) {
    const int64_t noonAtPlusOne = -8'584'975'000'854'775'808;
    // 00:30 on the first day at +1 is 30 minutes before tick 0 in UTC. Such a negative count is
    // stored with Ceiling added, which places it at the top of the 62-bit range.
    const int64_t halfPastMidnightOfDayOne = LocalFlag | (Ceiling - 30 * 60 * Second);
    // The offset is that of the reading clock, which need not be the one that wrote. For the
    // wrapped value, -30 min plus 1 h gives 00:30 again, while at offset 0 it stays at -30 min and
    // a day is added, giving 23:30.
    const struct {
        int64_t binary;
        double offsetHours;
        DateTime value;
    } cases[] = {
        {noonAtPlusOne, 1, Local(2024, 1, 1, 12)},
        // Another zone: the same instant.
        {noonAtPlusOne, 3, Local(2024, 1, 1, 14)},
        {noonAtPlusOne, -5, Local(2024, 1, 1, 6)},
        // Unspecified keeps its wall-clock reading.
        {638'396'640'000'000'000, 3, DateTime::FromParts(2024, 1, 1)},
        {0, 3, DateTime{}},
        {UtcFlag | 638'396'640'000'000'000, 3, {638'396'640'000'000'000, DateKind::Utc}},
        {halfPastMidnightOfDayOne, 1, Local(1, 1, 1, 0, 30)},
        // Before the first tick in this zone: moved a day on.
        {halfPastMidnightOfDayOne, 0, Local(1, 1, 1, 23, 30)},
        {LocalFlag | DateTime::MaxTicks, 0, {DateTime::MaxTicks, DateKind::Local}},
        {DateTime::MaxTicks, 0, {DateTime::MaxTicks, DateKind::Unspecified}},
    };
    for (const auto& c : cases) {
        FakeClock clock;
        clock.SetOffsetHours(c.offsetHours);
        const std::optional<DateTime> read = DateTime::FromBinary(c.binary, clock);
        // An empty optional must end the test before read-> is used.
        ASSERT_TRUE(read.has_value()) << c.binary;
        EXPECT_EQ(read->ticks, c.value.ticks) << c.binary;
        EXPECT_EQ(read->kind, c.value.kind) << c.binary;
    }
}

TEST(DateTimeTest, BinaryFormOutOfRangeReadsAsNothing) {
    // The plain rows lie past MaxTicks as stored. LocalFlag | MaxTicks is valid in UTC, but an
    // offset of +1 h pushes it past the end. The last row unwraps to one tick more than minus a
    // day; with -14 h and the added day it is still almost 14 h before tick 0.
    const struct {
        int64_t binary;
        double offsetHours;
    } cases[] = {
        {DateTime::MaxTicks + 1, 0},
        {Ceiling - 1, 0},
        {UtcFlag | (DateTime::MaxTicks + 1), 0},
        {LocalFlag | 3'155'378'976'000'000'000, 0},
        {LocalFlag | DateTime::MaxTicks, 1},
        // A day's wrap does not bring this one back into range.
        {LocalFlag | (Ceiling - Day + 1), -14},
    };
    for (const auto& c : cases) {
        FakeClock clock;
        clock.SetOffsetHours(c.offsetHours);
        EXPECT_EQ(DateTime::FromBinary(c.binary, clock), std::nullopt) << c.binary;
    }
}

// Central European zone around the spring change: +1 h until 2024-03-31 01:00 UTC, then +2 h.
class SpringForwardClock : public FakeClock {
public:
    static inline const int64_t change = DateTime::FromParts(2024, 3, 31, 1).ticks;
    // Asked with a UTC instant and not with local time, so the moment of the change itself already
    // has the new offset.
    int64_t UtcOffsetTicks(int64_t utcTicks) override {
        return utcTicks < change ? Hour : 2 * Hour;
    }
};

TEST(DateTimeTest, LocalTimeUsesTheOffsetOfItsOwnInstant) {
    SpringForwardClock clock;
    // The local readings lie on either side of the skipped hour. 01:30 local is 00:30 UTC, before
    // the change, so one hour comes off. Looking up the offset with 01:30 as if it were UTC would
    // find +2 h and store 23:30 of the day before.
    const struct {
        DateTime local;
        DateTime utc;
    } cases[] = {
        {Local(2024, 3, 31, 1, 30), DateTime::FromParts(2024, 3, 31, 0, 30)},
        {Local(2024, 3, 31, 3, 30), DateTime::FromParts(2024, 3, 31, 1, 30)},
    };
    for (const auto& c : cases) {
        const int64_t binary = c.local.ToBinary(clock);
        EXPECT_EQ(binary, LocalFlag | c.utc.ticks) << c.local.ticks;
        // The way back picks the offset from the stored UTC instant and must land on the same
        // local time.
        EXPECT_EQ(DateTime::FromBinary(binary, clock), c.local);
    }
}

}  // namespace
}  // namespace brivell
