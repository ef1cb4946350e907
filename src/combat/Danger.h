#pragma once

namespace brivell {

class PlayerStats;
class enymieStats;

// How a fight against a creature would likely go, read from both sides' statistics before it
// starts: how many blows each side needs, on average, to bring the other down (a blow's magic
// and physical parts less the defender's barrier and armour, as the fight strikes them, less
// what dodges take away, plus what critical blows add).
enum class Danger {
    Easy,    // the creature needs three times the player's blows or more
    Even,    // half as many again or more
    Tough,   // the player still strikes it down first, narrowly
    Deadly,  // the creature would bring the player down first, or cannot be hurt
};
inline constexpr int kDangerLevels = 4;

Danger DangerOf(const enymieStats& creature, const PlayerStats& player);

}  // namespace brivell
