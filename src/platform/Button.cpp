/*
 * Runs the actions of a tap: Click passes on to Invoke only while the button is interactable, and
 * Invoke calls the bindings and then the listeners, each group in the order added.
 */
#include "platform/Button.h"

#include <algorithm>

namespace brivell {

void ClickEvent::AddListener(const Component* owner, std::function<void()> action) {
    const bool listening = std::any_of(listeners_.begin(), listeners_.end(),
                                       [owner](const Listener& l) { return l.owner == owner; });
    // An owner's first action stays: a second one is dropped, not swapped in, until the listeners
    // are removed or the owner is forgotten.
    if (!listening) listeners_.push_back({owner, std::move(action)});
}

void ClickEvent::Forget(const Component* component) {
    std::erase_if(bindings_, [component](const Binding& b) { return b.target == component; });
    std::erase_if(listeners_, [component](const Listener& l) { return l.owner == component; });
}

void ClickEvent::RemapTargets(const CloneMap& map) {
    // The target is handed to the call at each press, so changing this pointer is enough to
    // redirect a copied binding.
    for (Binding& binding : bindings_)
        map.Fix(binding.target);
}

void ClickEvent::Invoke() {
    // A press runs what was bound at that moment, even when an action rebinds the button.
    const std::vector<Binding> bindings = bindings_;
    const std::vector<Listener> listeners = listeners_;
    for (const Binding& binding : bindings)
        binding.call(*binding.target);
    for (const Listener& listener : listeners)
        listener.action();
}

void Button::Click() {
    if (interactable) onClick.Invoke();
}

}  // namespace brivell
