#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace brivell {

class TextLabel;

// The lines under an offer's goal: what its claim pays, the experience boosted as it will be
// when paid, and the land where the goal lies when it is not the person's own, so that a
// player is not sent looking for wasps in a forest that has none. Written each time the offer
// is shown, as a boost may have begun or ended since.
class OfferReward : public ComponentOf<OfferReward> {
public:
    using Wording = std::array<std::string, 2>;  // Polish, English

    TextLabel* label = nullptr;
    Wording reward;  // "{xp}" and "{coins}" stand for the amounts
    Wording where;   // the line naming the goal's land; empty when it is the person's own

    void Show(int language, float experience, int coins);
};

}  // namespace brivell
