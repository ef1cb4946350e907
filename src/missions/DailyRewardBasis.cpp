/*
 * Picks a wording by whether a boost runs, fills in the paid streak and the boost, and sets the
 * label.
 */
#include "missions/DailyRewardBasis.h"

#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "platform/NumberText.h"
#include "platform/TextPieces.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/Lookups.h"

namespace brivell {

void DailyRewardBasis::Write() {
    // Any id but 1 falls back to 0, which keeps the index inside the two-entry wordings.
    const int language = FindSettings(scene()).languageId == 1 ? 1 : 0;
    const float boost = FindPlayer(scene()).xpBoost;
    std::string text = boost != 0 ? withBoost[language] : atStreak[language];
    Put(text, "{streak}", NumberText(FindMissions(scene()).PaidStreak()));
    Put(text, "{boost}", NumberText(boost));
    label->text = text;
}

}  // namespace brivell
