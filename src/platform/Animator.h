#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Drawn.h"

namespace brivell {

// Integer parameters and triggers by name. The front end reads them to pick what to show; the
// state machine that a trigger moves (the action button's) consumes it. Every change of a value
// or a trigger counts as a change to draw: what it moves is shown.
class Animator : public ComponentOf<Animator>, public Drawn {
public:
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // True once per SetTrigger: clears the trigger it reports.
    bool ConsumeTrigger(std::string_view name);

    bool TakeChange() override { return Take(seenChanges_, changes_); }

private:
    unsigned changes_ = 0;
    unsigned seenChanges_ = 0;
    std::vector<std::pair<std::string, int>> integers_;
    std::vector<std::string> triggers_;
};

}  // namespace brivell
