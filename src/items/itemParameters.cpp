/*
 * Applies an item's statistics to the player and prices the item from the same thirteen fields. A
 * call with sign -1 undoes one with sign 1, up to float rounding, so a new statistic needs just
 * one line here for both directions.
 */
#include "items/itemParameters.h"

#include "player/PlayerStats.h"

namespace brivell {

void itemParameters::AddStatistics(PlayerStats& player, int sign) const {
    const auto factor = static_cast<float>(sign);
    player.maxHP += factor * add_total_HP;
    player.HP += factor * add_HP;
    player.Energy += factor * add_energy;
    player.maxEnergy += factor * add_total_energy;
    player.AD += factor * add_ad;
    player.MD += factor * add_md;
    player.Armor += factor * add_armor;
    player.bariera += factor * add_barier;
    player.Speed += factor * add_speed;
    player.Dodge += factor * add_dodge;
    player.charyzma += sign * add_charyzma;
    player.escape += factor * add_escameChance;
    player.critChance += factor * CritChanse;
}

// Health values weigh 0.3, dodge, escape and critical chance 5, the rest 1: maximum health 20 and
// dodge 2 fetch 6 + 10 = 16 coins.
float itemParameters::SaleValue() const {
    // Summed left to right in single precision: the last cents of a price depend on it.
    float value = 0.3f * add_total_HP;
    value += 0.3f * add_HP;
    value += add_energy;
    value += add_total_energy;
    value += add_ad;
    value += add_md;
    value += add_armor;
    value += add_barier;
    value += add_speed;
    value += 5.0f * add_dodge;
    value += static_cast<float>(add_charyzma);
    value += 5.0f * add_escameChance;
    value += 5.0f * CritChanse;
    return value;
}

}  // namespace brivell
