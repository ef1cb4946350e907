#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace brivell {

class Button;
class PlayerStats;
class SceneObject;
class TextLabel;
class TimeCountingSystem;
class TranslationSystem;

// The mission progress counters, the personal mission chains and the daily mission.
//
// One personal mission is accepted at a time. Accepting sets every counter to 0 (the items
// already held are counted again), so a counter counts the deeds done since; the level and coin
// counters are rewritten with their absolute values every frame. Each frame the accepted
// mission's goal is tested, and once it holds its claim button is usable; claiming pays and
// moves its person's chain on by one.
class MissionSystem : public ComponentOf<MissionSystem> {
public:
    static constexpr int MissionExperience = 75;
    static constexpr int MissionCoins = 25;
    static constexpr int DailyExperiencePerStreak = 50;
    static constexpr int MaxStreak = 5;
    // What currentMissionId holds while no mission is accepted.
    static constexpr int AfterClaim = 9999;
    static constexpr int AfterCancel = 99999;
    // The mission whose ware the walking stick is.
    static constexpr int StickMission = 8;

    // Personal missions.
    std::vector<int> progress;  // the mission progress counters, at least 63
    bool isOnMission = false;
    bool isMissionDone = false;
    int currentMissionId = 0;                    // 1 to 93 while a mission is accepted
    std::vector<int> missionsProgress{1, 1};     // next mission number per person
    std::vector<SceneObject*> PersonalMissions;  // each person's panel
    std::vector<SceneObject*> MissionById;       // the offer of mission n at n - 1
    std::vector<SceneObject*> thanking;          // per person, once the chain is claimed
    std::vector<Button*> AcceptButtons;
    std::vector<Button*> claimReward;  // the claim button of mission n at n - 1
    Button* BossPlaceButton = nullptr;
    SceneObject* Brama = nullptr;  // the gate before the last land
    Button* stickBuyButton = nullptr;
    SceneObject* eqSys = nullptr;  // carries EqSystem
    TextLabel* progressText = nullptr;

    // Daily mission.
    std::vector<float> missionDayliProgress;  // at least 27
    std::vector<float> missionGoal;
    int TodaysMissionId = 0;
    bool isMissionClimed = false;
    int Streak = 1;  // 1 to 5
    SceneObject* DmissionDone = nullptr;
    SceneObject* MapScript = nullptr;  // carries MapSizeSystem

    // The progress view.
    SceneObject* progressPanel = nullptr;
    SceneObject* DMissionProgressPanel = nullptr;
    TextLabel* DProgressText = nullptr;
    TextLabel* rewardText = nullptr;

    void OnCreate() override;
    // The frame check: accept and claim buttons, the daily payout, the goal test, the gate.
    void OnFrame() override;

    void ShowMissionPanel(int person);
    void HideMissionsPanel();
    void StartMIssion(int MissionId);
    void FinishMission(int MissionId);
    void CancelMission();
    void StartDayMission();
    void ShowMissionProgress();

    // Every writer of a counter from outside goes through these, so a search for them finds
    // every deed the game counts. A deed raises its counter; the level and coin counters mirror
    // a value and are set; a daily counter grows by a victory's amount.
    void CountDeed(int counter, int by = 1);
    void SetCounter(int counter, int value);
    void CountDaily(int dailyCounter, float by = 1);

    // The experience a daily payout at the current streak gives.
    float DailyReward();
    // The streak that payout counts: Streak, kept within 1 to MaxStreak.
    int PaidStreak() const;
    // Pays today's mission once its goal is met; the frame check calls it, and the new day's
    // draw first, so that a goal met before midnight is not cleared unpaid.
    void PayDailyIfDone();
    // The accepted mission's line of the progress view: each goal term as "label: n/t".
    std::string PersonalLine() const;

private:
    void ResetCounters();
    void FollowAcceptState();
    void TestGoal();
    void FollowDoneState();
    void FollowGate();
    int DrawDailyGroup();
    PlayerStats& Player();
    TimeCountingSystem& Timers();

    const TranslationSystem* translationObject = nullptr;
    PlayerStats* player_ = nullptr;
    TimeCountingSystem* timers_ = nullptr;
};

}  // namespace brivell
