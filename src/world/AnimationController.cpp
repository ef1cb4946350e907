#include "world/AnimationController.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/Scene.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

int WalkDirection(float dx, float dy) {
    if (std::abs(dx) > std::abs(dy)) return dx < 0 ? 3 : 2;
    if (std::abs(dx) < std::abs(dy)) return dy < 0 ? 4 : 1;
    return 0;
}

}  // namespace

void AnimationController::OnStart() {
    player = &FindPlayerObject(scene());
    StartRoutine(opozniacz());
}

// Samples the player's place every 0.02 seconds; dx and dy are old minus new. A still screen
// is not woken for it: the player stands still then.
Routine AnimationController::opozniacz() {
    for (;;) {
        xAxi = player->position.x;
        yAxi = player->position.y;
        co_await WaitQuietly(0.02f);
        playerAni->SetInteger("transition",
                              WalkDirection(xAxi - player->position.x, yAxi - player->position.y));
    }
}

}  // namespace brivell
