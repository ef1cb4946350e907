/*
 * Keeps named integers and pending triggers in lists searched by name, and raises changes_
 * whenever a call alters them, which is the count that TakeChange compares.
 */
#include "platform/Animator.h"

#include <algorithm>

namespace brivell {

void Animator::SetInteger(std::string_view name, int value) {
    for (auto& [key, stored] : integers_) {
        if (key == name) {
            if (stored != value) ++changes_;
            stored = value;
            return;
        }
    }
    // A first set counts as a change even for 0, the value GetInteger already gave for the unknown
    // name.
    integers_.emplace_back(std::string(name), value);
    ++changes_;
}

int Animator::GetInteger(std::string_view name) const {
    for (const auto& [key, stored] : integers_) {
        if (key == name) return stored;
    }
    return 0;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger set twice before it is consumed is held once, so a single ConsumeTrigger clears
    // it.
    if (IsTriggerSet(name)) return;
    triggers_.emplace_back(name);
    ++changes_;
}

void Animator::ResetTrigger(std::string_view name) {
    ConsumeTrigger(name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::ConsumeTrigger(std::string_view name) {
    if (std::erase(triggers_, name) == 0) return false;
    ++changes_;
    return true;
}

}  // namespace brivell
