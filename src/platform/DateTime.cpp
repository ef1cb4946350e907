#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>

#include "platform/Services.h"

namespace brivell {

namespace {

constexpr int64_t TicksPerMillisecond = 10'000;
constexpr int64_t TicksPerHour = 3'600 * DateTime::TicksPerSecond;
constexpr int64_t TicksCeiling = int64_t{1} << 62;
constexpr int64_t TicksMask = TicksCeiling - 1;
constexpr uint64_t UtcFlag = uint64_t{1} << 62;
constexpr uint64_t LocalFlag = uint64_t{1} << 63;
// Days from 0001-01-01 to 1970-01-01, the epoch of the civil-date arithmetic below.
constexpr int64_t DaysBeforeEpoch = 719'162;

struct CivilDate {
    int year, month, day;
};

// Proleptic Gregorian calendar in 400-year eras starting on 1 March, so that the leap day falls
// at the end of each year of the era.
int64_t DaysFromCivil(int year, int month, int day) {
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

CivilDate CivilFromDays(int64_t daysSinceEpoch) {
    const int64_t z = daysSinceEpoch + 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t dayOfEra = z - era * 146'097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

CivilDate CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / DateTime::TicksPerDay - DaysBeforeEpoch);
}

// The zone has no offset outside the calendar's range; the nearest end's offset stands in.
int64_t OffsetAt(Clock& clock, int64_t utcTicks) {
    return clock.UtcOffsetTicks(std::clamp<int64_t>(utcTicks, 0, DateTime::MaxTicks));
}

}  // namespace

double TimeSpan::TotalHours() const {
    // A division, not a product with 1/TicksPerHour, so that exactly 24 h reads 24, not 23.99...
    return static_cast<double>(ticks) / TicksPerHour;
}

double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks) / DateTime::TicksPerSecond;
}

std::string TimeSpan::ClockText() const {
    const uint64_t size = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : ticks;
    const uint64_t seconds = size / DateTime::TicksPerSecond;
    // Written digit by digit: the remaining-time labels ask for this every frame.
    const unsigned parts[3] = {static_cast<unsigned>(seconds / 3600 % 24),
                               static_cast<unsigned>(seconds / 60 % 60),
                               static_cast<unsigned>(seconds % 60)};
    std::string text = "00:00:00";
    for (int i = 0; i < 3; ++i) {
        text[i * 3] = static_cast<char>('0' + parts[i] / 10);
        text[i * 3 + 1] = static_cast<char>('0' + parts[i] % 10);
    }
    return text;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateKind kind) {
    const int64_t days = DaysFromCivil(year, month, day) + DaysBeforeEpoch;
    const int64_t secondOfDay = hour * 3'600 + minute * 60 + second;
    return {days * TicksPerDay + secondOfDay * TicksPerSecond, kind};
}

int DateTime::Year() const {
    return CivilOf(ticks).year;
}
int DateTime::Month() const {
    return CivilOf(ticks).month;
}
int DateTime::Day() const {
    return CivilOf(ticks).day;
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    // Whole milliseconds, halves away from zero, as the phone's clock library adds them.
    const double millis = std::round(seconds * 1'000.0);
    constexpr double MaxMillis = static_cast<double>(MaxTicks / TicksPerMillisecond) + 1;
    if (millis >= MaxMillis) return {MaxTicks, kind};
    if (millis <= -MaxMillis) return {0, kind};
    const int64_t sum = ticks + static_cast<int64_t>(millis) * TicksPerMillisecond;
    return {std::clamp<int64_t>(sum, 0, MaxTicks), kind};
}

DateTime DateTime::Date() const {
    return {ticks - ticks % TicksPerDay, kind};
}

int64_t DateTime::ToBinary(Clock& clock) const {
    switch (kind) {
        case DateKind::Unspecified:
            return ticks;
        case DateKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(ticks) | UtcFlag);
        case DateKind::Local:
            break;
    }
    const int64_t offset = OffsetAt(clock, ticks - OffsetAt(clock, ticks));
    int64_t utcTicks = ticks - offset;
    if (utcTicks < 0) utcTicks += TicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | LocalFlag);
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary, Clock& clock) {
    const uint64_t bits = static_cast<uint64_t>(binary);
    int64_t ticks = binary & TicksMask;
    if ((bits & LocalFlag) == 0) {
        if (ticks > MaxTicks) return std::nullopt;
        return DateTime{ticks, (bits & UtcFlag) != 0 ? DateKind::Utc : DateKind::Unspecified};
    }
    // Instants shortly before the first tick were stored wrapped into the top of the range.
    if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
    ticks += OffsetAt(clock, ticks);
    if (ticks < 0) ticks += TicksPerDay;
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime{ticks, DateKind::Local};
}

}  // namespace brivell
