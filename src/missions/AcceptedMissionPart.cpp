/*
 * Shows one set of objects or its counterpart by the mission system's isOnMission, calling
 * SetActive only on a change.
 */
#include "missions/AcceptedMissionPart.h"

#include "missions/MissionSystem.h"
#include "platform/SceneObject.h"
#include "shell/Lookups.h"

namespace brivell {

void AcceptedMissionPart::Follow() {
    if (missions_ == nullptr) missions_ = &FindMissions(scene());
    const bool accepted = missions_->isOnMission;
    for (SceneObject* part : whileAccepted) {
        if (part->activeSelf() != accepted) part->SetActive(accepted);
    }
    // Equal states are the mismatch here, as none shows the opposite.
    if (none->activeSelf() == accepted) none->SetActive(!accepted);
}

}  // namespace brivell
