#include "app/desktop/DesktopSystem.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <thread>

#include "app/render/Quality.h"

extern char** environ;

namespace brivell {
namespace {

// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kTicksPerSecond = DateTime::TicksPerSecond;

int64_t OffsetSecondsAt(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    return local.tm_gmtoff;
}

}  // namespace

int64_t UtcTicksOfUnixTime(int64_t seconds, int64_t nanoseconds) {
    constexpr int64_t FirstSecond = -kUnixEpochTicks / kTicksPerSecond;
    constexpr int64_t LastSecond = (DateTime::MaxTicks - kUnixEpochTicks) / kTicksPerSecond;
    if (seconds < FirstSecond) return 0;
    if (seconds > LastSecond) return DateTime::MaxTicks;
    const int64_t ticks = kUnixEpochTicks + seconds * kTicksPerSecond + nanoseconds / 100;
    return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks);
}

// Seconds and nanoseconds apart: nanoseconds in one 64-bit count run out in the year 2262.
DateTime SystemClock::Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t utcTicks = UtcTicksOfUnixTime(now.tv_sec, now.tv_nsec);
    return {std::clamp<int64_t>(utcTicks + UtcOffsetTicks(utcTicks), 0, DateTime::MaxTicks),
            DateKind::Local};
}

int64_t SystemClock::UtcOffsetTicks(int64_t utcTicks) {
    const std::time_t instant =
        static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    return OffsetSecondsAt(instant) * kTicksPerSecond;
}

DesktopSystem::DesktopSystem() {
    // Labels follow the desktop's number format; the save record never does.
    std::setlocale(LC_NUMERIC, "");
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && point[0] != '\0' && point[1] == '\0') decimalSeparator_ = point[0];
    std::setlocale(LC_NUMERIC, "C");
}

// The levels of the front end's renderer (app/render/Quality.h).
std::vector<std::string> DesktopSystem::QualityNames() const {
    return {brivell::QualityNames.begin(), brivell::QualityNames.end()};
}

void DesktopSystem::KeepRecordFilesIn(const std::filesystem::path& dataDir, Clock& clock) {
    recordFiles_.emplace(dataDir);
    clock_ = &clock;
}

std::string DesktopSystem::WriteRecordFile(std::string_view record) {
    return recordFiles_ ? recordFiles_->Write(record, clock_->Now()) : std::string();
}

RecordFileRead DesktopSystem::ReadRecordFile() {
    return recordFiles_ ? recordFiles_->ReadNewest() : RecordFileRead();
}

void StderrLog::Write(std::string_view line) {
    if (enabled_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool IsWebAddress(std::string_view url) {
    const bool schemeOk = url.starts_with("https://") || url.starts_with("http://");
    if (!schemeOk) return false;
    for (const char c : url) {
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
    }
    return true;
}

void DesktopSystem::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        std::fprintf(stderr, "brivell: refused to open a non-web address\n");
        return;
    }
    // Started directly, never through a shell, so the address cannot become a command.
    const std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "brivell: could not start xdg-open\n");
        return;
    }
    // Reaped in the background so that a slow browser start never holds up a frame.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace brivell
