#pragma once

#include <vector>

#include "platform/Component.h"

namespace brivell {

class MissionSystem;
class SceneObject;
class TextLabel;
class TranslationSystem;

// A creature of the world: the ranges its fighting statistics are rolled from, once, when it
// first becomes active, and the reward it pays the one time it is defeated.
class enymieStats : public ComponentOf<enymieStats> {
public:
    int enyId = 0;  // creature kind
    float AD = 0;
    float MD = 0;
    float Armor = 0;
    float MagicBarier = 0;
    float DodgeChance = 0;
    float HP = 0;
    float CritChance = 0;
    float AdMin = 0, AdMax = 0;
    float MdMin = 0, MdMax = 0;
    float ArmorMin = 0, ArmorMax = 0;
    float MagicBarierMin = 0, MagicBarierMax = 0;
    float DodgeChanceMin = 0, DodgeChanceMax = 0;
    float HpMin = 0, HpMax = 0;
    float minCritChance = 0, maxCritChance = 0;
    float xpRewardMax = 0, xpRewardMin = 0;
    float coinRewardMax = 0, coinRewardMin = 0;
    std::vector<SceneObject*> itemsDrop;     // item prototypes, in roll order
    std::vector<float> itemDromRate;         // percent, per entry of itemsDrop
    std::vector<SceneObject*> droppedItems;  // filled by Reward; at least as long as itemsDrop
    bool isGivingProgress = false;
    int progressId = 0;       // mission progress counter of a victory
    int dailyProgressId = 0;  // daily counter of a victory over this kind
    int FightPlaceId = 0;
    std::vector<SceneObject*> toShowAfterBoss;

    void OnStart() override;

    // Pays the victory over this creature and removes it from the world.
    void Reward();

private:
    void RollStatistics();
    void CountVictory(MissionSystem& missions) const;
    void RollDrops();
    // Lists and hands out what dropped; returns the number of the next line of the list.
    int HandOutDrops(TextLabel& list, const TranslationSystem& translations);
};

}  // namespace brivell
