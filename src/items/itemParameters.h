#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace brivell {

class PlayerStats;

// One item of the catalogue, carried by an item prototype next to the image of its icon.
// Everything is set per item in the scene; the code only reads it.
class itemParameters : public ComponentOf<itemParameters> {
public:
    int ProgressId = 0;  // the mission progress counter raised when gained or counted
    bool isGivingProgress = false;
    int Id = 0;
    std::vector<std::string> Name;  // per language: 0 Polish, 1 English
    bool isEquickable = false;      // equipment worn at eqPlace; otherwise used up when used
    int eqPlace = 0;
    bool isLimited = false;  // its limited buttons are disabled while a fight runs
    float add_total_HP = 0;
    float add_HP = 0;
    float add_energy = 0;
    float add_total_energy = 0;
    float add_ad = 0;
    float add_md = 0;
    float add_armor = 0;
    float add_barier = 0;
    float add_speed = 0;
    float add_dodge = 0;
    int add_charyzma = 0;
    float add_escameChance = 0;
    float xpBoostPercent = 0;
    int xpBoostTimeInSec = 0;  // 0: the boost is permanent
    float CritChanse = 0;
    bool isCommented = false;
    std::vector<std::string> commentStr;  // per language, like Name
    int runeId = 0;
    int RareId = 0;  // 0 common, 1 fine, 2 rare, 3 epic, 4 legendary, 5 ultimate, 6 mythic

    // Adds (sign 1) or takes off (sign -1) the thirteen statistics that the item gives the
    // player; the rune and the experience boost are not among them.
    void AddStatistics(PlayerStats& player, int sign) const;
    // The coins that throwing the item away pays; negative statistics lower it.
    float SaleValue() const;
};

}  // namespace brivell
