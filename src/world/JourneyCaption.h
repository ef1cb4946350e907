#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace brivell {

class SettingsSystem;
class TextLabel;
class TimeCountingSystem;
class TravelPreparations;

// Names where a journey goes: on its confirmation with how long it takes at the player's speed,
// and on the journey screen, where the land travelled to is already the current one. Rewritten
// only when the land, the time or the language changed.
class JourneyCaption : public ComponentOf<JourneyCaption> {
public:
    using Wording = std::array<std::string, 2>;  // Polish, English

    std::vector<Wording> landNames;  // by land number
    Wording wording;                 // "{land}" and "{time}" stand for the land and the time
    TextLabel* label = nullptr;
    // The confirmation's prepared journey; null on the journey screen.
    const TravelPreparations* prepared = nullptr;

    void OnFrame() override;

private:
    struct Shown {
        int land = -1;
        int seconds = 0;
        int language = -1;
        bool operator==(const Shown&) const = default;
    };

    Shown shown_;
    const SettingsSystem* settings_ = nullptr;
    const TimeCountingSystem* timers_ = nullptr;
};

}  // namespace brivell
