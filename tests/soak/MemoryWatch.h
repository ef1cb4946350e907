#pragma once

// Whether memory stays flat over a long run: the allocator's bytes in use and the resident size,
// sampled at intervals. Steady growth is what a leak looks like: the samples of the last quarter
// of the run standing, at their median, well above those of the first quarter after the warm-up.
// Ups and downs (a bag filling, a scene built anew) are not growth.

#include <cstddef>
#include <string>
#include <vector>

namespace brivell::soak {

struct MemorySample {
    double hour = 0;      // simulated hours played when taken
    size_t inUse = 0;     // bytes the allocator has handed out and not taken back
    size_t resident = 0;  // bytes of the process in memory
    size_t objects = 0;   // objects of the scene
};

MemorySample TakeMemorySample(double hour, size_t objects);

class MemoryWatch {
public:
    // Growth above this many bytes, from the first quarter to the last, counts as steady.
    static constexpr size_t AllowedGrowth = 256 << 10;

    void Add(const MemorySample& sample) { samples_.push_back(sample); }
    const std::vector<MemorySample>& samples() const { return samples_; }
    // Bytes in use the last quarter's median stands above the first quarter's; 0 without enough
    // samples to tell.
    long Growth() const;
    bool Flat() const { return Growth() <= static_cast<long>(AllowedGrowth); }
    // One line: the first and last samples and the growth.
    std::string Summary() const;

private:
    std::vector<MemorySample> samples_;
};

}  // namespace brivell::soak
