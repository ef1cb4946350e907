#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace brivell {

class PlayerStats;
class SettingsSystem;
class TextLabel;

// Says on the profile why the skills' + buttons are on or off: with too few skill points none
// can be bought until a level brings more; before the first skill is chosen only the first five
// can, and the one chosen grows half as much again; after that what a + does. On the profile
// panel, so it ticks only while the profile is open, and rewrites its line only when the reason
// or the language changed.
class SkillHint : public ComponentOf<SkillHint> {
public:
    enum Reason { NoPoints, ChooseFirst, Raise, ReasonCount };
    using Wording = std::array<std::string, 2>;  // Polish, English

    std::array<Wording, ReasonCount> wordings;
    TextLabel* label = nullptr;
    const PlayerStats* player = nullptr;

    void OnFrame() override;

private:
    Reason Now() const;

    const SettingsSystem* settings_ = nullptr;
    int shownReason_ = -1;
    int shownLanguage_ = -1;
};

}  // namespace brivell
