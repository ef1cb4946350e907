#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brivell {

class Clock;

enum class DateKind { Unspecified, Utc, Local };

// A span of 100-nanosecond ticks.
struct TimeSpan {
    int64_t ticks = 0;

    double TotalHours() const;
    double TotalSeconds() const;
    // "hh:mm:ss": hours within a day, whole days dropped, a negative span shown by its size.
    std::string ClockText() const;

    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

// Ticks of 100 ns since 0001-01-01 00:00:00 plus a kind. Comparisons and differences look at
// the ticks alone. The zero date-time (tick 0, unspecified) means "never set".
struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // last tick of 9999-12-31

    int64_t ticks = 0;
    DateKind kind = DateKind::Unspecified;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, DateKind kind = DateKind::Unspecified);

    int Year() const;
    int Month() const;
    int Day() const;

    DateTime AddSeconds(double seconds) const;
    // The same day at 00:00:00, same kind.
    DateTime Date() const;

    // The signed 64-bit form kept in the save record; a local date-time is stored as its UTC
    // instant, so it survives a change of time zone.
    int64_t ToBinary(Clock& clock) const;
    // Fails (no value) on a value outside the representable range; data read from storage must
    // never abort the game.
    static std::optional<DateTime> FromBinary(int64_t binary, Clock& clock);

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.ticks - b.ticks}; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

}  // namespace brivell
