/*
 * Fills the chosen language's reward wording with the amounts for the label.
 */
#include "missions/OfferReward.h"

#include "platform/NumberText.h"
#include "platform/TextPieces.h"
#include "platform/Widgets.h"

namespace brivell {

void OfferReward::Show(int language, float experience, int coins) {
    // A copy, so the placeholders are still there at the next showing.
    std::string text = reward[language];
    Put(text, "{xp}", NumberText(experience));
    Put(text, "{coins}", NumberText(coins));
    if (!where[language].empty()) text += '\n' + where[language];
    label->text = std::move(text);
}

}  // namespace brivell
