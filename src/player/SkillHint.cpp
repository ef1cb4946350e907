#include "player/SkillHint.h"

#include <algorithm>

#include "persistence/SettingsSystem.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/Lookups.h"

namespace brivell {

void SkillHint::OnFrame() {
    if (settings_ == nullptr) settings_ = &FindSettings(scene());
    const int reason = Now();
    const int language = settings_->languageId == 1 ? 1 : 0;
    if (reason == shownReason_ && language == shownLanguage_) return;
    shownReason_ = reason;
    shownLanguage_ = language;
    label->text = wordings[reason][language];
}

// Too few points for the cheapest skill first: that holds every button off, whichever skill
// might be chosen.
SkillHint::Reason SkillHint::Now() const {
    const std::vector<int>& costs = player->RequirePoints;
    const int cheapest = costs.empty() ? 0 : *std::min_element(costs.begin(), costs.end());
    if (player->LevelPoints < cheapest) return NoPoints;
    return player->FirstSkill == 0 ? ChooseFirst : Raise;
}

}  // namespace brivell
