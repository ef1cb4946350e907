#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DateTime.h"

namespace brivell {

class MissionSystem;
class PlayerStats;
class SceneObject;
class TextLabel;
class TranslationSystem;
struct TimerNotification;

// The four states that last a span of wall-clock time (journey, experience boost, resurrection
// wait, energy rest), the current land and the day markers of the daily mission. Each state is a
// start and an end date-time and a flag saying its end has been dealt with; the frame tick
// compares the ends with the clock, so a state that ended while the game was closed ends on the
// first frame. On the controller object.
class TimeCountingSystem : public ComponentOf<TimeCountingSystem> {
public:
    DateTime DP_podroz;
    DateTime DK_podroz;
    SceneObject* dest = nullptr;
    SceneObject* inTravel = nullptr;
    TextLabel* timeLeft = nullptr;
    bool isDone = false;
    DateTime DP_xpBoost;
    DateTime DK_xpBoost;
    SceneObject* Xp_boost_info_obj = nullptr;
    TextLabel* XP_boost_Text = nullptr;
    float currentXpBoost = 0;
    bool isDoneXp = false;
    int CurrentWorld = 0;
    std::vector<SceneObject*> TravelPanels;  // one per land
    DateTime DP_dead;
    DateTime DK_dead;
    SceneObject* DeadPanel = nullptr;
    TextLabel* timeToRessurect = nullptr;
    bool isAlive = false;
    DateTime DP_energyRest;
    DateTime DK_energyRest;
    SceneObject* EnergyRestGOInfo = nullptr;
    TextLabel* EnergyRestText = nullptr;
    bool isEnergyRestDone = false;
    DateTime lastMissionClimed;     // 00:00:00 of the day of the last daily payout, unspecified
    DateTime lastMissionGenerated;  // 00:00:00 of the day of the last daily draw, unspecified
    SceneObject* rainFilter = nullptr;
    SceneObject* mapSystem = nullptr;  // carries MapSizeSystem

private:
    TranslationSystem* TranslationObject = nullptr;

public:
    void OnStart() override;
    void OnFrame() override;

    // Begins a journey to the position of `place`.
    void Travel(SceneObject* place, int TimeInSec);
    void MoveToWorld(int WorldID);
    // Shows the current land's travel panel only.
    void UpdateWorldInfo();
    void Killed(int TimeInSec);
    // Begins an energy rest unless one runs.
    void RestoreEnergy();
    // Begins a timed boost of `xpBoost` percent beside the lasting ones, taking the place of a
    // boost that still runs.
    void AddXpBoost(int TimeInSec, float xpBoost);
    void MissionClimed();

    // Cancels every scheduled notification and schedules again those whose state still runs;
    // with isEnergyToCancel the energy rest's is left out.
    void ResetAllNotifications(bool isEnergyToCancel);

private:
    void RefreshTimeLabels(DateTime now);
    static void ShowTimeLeft(TextLabel& label, const std::string& prefix, DateTime now,
                             DateTime end);
    void ShowRainFilter();
    void DrawDayMissionOnNewDay(DateTime now);
    void LapseStreak(DateTime now);
    void SettleJourney(DateTime now);
    void SettleXpBoost(DateTime now, PlayerStats& player);
    void SettleEnergyRest(DateTime now, PlayerStats& player);
    void SettleResurrection(DateTime now, PlayerStats& player);
    void EndDefeatDisplay();
    void MarkKnown(int land);
    // Schedules again the notifications of the states still running, but `leftOut`.
    void ScheduleStillRunning(const TimerNotification* leftOut);
    void Schedule(const TimerNotification& notification, DateTime fireTime);
    DateTime Now() const;
    PlayerStats& Player();
    MissionSystem& Missions();
    TranslationSystem& Texts();

    // Found once; the frame tick reads them every frame.
    PlayerStats* player_ = nullptr;
    MissionSystem* missions_ = nullptr;
};

}  // namespace brivell
