#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace brivell {

class TextLabel;

// The line under the daily reward of the progress view that says what the reward is reckoned
// from: the streak, and a running experience boost. The reward line is written once, as the view
// opens, and goes stale when the streak or the boost changes while it stays open; with its basis
// beside it, a payout that differs reads as a change, not a fault. Written with it.
class DailyRewardBasis : public ComponentOf<DailyRewardBasis> {
public:
    using Wording = std::array<std::string, 2>;  // Polish, English

    Wording atStreak;   // "{streak}" stands for the streak
    Wording withBoost;  // also "{boost}", the boost in percent
    TextLabel* label = nullptr;

    void Write();
};

}  // namespace brivell
