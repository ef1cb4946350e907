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
        SpriteRenderer& look = *mark->Get<SpriteRenderer>();
        const std::string& wanted = waiting == Waiting::Reward ? rewardMark : offerMark;
        if (look.sprite != wanted) look.sprite = wanted;
        look.color = waiting == Waiting::OfferLater ? laterTint : Color{};
    }
    if (!missions_->isOnMission) return;
    for (NPC_spawner* place : missionPlaces) {
        SceneObject& spawner = place->object();
        if (!spawner.activeSelf() && place->spawnIfMIssionId == missions_->currentMissionId) {
            spawner.SetActive(true);
        }
    }
}

// Every person with missions left has an offer, one to accept while no mission is; the person of
// the accepted mission has nothing new until it is done, and then its reward.
MissionWorld::Waiting MissionWorld::WaitingAt(int person) const {
    const MissionSystem& m = *missions_;
    if (m.isOnMission && PersonOf(m.currentMissionId) == person)
        return m.isMissionDone ? Waiting::Reward : Waiting::Nothing;
    if (m.missionsProgress[person] >= kChainLimits[person]) return Waiting::Nothing;
    return m.isOnMission ? Waiting::OfferLater : Waiting::Offer;
}

}  // namespace brivell
