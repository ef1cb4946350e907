#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace brivell {

// The moments of a start (content read, scene built, window, renderer, first frame), in
// milliseconds since the program began, for --verbose.
class StartupTimeline {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupTimeline(Clock::time_point start) : start_(start) {}
    void Mark(std::string what) { marks_.emplace_back(std::move(what), Clock::now()); }
    // "start: content read 12.1 ms, scene built 40.3 ms, ..."
    std::string Text() const;

private:
    Clock::time_point start_;
    std::vector<std::pair<std::string, Clock::time_point>> marks_;
};

}  // namespace brivell
