/*
 * Derives the next step's moment from what the last step reported, and sleeps in whole
 * milliseconds until then.
 */
#include "app/render/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace brivell {

void FramePacer::Stepped(double now, bool changed, double routineDueIn) {
    lastStep_ = now;
    still_ = !changed;
    routineDueIn_ = routineDueIn;
}

double FramePacer::NextStepAt() const {
    // While still, a routine due in 0.3 s gives 0.3; an overdue one still waits out the frame.
    const double wait = still_ ? std::min(routineDueIn_, StillStepSeconds) : 0;
    return lastStep_ + std::max(wait, frameSeconds_);
}

double SteadySeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SleepUntilStepOrEvent(double moment) {
    for (;;) {
        const double left = moment - SteadySeconds();
        if (left <= 0) return;
        // Cut down instead, a remaining 0.4 ms would become 0 and the loop would spin without
        // sleeping.
        const int ms = std::max(1, static_cast<int>(std::ceil(left * 1000)));
        // With no event given, the one that came stays queued for the loop to handle.
        if (SDL_WaitEventTimeout(nullptr, ms) == 1) return;
    }
}

}  // namespace brivell
