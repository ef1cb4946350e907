#include "missions/MissionSystem.h"

#include <algorithm>

#include "items/EqSystem.h"
#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"
#include "missions/OfferReward.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Button.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

void SetInteractable(Button* button, bool interactable) {
    if (button != nullptr) button->interactable = interactable;
}

void ClearText(TextLabel* label) {
    if (label != nullptr && !label->text.empty()) label->text.clear();
}

}  // namespace

void MissionSystem::OnCreate() {
    translationObject = FindController(scene()).Get<TranslationSystem>();
}

void MissionSystem::ShowMissionPanel(int person) {
    const int next = missionsProgress[person];
    PersonalMissions[person]->SetActive(true);
    if (next < kChainLimits[person]) {
        SceneObject& offer = *MissionById[next - 1];
        offer.SetActive(true);
        if (auto* reward = offer.Get<OfferReward>()) {
            reward->Show(FindSettings(scene()).languageId,
                         Player().BoostedExperience(MissionExperience), MissionCoins);
        }
    } else {
        thanking[person]->SetActive(true);
    }
}

void MissionSystem::HideMissionsPanel() {
    for (SceneObject* panel : PersonalMissions)
        panel->SetActive(false);
}

void MissionSystem::StartMIssion(int MissionId) {
    if (isOnMission) return;
    ResetCounters();
    currentMissionId = MissionId;
    eqSys->Get<EqSystem>()->MissionChecker();
    isOnMission = true;
    RequestSave(scene());
}

void MissionSystem::FinishMission(int MissionId) {
    const int person = PersonOf(MissionId);
    if (person >= 0) ++missionsProgress[person];
    isOnMission = false;
    isMissionDone = false;
    ResetCounters();
    currentMissionId = AfterClaim;
    ClearText(progressText);
    PlayerStats& player = Player();
    player.currentXP += player.BoostedExperience(MissionExperience);
    player.coins += MissionCoins;
    RequestSave(scene());
}

void MissionSystem::CountDeed(int counter, int by) {
    progress[counter] += by;
}

void MissionSystem::SetCounter(int counter, int value) {
    progress[counter] = value;
}

void MissionSystem::CancelMission() {
    isOnMission = false;
    isMissionDone = false;
    ResetCounters();
    currentMissionId = AfterCancel;
    ClearText(progressText);
    RequestSave(scene());
}

// Steps in this order: the daily payout comes before the level is rewritten, and the all-kinds
// count lives only between its count and the reset, so no save ever holds it.
void MissionSystem::OnFrame() {
    FollowAcceptState();
    PayDailyIfDone();
    SetCounter(counters::Level, Player().Level);
    if (currentMissionId == kAllKindsMission) {
        progress[counters::KindsDone] += KindsDone(progress);
    }
    TestGoal();
    progress[counters::KindsDone] = 0;
    FollowDoneState();
    FollowGate();
    SetInteractable(stickBuyButton, currentMissionId == StickMission);
}

void MissionSystem::ResetCounters() {
    std::fill(progress.begin(), progress.end(), 0);
}

void MissionSystem::FollowAcceptState() {
    for (Button* accept : AcceptButtons)
        accept->interactable = !isOnMission;
    if (!isOnMission) ClearText(progressText);
}

void MissionSystem::TestGoal() {
    if (IsMissionNumber(currentMissionId) && GoalOf(currentMissionId).IsMet(progress)) {
        isMissionDone = true;
    }
}

// A done mission's claim button is the only one made usable; the others keep their state. A
// loaded record that says "done" with no mission number enables nothing.
void MissionSystem::FollowDoneState() {
    if (isMissionDone) {
        if (IsMissionNumber(currentMissionId)) {
            claimReward[currentMissionId - 1]->interactable = true;
        }
        return;
    }
    for (Button* claim : claimReward)
        claim->interactable = false;
}

// The gate opens for good once the last mission is claimed; the way behind it stays usable
// until the lord has fallen. A world without the last land has neither.
void MissionSystem::FollowGate() {
    const int entry = missionsProgress[kBossPerson];
    const bool open = entry == kChainLimits[kBossPerson] || entry == kAfterBossMission;
    if (Brama != nullptr && Brama->activeSelf() == open) Brama->SetActive(!open);
    SetInteractable(BossPlaceButton, entry == kChainLimits[kBossPerson]);
}

PlayerStats& MissionSystem::Player() {
    if (player_ == nullptr) player_ = &FindPlayer(scene());
    return *player_;
}

}  // namespace brivell
