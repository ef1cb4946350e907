#include "app/render/SdlInput.h"

#include <cmath>

#include "platform/SceneObject.h"

namespace brivell {
namespace {

// A step longer than this in one frame is a jump: the player was carried off.
constexpr float kJumpDistance = 1.0f;
constexpr unsigned kArrowKey = 1, kLetterKey = 2;

float Distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void SdlInput::BeginFrame() {
    backPressed_ = false;
    if (walker_ == nullptr) return;
    const Vec3 now = walker_->position;
    const float toTarget = Distance(now, target_);
    const float step = Distance(now, lastPosition_);
    // Past the target the direction to it turns around.
    const bool passed = (target_.x - now.x) * (target_.x - lastPosition_.x) +
                            (target_.y - now.y) * (target_.y - lastPosition_.y) <
                        0;
    stillFrames_ = step == 0 ? stillFrames_ + 1 : 0;
    if (toTarget < ArrivalDistance || passed || step > kJumpDistance ||
        stillFrames_ >= StuckFrames) {
        StopWalking();
    }
    lastPosition_ = now;
}

void SdlInput::WalkTo(Vec3 target, const SceneObject& player) {
    walker_ = &player;
    target_ = target;
    lastPosition_ = player.position;
    stillFrames_ = 0;
}

void SdlInput::Handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const bool down = event.type == SDL_KEYDOWN;
    auto hold = [down](unsigned& keys, unsigned key) { keys = down ? keys | key : keys & ~key; };
    bool walkKey = true;
    switch (event.key.keysym.sym) {
        case SDLK_LEFT:
            hold(left_, kArrowKey);
            break;
        case SDLK_a:
            hold(left_, kLetterKey);
            break;
        case SDLK_RIGHT:
            hold(right_, kArrowKey);
            break;
        case SDLK_d:
            hold(right_, kLetterKey);
            break;
        case SDLK_UP:
            hold(up_, kArrowKey);
            break;
        case SDLK_w:
            hold(up_, kLetterKey);
            break;
        case SDLK_DOWN:
            hold(down_, kArrowKey);
            break;
        case SDLK_s:
            hold(down_, kLetterKey);
            break;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            walkKey = false;
            if (down && event.key.repeat == 0) backPressed_ = true;
            break;
        default:
            walkKey = false;
            break;
    }
    if (walkKey && down) StopWalking();
}

Vec3 SdlInput::WalkDirection() const {
    // World y grows upwards, the screen's downwards.
    const Vec3 keys{static_cast<float>((right_ != 0) - (left_ != 0)),
                    static_cast<float>((up_ != 0) - (down_ != 0)), 0};
    if (walker_ == nullptr || keys.x != 0 || keys.y != 0) return keys;
    const Vec3 from = walker_->position;
    const float distance = Distance(from, target_);
    if (distance < ArrivalDistance) return {};
    return {(target_.x - from.x) / distance, (target_.y - from.y) / distance, 0};
}

}  // namespace brivell
