#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace brivell {

class EqSystem;
class TextLabel;

// The question before an item is thrown away, on its pop-up: it names the item and the coins it
// fetches, so that nothing is lost by a slip of the finger. Yes throws it away, tells so in a
// notice and closes the item's details, as the item is gone.
class ThrowAwayQuestion : public ComponentOf<ThrowAwayQuestion> {
public:
    using Wording = std::array<std::string, 2>;  // Polish, English

    Wording question;  // "{item}" and "{coins}" stand for the item's name and its price
    TextLabel* label = nullptr;
    EqSystem* inventory = nullptr;

    // Bound to the throw-away button of the item's details.
    void Ask();
    // Bound to Yes.
    void ThrowAway();
};

}  // namespace brivell
