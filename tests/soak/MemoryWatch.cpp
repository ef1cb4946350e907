/*
 * Reads the process's memory figures from glibc and from /proc, and judges a series of them for
 * steady growth. Each sample is a snapshot taken by the caller and added in order of time, since
 * the growth is worked out from positions in the list. The summary takes its verdict from the same
 * growth figure it prints.
 */
#include "MemoryWatch.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace brivell::soak {
namespace {

// The first samples are taken while the caches of the allocator, SQLite and the scene fill.
constexpr double WarmUpShare = 0.1;
constexpr size_t SamplesToTell = 8;

// The second number in statm counts resident pages, hence the page size; an unreadable file gives
// 0.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Takes a copy because it sorts; an even count gives the upper of the two middle values.
size_t Median(std::vector<size_t> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string Megabytes(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

}  // namespace

MemorySample TakeMemorySample(double hour, size_t objects) {
    const struct mallinfo2 info = mallinfo2();
    // Blocks mapped on their own are missing from uordblks, so hblkhd adds them.
    return {hour, info.uordblks + info.hblkhd, ResidentBytes(), objects};
}

long MemoryWatch::Growth() const {
    const size_t warmUp = static_cast<size_t>(static_cast<double>(samples_.size()) * WarmUpShare);
    const size_t counted = samples_.size() - warmUp;
    if (counted < SamplesToTell) return 0;
    // With 20 samples, 2 are warm-up and 18 count, so a quarter is 4: samples 2 to 5 against 16 to
    // 19.
    const size_t quarter = counted / 4;
    std::vector<size_t> first, last;
    for (size_t i = 0; i < quarter; ++i) {
        first.push_back(samples_[warmUp + i].inUse);
        last.push_back(samples_[samples_.size() - 1 - i].inUse);
    }
    return static_cast<long>(Median(last)) - static_cast<long>(Median(first));
}

std::string MemoryWatch::Summary() const {
    if (samples_.empty()) return "no samples";
    const MemorySample& a = samples_.front();
    const MemorySample& b = samples_.back();
    size_t fewest = a.objects, most = a.objects;
    for (const MemorySample& s : samples_) {
        fewest = std::min(fewest, s.objects);
        most = std::max(most, s.objects);
    }
    const long growth = Growth();
    // Megabytes takes an unsigned size, so the minus sign is written apart.
    return std::to_string(samples_.size()) + " samples: in use " + Megabytes(a.inUse) + " -> " +
           Megabytes(b.inUse) + ", resident " + Megabytes(a.resident) + " -> " +
           Megabytes(b.resident) + ", scene objects " + std::to_string(fewest) + " to " +
           std::to_string(most) + "; growth first to last quarter " + (growth < 0 ? "-" : "") +
           Megabytes(static_cast<size_t>(std::labs(growth))) + " (" +
           (Flat() ? "flat" : "GROWING") + ")";
}

}  // namespace brivell::soak
