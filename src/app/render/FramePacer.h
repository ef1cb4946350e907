#pragma once

namespace brivell {

// When the desktop loop takes its next step of the game, in seconds of a steady clock. While the
// screen changes, one step a frame of the frame rate. While it stands still, a step when the
// next timed routine is due and at least once a second (a countdown on the screen shows
// seconds), never more often than the frame rate; input wakes the loop at once by itself.
class FramePacer {
public:
    static constexpr double StillStepSeconds = 1.0;

    // Frames a second, above 0.
    void SetFrameRate(double framesPerSecond) { frameSeconds_ = 1.0 / framesPerSecond; }
    // After a step taken at `now`: whether it changed the screen (drew, or a motion of the
    // front end's own still runs), and the seconds from then until the next routine is due
    // (infinity when none waits).
    void Stepped(double now, bool changed, double routineDueIn);
    double NextStepAt() const;
    // The last step changed nothing on the screen.
    bool still() const { return still_; }

private:
    double frameSeconds_ = 1.0 / 60;
    double lastStep_ = 0;
    double routineDueIn_ = 0;
    bool still_ = false;
};

// Seconds of a steady clock, from the high-resolution counter.
double SteadySeconds();
// Sleeps until the moment (SteadySeconds) or until an event waits, whichever comes first.
void SleepUntilStepOrEvent(double moment);

}  // namespace brivell
