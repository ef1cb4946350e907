#pragma once

#include <vector>

#include "platform/Component.h"

namespace brivell {

class SceneObject;

// The mission progress counters, the personal mission chains and the daily mission.
class MissionSystem : public ComponentOf<MissionSystem> {
public:
    // Personal missions.
    std::vector<int> progress;  // the mission progress counters, at least 63
    bool isOnMission = false;
    bool isMissionDone = false;
    int currentMissionId = 0;
    std::vector<int> missionsProgress{1, 1};  // next mission number per person
    SceneObject* eqSys = nullptr;
    SceneObject* MapScript = nullptr;

    // Daily mission.
    std::vector<float> missionDayliProgress;  // at least 27
    std::vector<float> missionGoal;
    int TodaysMissionId = 0;
    bool isMissionClimed = false;
    int Streak = 1;
    SceneObject* DmissionDone = nullptr;

    void ShowMissionPanel(int person);
    void HideMissionsPanel();
    void ShowMissionProgress();
    void StartMIssion(int missionId);
    void FinishMission(int missionId);
    void StartDayMission();
};

}  // namespace brivell
