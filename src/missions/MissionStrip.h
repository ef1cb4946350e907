#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace brivell {

class MissionSystem;
class SettingsSystem;
class TextLabel;
class TranslationSystem;

// The strip under the HUD: what the accepted mission still asks for and how far today's daily
// mission has come, one line each. It is rewritten only when what it shows has changed.
class MissionStrip : public ComponentOf<MissionStrip> {
public:
    using Wording = std::array<std::string, 2>;  // Polish, English

    TextLabel* label = nullptr;
    Wording noMission;  // while no mission is accepted
    Wording today;      // before the daily mission's line
    Wording paid;       // after it, once it is paid

    void OnFrame() override;

private:
    // Everything the two lines are made of.
    struct Shown {
        int language = -1;
        int mission = 0;
        bool accepted = false;
        bool done = false;
        int counter = -1;  // the first goal term not yet met, or -1
        int count = 0;
        int threshold = 0;
        int daily = 0;
        float dailyCount = 0;
        float dailyGoal = 0;
        bool dailyPaid = false;
        bool operator==(const Shown&) const = default;
    };

    Shown Look();
    std::string MissionLine(const Shown& shown) const;
    std::string DailyLine(const Shown& shown) const;
    void Find();

    Shown shown_;
    const MissionSystem* missions_ = nullptr;
    const SettingsSystem* settings_ = nullptr;
    const TranslationSystem* texts_ = nullptr;
};

}  // namespace brivell
