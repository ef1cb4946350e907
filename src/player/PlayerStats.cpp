#include "player/PlayerStats.h"

#include <cmath>
#include <limits>

#include "missions/MissionSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Button.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {

namespace {

constexpr float CritChanceCap = 40;
// Before the first upgrade only the first five skills can be bought with points.
constexpr size_t SkillsOpenAtFirst = 5;
constexpr int ShortResurrectionSeconds = 5400;
constexpr int ResurrectionSeconds = 10800;

void Round(float& value) {
    value = RoundTwoDecimals(value);
}

// The level has no cap; at the end of the int range, which only an edited record reaches, it
// stands.
void CountUp(int& value) {
    if (value < std::numeric_limits<int>::max()) ++value;
}

// The coins counter holds the whole coins; coins past the int range, which only an edited record
// holds, stand at its ends rather than wrap.
int WholeCoins(float coins) {
    constexpr float kIntEnd = 2147483648.0f;  // 2^31, exact in a float
    if (std::isnan(coins)) return 0;
    if (coins >= kIntEnd) return std::numeric_limits<int>::max();
    if (coins < -kIntEnd) return std::numeric_limits<int>::min();
    return static_cast<int>(coins);
}

}  // namespace

void PlayerStats::OnStart() {
    missions_ = &FindMissions(scene());
    timers_ = &FindTimers(scene());
    texts_ = &FindTexts(scene());
}

// The bars and numbers show the values as the frame found them; what this frame changes shows
// on the next one. The detail labels come after the caps and before the fighting statistics
// are rounded.
void PlayerStats::OnFrame() {
    if (FirstSkill != 0) upgradeProgress[FirstSkill - 1]->fillAmount = 1;
    missions_->SetCounter(counters::Coins, WholeCoins(coins));
    ShowStatistics();
    LevelUp();
    KeepEnergyFull(*timers_);
    UpdateUpgradeButtons();
    if (critChance >= CritChanceCap) critChance = CritChanceCap;
    if (HP >= maxHP) HP = maxHP;
    for (float* value : {&HP, &Energy, &coins, &currentXP, &maxXP}) {
        Round(*value);
    }
    missions_->SetCounter(counters::Level, Level);
    ShowDetails();
    for (float* value : {&AD, &MD, &Armor, &bariera, &Speed, &Dodge, &escape, &critChance}) {
        Round(*value);
    }
    ShowSkillLevels(texts_->GetText(texts::LevelShort));
}

void PlayerStats::Dead(bool isTimeShorter) {
    Play(DeathSound);
    FindTimers(scene()).Killed(isTimeShorter ? ShortResurrectionSeconds : ResurrectionSeconds);
}

// Rounding a tiny negative gives -0 (an exact kill leaves health so), which reads "-0".
std::string PlayerStats::Shown(float value) const {
    return NumberText(value == 0 ? 0.0f : value);
}

bool PlayerStats::IsEnergyFull() const {
    return Energy >= RoundTwoDecimals(maxEnergy);
}

float PlayerStats::BoostedExperience(float experience) const {
    return RoundTwoDecimals(experience * (1 + xpBoost / 100));
}

void PlayerStats::ShowStatistics() {
    playerLevelMini->text = NumberText(Level);
    coins_text->text = Shown(coins);
    level_t->text = NumberText(Level);
    lp_t->text = NumberText(LevelPoints);
    ShowRatio(*HpPoints, HP, maxHP);
    ShowRatio(*miniHpPoints, HP, maxHP);
    const float shownMaxEnergy = RoundTwoDecimals(maxEnergy);
    ShowRatio(*energyPoints, Energy, shownMaxEnergy);
    ShowRatio(*miniEnergyPoints, Energy, shownMaxEnergy);
    energybar->fillAmount = Energy / maxEnergy;
    miniEnergybar->fillAmount = Energy / maxEnergy;
    miniEXPbar->fillAmount = currentXP / maxXP;
    expBar->fillAmount = currentXP / maxXP;
    HPbar->fillAmount = HP / maxHP;
    miniHPbar->fillAmount = HP / maxHP;
    std::string& xp = expPoints->text;
    xp = "<color=white>";
    xp += Shown(currentXP);
    xp += "</color>/";
    xp += Shown(maxXP);
    miniExpPoints->text = xp;
}

void PlayerStats::ShowRatio(TextLabel& label, float value, float maximum) const {
    label.text = Shown(value);
    label.text += '/';
    label.text += Shown(maximum);
}

// At most one level per frame; a surplus that still reaches the next level waits a frame.
void PlayerStats::LevelUp() {
    if (currentXP < maxXP) return;
    Play(LevelUpSound);
    const float needed = maxXP;
    CountUp(Level);
    CountUp(LevelPoints);
    maxXP = needed * 1.2f;
    currentXP -= needed;
    Energy += 50;
    HP = maxHP;
    for (SceneObject* shown : LevelUpObjects)
        shown->SetActive(true);
}

// Clamps energy once each time it climbs to the maximum from below; energy given above the
// maximum afterwards (a level-up, an item) stays until it is spent.
void PlayerStats::KeepEnergyFull(TimeCountingSystem& timers) {
    const bool full = IsEnergyFull();
    if (full && !isEnergyReseted) {
        Energy = maxEnergy;
        timers.ResetAllNotifications(true);
        isEnergyReseted = true;
    } else if (!full) {
        isEnergyReseted = false;
    }
}

void PlayerStats::UpdateUpgradeButtons() {
    const size_t governed = FirstSkill != 0 ? UpgradeBtns.size() : SkillsOpenAtFirst;
    for (size_t i = 0; i < governed; ++i) {
        UpgradeBtns[i]->interactable = LevelPoints >= RequirePoints[i];
    }
    for (size_t i = 0; i < UpgradeBtns.size(); ++i) {
        if (CurrentLevel[i] >= maxLevel[i]) UpgradeBtns[i]->interactable = false;
        if (i >= SkillsOpenAtFirst) {
            upgradeProgress[i]->fillAmount =
                static_cast<float>(CurrentLevel[i]) / static_cast<float>(maxLevel[i]);
        }
    }
}

void PlayerStats::ShowDetails() {
    playerStatsDetail[0]->text = Shown(AD);
    playerStatsDetail[1]->text = Shown(MD);
    playerStatsDetail[2]->text = Shown(Armor);
    playerStatsDetail[3]->text = Shown(bariera);
    playerStatsDetail[4]->text = Shown(Speed);
    ShowPercent(*playerStatsDetail[5], Dodge);
    playerStatsDetail[6]->text = NumberText(charyzma);
    ShowPercent(*playerStatsDetail[7], escape);
    ShowPercent(*playerStatsDetail[8], critChance);
}

void PlayerStats::ShowPercent(TextLabel& label, float value) const {
    label.text = Shown(value);
    label.text += '%';
}

void PlayerStats::ShowSkillLevels(const std::string& caption) {
    for (size_t i = 0; i < CurrentLevel.size(); ++i) {
        std::string& text = upgradeLevel[i]->text;
        text = caption;
        text += NumberText(CurrentLevel[i]);
    }
}

void PlayerStats::Play(const std::string& clip) {
    SFXsource->clip = clip;
    SFXsource->Play();
}

}  // namespace brivell
