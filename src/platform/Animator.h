#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace brivell {

// Integer parameters and triggers by name. The front end reads them to pick what to show; the
// state machine that a trigger moves (the action button's) consumes it.
class Animator : public ComponentOf<Animator> {
public:
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // True once per SetTrigger: clears the trigger it reports.
    bool ConsumeTrigger(std::string_view name);

private:
    std::vector<std::pair<std::string, int>> integers_;
    std::vector<std::string> triggers_;
};

}  // namespace brivell
