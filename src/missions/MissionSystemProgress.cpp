#include <algorithm>

#include "missions/MissionGoals.h"
#include "missions/MissionSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"

namespace brivell {

// The lines are written once, as the view opens; they stay as they were while it is open.
void MissionSystem::ShowMissionProgress() {
    DMissionProgressPanel->SetActive(true);
    progressPanel->SetActive(true);
    progress[counters::KindsDone] += KindsDone(progress);
    if (IsMissionNumber(currentMissionId)) progressText->text = PersonalLine();
    progress[counters::KindsDone] = 0;

    const int id = TodaysMissionId;
    const float goal = missionGoal[id];
    DProgressText->text = translationObject->GetDaMissionText(id) + ": " +
                          NumberText(std::min(missionDayliProgress[id], goal)) + "/" +
                          NumberText(goal);
    rewardText->text =
        translationObject->GetText(texts::DailyReward) + NumberText(DailyReward()) + "XP";
}

// A finished term reads t/t however far its counter has gone.
std::string MissionSystem::PersonalLine() const {
    const MissionGoal& goal = GoalOf(currentMissionId);
    if (goal.IsDoneAtOnce()) return translationObject->GetText(texts::MissionComplete);
    std::string line;
    for (const GoalTerm& term : goal.Terms()) {
        if (!line.empty()) line += '\n';
        line += translationObject->GetMissionText(term.counter) + ": " +
                NumberText(std::min(progress[term.counter], term.threshold)) + "/" +
                NumberText(term.threshold);
    }
    if (goal.breakAfterLast) line += '\n';
    return line;
}

}  // namespace brivell
