/*
 * Takes at most one trigger a call, then slides by elapsed time, so a reversal midway continues
 * from the current height.
 */
#include "app/render/ActionButtonMotion.h"

#include <algorithm>

#include "platform/Animator.h"

namespace brivell {

void ActionButtonMotion::Update(Animator& animator, float seconds) {
    if (animator.ConsumeTrigger(raised_ ? "down" : "up")) raised_ = !raised_;
    const float step = seconds / SlideSeconds;
    shown_ = std::clamp(shown_ + (raised_ ? step : -step), 0.0f, 1.0f);
}

}  // namespace brivell
