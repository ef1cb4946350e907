#include "app/render/FrameStep.h"

#include <utility>

#include "app/desktop/DesktopGame.h"
#include "app/desktop/DesktopSystem.h"
#include "app/render/FrontEnd.h"
#include "app/render/SdlInput.h"
#include "platform/Scene.h"

namespace brivell {

FrameStep::FrameStep(DesktopGame& game, DesktopSystem& system, FrontEnd& frontEnd, SdlInput& input,
                     std::function<void()> deliverDue, double deliverySeconds, double startedAt)
    : game_(game),
      system_(system),
      frontEnd_(frontEnd),
      input_(input),
      deliverDue_(std::move(deliverDue)),
      deliverySeconds_(deliverySeconds),
      nextDelivery_(startedAt),
      lastStep_(startedAt) {}

void FrameStep::Begin(double now) {
    now_ = now;
    input_.BeginFrame();
    // After a still spell its time passes before the input that ended it: a key pressed now does
    // not walk the player for the whole spell.
    if (pacer_.still() && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) RunGameFrame();
}

void FrameStep::Handle(const SDL_Event& event) {
    // Keys typed into an input field do not walk or go back.
    if (frontEnd_.Handle(event, game_.scene())) return;
    input_.Handle(event);
    gamepads_.Handle(event, game_.scene());
}

bool FrameStep::Run(bool redraw) {
    // Before the frame: the frame that ends a state cancels its notification, which a phone would
    // have shown at its moment.
    if (deliverDue_ && now_ >= nextDelivery_) {
        deliverDue_();
        nextDelivery_ = now_ + deliverySeconds_;
    }
    RunGameFrame();
    // Before drawing, so that the front end lets go of the old scene's objects at once.
    if (game_.RebuildIfAsked()) frontEnd_.ForgetScene();
    Scene& scene = game_.scene();
    bool drew = true;
    if (redraw) {
        frontEnd_.Draw(scene);
    } else {
        drew = frontEnd_.DrawIfChanged(scene);
    }
    if (drew) gamepads_.Start();
    pacer_.SetFrameRate(frontEnd_.FrameRate(system_.frameRateLimit()));
    // A held walk key sends no events between its repeats (a browser's none at all), so the walk
    // itself keeps the steps coming.
    const Vec3 walk = input_.WalkDirection();
    const bool walking = walk.x != 0 || walk.y != 0;
    pacer_.Stepped(now_, drew || frontEnd_.Animating() || walking,
                   scene.NextRoutineDue() - scene.time);
    return drew;
}

void FrameStep::RunGameFrame() {
    game_.scene().RunFrame(static_cast<float>(now_ - lastStep_));
    lastStep_ = now_;
}

}  // namespace brivell
