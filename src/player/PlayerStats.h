#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace brivell {

class Button;
class Image;
class MissionSystem;
class SceneObject;
class SoundSource;
class TextLabel;
class TimeCountingSystem;
class TranslationSystem;

// Every number that describes the player. Other components read and change the fields directly;
// the frame upkeep then clamps, rounds and shows the result.
class PlayerStats : public ComponentOf<PlayerStats> {
public:
    float HP = 0;
    float maxHP = 0;
    float Energy = 0;
    float maxEnergy = 0;
    float AD = 0;
    float MD = 0;
    float Armor = 0;
    float MagicBarier = 0;  // kept in the save record; fights take bariera
    float Speed = 0;
    float Dodge = 0;
    int charyzma = 0;
    float escape = 0;
    float maxXP = 0;
    float currentXP = 0;
    float siła = 0;
    float intelekt = 0;
    float wytrzymalosc = 0;
    float bariera = 0;
    float kondycja = 0;
    float spryt = 0;
    float zwinnosc = 0;
    float charyzmaUpgrade = 0;
    float predkosc = 0;
    float critChance = 0;
    float xpBoost = 0;
    int activeRune = 0;

    Image* HPbar = nullptr;
    TextLabel* HpPoints = nullptr;
    Image* miniHPbar = nullptr;
    TextLabel* miniHpPoints = nullptr;
    Image* energybar = nullptr;
    TextLabel* energyPoints = nullptr;
    Image* miniEnergybar = nullptr;
    TextLabel* miniEnergyPoints = nullptr;
    Image* miniEXPbar = nullptr;
    TextLabel* miniExpPoints = nullptr;  // the HUD's experience bar carries its number too
    Image* expBar = nullptr;
    TextLabel* expPoints = nullptr;
    TextLabel* level_t = nullptr;
    TextLabel* lp_t = nullptr;
    TextLabel* coins_text = nullptr;
    TextLabel* playerLevelMini = nullptr;

    int Level = 0;
    int LevelPoints = 0;
    int FirstSkill = 0;  // 0 until the first upgrade, then that upgrade's id + 1

    std::vector<Image*> upgradeProgress;

    float coins = 0;
    int MainSkill = 0;

    std::vector<Button*> UpgradeBtns;

    std::vector<int> MaxLevel;
    std::vector<int> CurrentLevel;
    std::vector<int> maxLevel;
    std::vector<int> RequirePoints;

    std::vector<SceneObject*> LevelUpObjects;
    std::vector<TextLabel*> upgradeLevel;
    SceneObject* eq = nullptr;  // carries the inventory
    std::vector<TextLabel*> playerStatsDetail;
    std::string DeathSound;
    std::string LevelUpSound;
    SoundSource* SFXsource = nullptr;

    bool isEnergyReseted = true;

    void OnStart() override;
    void OnFrame() override;

    // The player lost a fight: the resurrection wait begins.
    void Dead(bool isTimeShorter);
    // Buys one level of a skill.
    void Upgrade(int UpgradeId);
    // Energy has reached the maximum as the labels show it, in two decimals: an upgrade can
    // leave more decimals on the maximum than rounded energy can ever match.
    bool IsEnergyFull() const;
    // Experience as the player gains it: raised by the boosts in effect and rounded to two
    // decimals, as rewards are. Victories, missions and the daily payout all pay through this.
    float BoostedExperience(float experience) const;

private:
    std::string Shown(float value) const;
    void ShowStatistics();
    void ShowRatio(TextLabel& label, float value, float maximum) const;
    void LevelUp();
    void KeepEnergyFull(TimeCountingSystem& timers);
    void UpdateUpgradeButtons();
    void ShowDetails();
    void ShowPercent(TextLabel& label, float value) const;
    void ShowSkillLevels(const std::string& caption);
    void Play(const std::string& clip);

    // Found once; the frame tick reads them every frame.
    MissionSystem* missions_ = nullptr;
    TimeCountingSystem* timers_ = nullptr;
    TranslationSystem* texts_ = nullptr;
};

}  // namespace brivell
