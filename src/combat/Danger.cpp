#include "combat/Danger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/enymieStats.h"
#include "player/PlayerStats.h"

namespace brivell {
namespace {

struct Side {
    float health, attack, magic, armor, barrier, dodge, crit;
};

// Blows the attacker needs, on average, to bring the defender down; infinite when none hurts.
float BlowsToFell(const Side& attacker, const Side& defender) {
    const float landed = std::max(0.0f, attacker.magic - defender.barrier) +
                         std::max(0.0f, attacker.attack - defender.armor);
    const float share = (1 - std::clamp(defender.dodge, 0.0f, 100.0f) / 100) *
                        (1 + std::clamp(attacker.crit, 0.0f, 100.0f) / 100);
    const float perBlow = landed * share;
    if (perBlow <= 0) return std::numeric_limits<float>::infinity();
    return std::ceil(std::max(defender.health, 0.0f) / perBlow);
}

}  // namespace

Danger DangerOf(const enymieStats& creature, const PlayerStats& player) {
    const Side eny{creature.HP,          creature.AD,          creature.MD,        creature.Armor,
                   creature.MagicBarier, creature.DodgeChance, creature.CritChance};
    const Side wyn{player.HP,      player.AD,    player.MD,        player.Armor,
                   player.bariera, player.Dodge, player.critChance};
    const float playerNeeds = BlowsToFell(wyn, eny);
    const float creatureNeeds = BlowsToFell(eny, wyn);
    // A creature that no blow of the player's hurts cannot be beaten at all.
    if (std::isinf(playerNeeds) || creatureNeeds < playerNeeds) return Danger::Deadly;
    if (creatureNeeds >= 3 * playerNeeds) return Danger::Easy;
    if (creatureNeeds >= 1.5f * playerNeeds) return Danger::Even;
    return Danger::Tough;
}

}  // namespace brivell
