#include <algorithm>
#include <array>

#include "missions/MissionGoals.h"
#include "missions/MissionSystem.h"
#include "platform/Scene.h"
#include "player/PlayerStats.h"
#include "shell/Lookups.h"
#include "shell/MapSizeSystem.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

// Group 0 is offered every day; group k, the dailies of land k - 1, once that land is known.
constexpr int kDailyGroups = 1 + static_cast<int>(kLandDailies.size());
constexpr int kGroupDraws = 100;

}  // namespace

void MissionSystem::StartDayMission() {
    const int group = DrawDailyGroup();
    Random& random = platform().random;
    if (group == 0) {
        TodaysMissionId = kAnyDayDailies[random.Range(0, static_cast<int>(kAnyDayDailies.size()))];
    } else {
        const auto& ids = kLandDailies[group - 1];
        TodaysMissionId = ids[random.Range(0, static_cast<int>(ids.size()))];
    }
    std::fill(missionDayliProgress.begin(), missionDayliProgress.end(), 0.0f);
    isMissionClimed = false;
    RequestSave(scene());
}

void MissionSystem::CountDaily(int dailyCounter, float by) {
    missionDayliProgress[dailyCounter] += by;
}

// Draws until a group that is offered comes up. Should every draw fall on a land not known yet,
// the day brings a mission of group 0: a land the player cannot reach has no creatures to fight.
int MissionSystem::DrawDailyGroup() {
    const std::vector<int>& known = MapScript->Get<MapSizeSystem>()->knownPlaces;
    std::array<bool, kDailyGroups> offered{};
    offered[0] = true;
    // The map's last entry, the lord's realm, has no dailies of its own.
    for (size_t land = 0; land + 1 < known.size() && land + 1 < offered.size(); ++land)
        offered[land + 1] = known[land] == 1;
    Random& random = platform().random;
    for (int draw = 0; draw < kGroupDraws; ++draw) {
        const int group = random.Range(0, kDailyGroups);
        if (offered[group]) return group;
    }
    return 0;
}

// Paid once per draw, without a button; the streak counts the payout after paying it.
void MissionSystem::PayDailyIfDone() {
    const int id = TodaysMissionId;
    if (isMissionClimed || missionDayliProgress[id] < missionGoal[id]) return;
    if (DmissionDone != nullptr) DmissionDone->SetActive(true);
    isMissionClimed = true;
    Timers().MissionClimed();
    Player().currentXP += DailyReward();
    Streak = std::min(PaidStreak() + 1, MaxStreak);
}

float MissionSystem::DailyReward() {
    return Player().BoostedExperience(static_cast<float>(PaidStreak() * DailyExperiencePerStreak));
}

// The game keeps the streak within 1 to 5; one read from an imported record may lie outside,
// and a streak below 1 would take experience away.
int MissionSystem::PaidStreak() const {
    return std::clamp(Streak, 1, MaxStreak);
}

TimeCountingSystem& MissionSystem::Timers() {
    if (timers_ == nullptr) timers_ = &FindTimers(scene());
    return *timers_;
}

}  // namespace brivell
