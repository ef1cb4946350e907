#pragma once

#include "platform/Component.h"

namespace brivell {

class Animator;
class Button;

// The one action button of the interface, on the object tagged "actionbtn" with its button and
// its animator. It rises after the animator's "up" trigger and sinks after "down", as an
// animation state machine does: the sunk state listens only for "up" and the raised state only
// for "down", each takes its trigger when it moves, a trigger the state does not listen for stays
// set, and it moves at most once a frame. Only while it is up can it be pressed.
class ActionButton : public ComponentOf<ActionButton> {
public:
    bool raised = false;

    void OnCreate() override;
    void OnFrame() override;

    // What the action key does (Space, E or Enter on the desktop): in a fight it strikes, as the
    // attack button is the action of that moment; otherwise it clicks this button as a tap does,
    // while it is up and no main panel covers it. True when a button was clicked.
    bool Press();

private:
    bool UnderAMainPanel() const;

    Button* button_ = nullptr;
    Animator* animator_ = nullptr;
};

}  // namespace brivell
