/*
 * Joins the marks into one line, each timed from the common start and not from the mark before.
 */
#include "app/render/StartupTimeline.h"

#include <cstdio>

namespace brivell {

std::string StartupTimeline::Text() const {
    std::string text = "start:";
    for (const auto& [what, at] : marks_) {
        char ms[32];
        std::snprintf(ms, sizeof ms, " %.1f ms",
                      std::chrono::duration<double, std::milli>(at - start_).count());
        // "start:" has 6 characters, so longer text already holds a mark and needs a comma.
        text += (text.size() > 6 ? ", " : " ") + what + ms;
    }
    return text;
}

}  // namespace brivell
