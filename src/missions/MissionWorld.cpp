#include "missions/MissionWorld.h"

#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"
#include "missions/MissionSystem.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "shell/Lookups.h"
#include "world/NPC_spawner.h"

namespace brivell {

void MissionWorld::OnFrame() {
    if (missions_ == nullptr) missions_ = &FindMissions(scene());
    for (size_t person = 0; person < marks.size(); ++person) {
        SceneObject* mark = marks[person];
        if (mark == nullptr) continue;
        const Waiting waiting = WaitingAt(static_cast<int>(person));
        const bool shown = waiting != Waiting::Nothing;
        if (mark->activeSelf() != shown) mark->SetActive(shown);
        if (!shown) continue;
        std::string& look = mark->Get<SpriteRenderer>()->sprite;
        const std::string& wanted = waiting == Waiting::Reward ? rewardMark : offerMark;
        if (look != wanted) look = wanted;
    }
    if (!missions_->isOnMission) return;
    for (NPC_spawner* place : missionPlaces) {
        SceneObject& spawner = place->object();
        if (!spawner.activeSelf() && place->spawnIfMIssionId == missions_->currentMissionId) {
            spawner.SetActive(true);
        }
    }
}

// An offer waits while no mission is accepted; a reward waits at the person whose mission is
// done.
MissionWorld::Waiting MissionWorld::WaitingAt(int person) const {
    const MissionSystem& m = *missions_;
    if (!m.isOnMission)
        return m.missionsProgress[person] < kChainLimits[person] ? Waiting::Offer
                                                                 : Waiting::Nothing;
    return m.isMissionDone && PersonOf(m.currentMissionId) == person ? Waiting::Reward
                                                                     : Waiting::Nothing;
}

}  // namespace brivell
