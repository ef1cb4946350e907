#pragma once

namespace brivell {

class Animator;

// The action button rises after its animator's "up" trigger and sinks after "down". Like an
// animation state machine, the sunk state listens only for "up" and the raised state only for
// "down", and each takes its trigger when it moves; a trigger the state does not listen for
// stays set. The button slides out of its own rectangle over a short time.
class ActionButtonMotion {
public:
    static constexpr float SlideSeconds = 0.15f;

    void Update(Animator& animator, float seconds);
    bool raised() const { return raised_; }
    // 0 sunk out of sight, 1 fully up.
    float shown() const { return shown_; }

private:
    bool raised_ = false;
    float shown_ = 0;
};

}  // namespace brivell
