#include "missions/OfferReward.h"

#include "platform/NumberText.h"
#include "platform/Widgets.h"

namespace brivell {
namespace {

void Put(std::string& text, std::string_view place, const std::string& value) {
    if (const size_t at = text.find(place); at != std::string::npos)
        text.replace(at, place.size(), value);
}

}  // namespace

void OfferReward::Show(int language, float experience, int coins) {
    std::string text = reward[language];
    Put(text, "{xp}", NumberText(experience));
    Put(text, "{coins}", NumberText(coins));
    if (!where[language].empty()) text += '\n' + where[language];
    label->text = std::move(text);
}

}  // namespace brivell
