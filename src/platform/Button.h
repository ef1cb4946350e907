#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Drawn.h"

namespace brivell {

// What a tap runs: the bindings made when the scene is assembled, then the listeners that code
// adds at run time. Removing the listeners leaves the bindings alone.
class ClickEvent {
public:
    ClickEvent() = default;
    // A copied button keeps its bindings; listeners belong to the running game, not the copy.
    ClickEvent(const ClickEvent& other) : bindings_(other.bindings_) {}
    ClickEvent& operator=(const ClickEvent& other) {
        bindings_ = other.bindings_;
        listeners_.clear();
        return *this;
    }

    template <class T>
    void Bind(T& target, void (T::*method)()) {
        bindings_.push_back({&target, [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    }
    template <class T, class Arg>
    void Bind(T& target, void (T::*method)(Arg), std::decay_t<Arg> argument) {
        bindings_.push_back({&target, [method, argument](Component& c) {
                                 (static_cast<T&>(c).*method)(argument);
                             }});
    }

    // Adds nothing when the owner already listens.
    void AddListener(const Component* owner, std::function<void()> action);
    void RemoveAllListeners() { listeners_.clear(); }
    // Drops the bindings and listeners of a component that is going away.
    void Forget(const Component* component);
    void RemapTargets(const CloneMap& map);

    void Invoke();
    size_t BindingCount() const { return bindings_.size(); }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Binding {
        Component* target;
        std::function<void(Component&)> call;
    };
    struct Listener {
        const Component* owner;
        std::function<void()> action;
    };
    std::vector<Binding> bindings_;
    std::vector<Listener> listeners_;
};

class Button : public ComponentOf<Button>, public Drawn {
public:
    bool interactable = true;
    ClickEvent onClick;

    // What a tap does: nothing while not interactable, else the bindings, then the listeners.
    void Click();
    void RemapReferences(const CloneMap& map) override { onClick.RemapTargets(map); }
    // A button that takes no taps is drawn dimmed.
    bool TakeChange() override { return Take(seenInteractable_, interactable); }

private:
    bool seenInteractable_ = true;
};

}  // namespace brivell
