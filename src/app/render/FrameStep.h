#pragma once

#include <SDL.h>

#include <functional>

#include "app/render/FramePacer.h"
#include "app/render/GamepadInput.h"

namespace brivell {

class DesktopGame;
class DesktopSystem;
class FrontEnd;
class SdlInput;

// One step of the game, as the desktop window, its headless run and the browser's page all take
// it, so that they walk, pace and draw alike. Each of them keeps only how it waits for the next
// step and how it polls its events:
//
//   step.Begin(now);                          // now: seconds of a steady clock
//   while (poll(event)) step.Handle(event);
//   if (step.Run()) frontEnd.Present();
//
// The screen is drawn only when something on it changed; while it stands still the next step
// waits for a timed routine or the next second (FramePacer), input ending the wait at once.
class FrameStep {
public:
    // `deliverDue` shows the notifications whose time has come, before the game's frame and at
    // most every `deliverySeconds` (0: at every step); empty when another process shows them.
    // `startedAt` is the moment the game was made.
    FrameStep(DesktopGame& game, DesktopSystem& system, FrontEnd& frontEnd, SdlInput& input,
              std::function<void()> deliverDue, double deliverySeconds, double startedAt);

    // When the next step is due, on the clock Begin is given.
    double NextStepAt() const { return pacer_.NextStepAt(); }
    // Starts the step taken at `now`, before its events.
    void Begin(double now);
    // An event of this step: to the front end (taps, the action key, an input field), then, unless
    // an input field took it, to the keys that walk and go back and to the game controllers.
    void Handle(const SDL_Event& event);
    // The notifications due, the game's frame, and a frame on the screen when something on it
    // changed (whatever changed when `redraw`, for a screenshot). True when it drew; the front end
    // then presents it.
    bool Run(bool redraw = false);

private:
    void RunGameFrame();

    DesktopGame& game_;
    DesktopSystem& system_;
    FrontEnd& frontEnd_;
    SdlInput& input_;
    std::function<void()> deliverDue_;
    double deliverySeconds_;
    double nextDelivery_ = 0;
    FramePacer pacer_;
    GamepadInput gamepads_;
    double now_ = 0;
    double lastStep_;
};

}  // namespace brivell
