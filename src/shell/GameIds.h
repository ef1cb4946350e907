#pragma once

// The names that hold the game together: the tags by which components find each other, the
// lengths of the arrays the rules index into, and the item ids with rules of their own. Every
// part of the game, its scene builders, tools and tests use these names instead of literals.

#include <string_view>

namespace brivell {

namespace tags {
inline constexpr std::string_view Controller = "controller";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view FightObject = "enymieBattle";
inline constexpr std::string_view FightPosition = "fightPos";
inline constexpr std::string_view ActionButton = "actionbtn";
inline constexpr std::string_view ActionIcon = "actionChild";
inline constexpr std::string_view MiniEnergy = "miniEn";
inline constexpr std::string_view Shop = "shop";
}  // namespace tags

// Lengths fixed by the rules; content that points past them is refused at load.
inline constexpr int kInventoryPlaces = 47;  // 0 to 6 worn, 7 to 46 carried
inline constexpr int kWornPlaces = 7;
inline constexpr int kMissionCounters = 63;
inline constexpr int kDailyMissions = 27;
inline constexpr int kPersons = 11;
inline constexpr int kMissionOffers = 93;
inline constexpr int kSkills = 10;
inline constexpr int kLandCount = 6;  // the map knows six lands, also those still to come
inline constexpr int kKnownItemsLength = 100;
inline constexpr int kInScriptTexts = 45;

// Items whose use follows a rule of its own.
namespace items {
inline constexpr int TesterBadge = 46;
inline constexpr int Keepsake = 79;
inline constexpr int QuestLetter = 89;
}  // namespace items

}  // namespace brivell
