#include "missions/MissionSystem.h"

namespace brivell {

// The mission chains, the daily draw and the progress panel come with the missions work; until
// then these operations change nothing.
void MissionSystem::ShowMissionPanel(int) {}
void MissionSystem::HideMissionsPanel() {}
void MissionSystem::ShowMissionProgress() {}
void MissionSystem::StartMIssion(int) {}
void MissionSystem::FinishMission(int) {}
void MissionSystem::StartDayMission() {}

}  // namespace brivell
