#include "timers/TimeCountingSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "combat/Fight.h"
#include "missions/MissionSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/FadingNotices.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "shell/MapSizeSystem.h"

namespace brivell {

// The phone notification that tells of the end of one timed state, on its own channel.
struct TimerNotification {
    const char* channelId;
    const char* channelName;
    const char* channelDescription;
    int titleId;
    int bodyId;
};

namespace {

constexpr TimerNotification EnergyNotification{"energy_id", "Energy", "Notifications for energy",
                                               texts::EnergyRestoredTitle,
                                               texts::EnergyRestoredBody};
constexpr TimerNotification DeathNotification{"death_id", "Death", "Notifications for resurecting",
                                              texts::AliveAgainTitle, texts::AliveAgainBody};
constexpr TimerNotification TravelNotification{"travel_id", "Travel", "Notifications for traveling",
                                               texts::JourneyOverTitle, texts::JourneyOverBody};
constexpr int HighImportance = 4;
constexpr int PrivateOnLockScreen = 0;

constexpr int EnergyRestSeconds = 1800;
constexpr int RainyLand = 2;
constexpr int HoursPerDay = 24;
// A whole calendar day without a payout breaks the daily streak.
constexpr int64_t StreakLapseTicks = 2 * DateTime::TicksPerDay;

// Today at 00:00:00 without a zone: the day markers compare calendar days only.
DateTime StartOfDay(DateTime now) {
    return {now.Date().ticks, DateKind::Unspecified};
}

// Whole seconds toward zero, held to the 32-bit range: an end never set lies two thousand years
// back, far beyond it.
int32_t WholeSecondsLeft(DateTime now, DateTime end) {
    const double seconds = std::trunc((end - now).TotalSeconds());
    return static_cast<int32_t>(std::clamp(seconds, double{std::numeric_limits<int32_t>::min()},
                                           double{std::numeric_limits<int32_t>::max()}));
}

// At the calendar's last tick the clock can pass no end any more, so every state ends there.
bool HasEnded(DateTime now, DateTime end) {
    return now > end || now.ticks == DateTime::MaxTicks;
}

}  // namespace

void TimeCountingSystem::OnStart() {
    UpdateWorldInfo();
    MarkKnown(CurrentWorld);
    TranslationObject = &FindTexts(scene());
}

void TimeCountingSystem::OnFrame() {
    const DateTime now = Now();
    PlayerStats& player = Player();
    RefreshTimeLabels(now);
    ShowRainFilter();
    DrawDayMissionOnNewDay(now);
    LapseStreak(now);
    SettleJourney(now);
    SettleXpBoost(now, player);
    SettleEnergyRest(now, player);
    SettleResurrection(now, player);
}

void TimeCountingSystem::Travel(SceneObject* place, int TimeInSec) {
    FindPlayerObject(scene()).position = place->position;
    DP_podroz = Now();
    DK_podroz = DP_podroz.AddSeconds(TimeInSec);
    inTravel->SetActive(true);
    // The screen's first drawn frame already shows the whole journey, not an old reading.
    ShowTimeLeft(*timeLeft, Texts().GetText(texts::TimeLeft), DP_podroz, DK_podroz);
    isDone = false;
    // The land being left: the destination becomes current right after.
    MarkKnown(CurrentWorld);
    RequestSave(scene());
    platform().notifications.CancelAllScheduled();
    ScheduleStillRunning(&TravelNotification);
    Schedule(TravelNotification, DK_podroz);
}

void TimeCountingSystem::MoveToWorld(int WorldID) {
    CurrentWorld = WorldID;
    UpdateWorldInfo();
    RequestSave(scene());
}

void TimeCountingSystem::UpdateWorldInfo() {
    for (SceneObject* panel : TravelPanels) {
        if (panel != nullptr) panel->SetActive(false);
    }
    TravelPanels[CurrentWorld]->SetActive(true);
}

void TimeCountingSystem::Killed(int TimeInSec) {
    DP_dead = Now();
    DK_dead = DP_dead.AddSeconds(TimeInSec);
    DeadPanel->SetActive(true);
    ShowTimeLeft(*timeToRessurect, Texts().GetText(texts::TimeLeft), DP_dead, DK_dead);
    isAlive = false;
    RequestSave(scene());
    Schedule(DeathNotification, DK_dead);
}

void TimeCountingSystem::RestoreEnergy() {
    const PlayerStats& player = Player();
    if (!isEnergyRestDone && !player.IsEnergyFull()) return;
    EnergyRestGOInfo->SetActive(true);
    DP_energyRest = Now();
    DK_energyRest = DP_energyRest.AddSeconds(EnergyRestSeconds);
    // Cleared before the save, so that a game closed during the fight keeps the rest running.
    isEnergyRestDone = false;
    RequestSave(scene());
    platform().notifications.CancelAllScheduled();
    ScheduleStillRunning(&EnergyNotification);
    Schedule(EnergyNotification, DK_energyRest);
}

void TimeCountingSystem::AddXpBoost(int TimeInSec, float xpBoost) {
    const DateTime now = Now();
    const bool running = !isDoneXp && now < DK_xpBoost;
    // A boost that replaces a running one swaps its amount in the player's boost, so that the
    // subtraction at the end brings the boost back to what it was before either began.
    Player().xpBoost += running ? xpBoost - currentXpBoost : xpBoost;
    Xp_boost_info_obj->SetActive(true);
    DP_xpBoost = now;
    DK_xpBoost = now.AddSeconds(TimeInSec);
    currentXpBoost = xpBoost;
    isDoneXp = false;
    RequestSave(scene());
}

void TimeCountingSystem::MissionClimed() {
    lastMissionClimed = StartOfDay(Now());
}

void TimeCountingSystem::ResetAllNotifications(bool isEnergyToCancel) {
    platform().notifications.CancelAllScheduled();
    ScheduleStillRunning(isEnergyToCancel ? &EnergyNotification : nullptr);
}

// A rest that full energy ended early has its end still ahead, yet nothing left to tell.
void TimeCountingSystem::ScheduleStillRunning(const TimerNotification* leftOut) {
    const DateTime now = Now();
    const bool resting = !isEnergyRestDone && now < DK_energyRest;
    if (resting && leftOut != &EnergyNotification) Schedule(EnergyNotification, DK_energyRest);
    if (now < DK_dead && leftOut != &DeathNotification) Schedule(DeathNotification, DK_dead);
    if (now < DK_podroz && leftOut != &TravelNotification) Schedule(TravelNotification, DK_podroz);
}

void TimeCountingSystem::RefreshTimeLabels(DateTime now) {
    const std::string& prefix = Texts().GetText(texts::TimeLeft);
    ShowTimeLeft(*timeLeft, prefix, now, DK_podroz);
    ShowTimeLeft(*XP_boost_Text, prefix, now, DK_xpBoost);
    ShowTimeLeft(*timeToRessurect, prefix, now, DK_dead);
    ShowTimeLeft(*EnergyRestText, {}, now, DK_energyRest);
}

void TimeCountingSystem::ShowTimeLeft(TextLabel& label, const std::string& prefix, DateTime now,
                                      DateTime end) {
    const int64_t seconds = WholeSecondsLeft(now, end);
    const std::string clock = TimeSpan{seconds * DateTime::TicksPerSecond}.ClockText();
    const std::string_view shown = label.text;
    if (shown.size() == prefix.size() + clock.size() && shown.starts_with(prefix) &&
        shown.ends_with(clock)) {
        return;
    }
    label.text.assign(prefix).append(clock);
}

void TimeCountingSystem::ShowRainFilter() {
    rainFilter->SetActive(CurrentWorld == RainyLand);
}

void TimeCountingSystem::DrawDayMissionOnNewDay(DateTime now) {
    const auto hours = static_cast<int64_t>((now - lastMissionGenerated).TotalHours());
    if (hours < HoursPerDay) return;
    // A victory in the last moments of a day is counted during input, before this frame, and
    // the missions' payout comes after the timers in the frame: pay it here, before the draw
    // clears it, and for the day it was met on, where the streak's lapse counts it.
    MissionSystem& missions = Missions();
    const bool paidBefore = missions.isMissionClimed;
    missions.PayDailyIfDone();
    if (!paidBefore && missions.isMissionClimed) lastMissionClimed = lastMissionGenerated;
    lastMissionGenerated = StartOfDay(now);
    missions.StartDayMission();
}

void TimeCountingSystem::LapseStreak(DateTime now) {
    const bool everPaid = lastMissionClimed.ticks != 0;
    if (everPaid && StartOfDay(now).ticks - lastMissionClimed.ticks >= StreakLapseTicks) {
        Missions().Streak = 1;
    }
}

void TimeCountingSystem::SettleJourney(DateTime now) {
    if (!isDone && HasEnded(now, DK_podroz)) {
        inTravel->SetActive(false);
        isDone = true;
        MarkKnown(CurrentWorld);
        // A new game has never journeyed: its end was never set.
        if (DK_podroz.ticks != 0) FindNotices(scene()).TellArrival(CurrentWorld);
    }
    if (now < DK_podroz) inTravel->SetActive(true);
}

void TimeCountingSystem::SettleXpBoost(DateTime now, PlayerStats& player) {
    if (!isDoneXp) {
        if (HasEnded(now, DK_xpBoost)) {
            player.xpBoost -= currentXpBoost;
            isDoneXp = true;
            Xp_boost_info_obj->SetActive(false);
        }
        if (!isDoneXp) Xp_boost_info_obj->SetActive(true);
    }
    if (now < DK_xpBoost) Xp_boost_info_obj->SetActive(true);
}

void TimeCountingSystem::SettleEnergyRest(DateTime now, PlayerStats& player) {
    if (player.IsEnergyFull()) {
        EnergyRestGOInfo->SetActive(false);
        isEnergyRestDone = true;
        return;
    }
    if (isEnergyRestDone) return;
    if (HasEnded(now, DK_energyRest)) {
        // Energy given above the maximum during the rest stays.
        player.Energy = std::max(player.Energy, player.maxEnergy);
        isEnergyRestDone = true;
        EnergyRestGOInfo->SetActive(false);
    }
    if (!isEnergyRestDone) EnergyRestGOInfo->SetActive(true);
}

void TimeCountingSystem::SettleResurrection(DateTime now, PlayerStats& player) {
    if (!isAlive && HasEnded(now, DK_dead)) {
        isAlive = true;
        player.HP = player.maxHP;
        DeadPanel->SetActive(false);
        EndDefeatDisplay();
    }
    if (now < DK_dead) DeadPanel->SetActive(true);
}

// A lost fight leaves its display up through the wait. The display is still up only when the
// defeat happened in this run; after a restart it is closed already and `previousLoc` is unset,
// so nothing moves then.
void TimeCountingSystem::EndDefeatDisplay() {
    // The timers also run in scenes without a fight, where there is nothing to close.
    SceneObject* fightObject = scene().FindWithTag(tags::FightObject);
    Fight* fight = fightObject != nullptr ? fightObject->Get<Fight>() : nullptr;
    if (fight == nullptr || fight->isInFight || !fight->FightUi->activeSelf()) return;
    fight->FightUi->SetActive(false);
    FindPlayerObject(scene()).position = fight->previousLoc;
}

void TimeCountingSystem::MarkKnown(int land) {
    mapSystem->Get<MapSizeSystem>()->MarkLandKnown(land);
}

void TimeCountingSystem::Schedule(const TimerNotification& notification, DateTime fireTime) {
    Notifications& service = platform().notifications;
    service.RegisterChannel({notification.channelId, notification.channelName,
                             notification.channelDescription, HighImportance, PrivateOnLockScreen});
    const TranslationSystem& translations = Texts();
    service.Schedule({notification.channelId, translations.GetText(notification.titleId),
                      translations.GetText(notification.bodyId), "brivell_small_icon",
                      "brivell_large_icon", fireTime});
}

DateTime TimeCountingSystem::Now() const {
    return platform().clock.Now();
}

PlayerStats& TimeCountingSystem::Player() {
    if (player_ == nullptr) player_ = &FindPlayer(scene());
    return *player_;
}

MissionSystem& TimeCountingSystem::Missions() {
    if (missions_ == nullptr) missions_ = &FindMissions(scene());
    return *missions_;
}

// Taken at start; a notification scheduled before then (at the controller's creation) looks the
// texts up itself.
TranslationSystem& TimeCountingSystem::Texts() {
    if (TranslationObject == nullptr) TranslationObject = &FindTexts(scene());
    return *TranslationObject;
}

}  // namespace brivell
