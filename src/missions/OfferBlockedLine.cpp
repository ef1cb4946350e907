/*
 * Switches the line each frame by which mission is accepted.
 */
#include "missions/OfferBlockedLine.h"

#include "missions/MissionSystem.h"
#include "platform/SceneObject.h"
#include "shell/Lookups.h"

namespace brivell {

void OfferBlockedLine::OnFrame() {
    if (missions_ == nullptr) missions_ = &FindMissions(scene());
    // Without isOnMission, the idle id 9999 would show the line.
    line->SetActive(missions_->isOnMission && missions_->currentMissionId != mission);
}

}  // namespace brivell
