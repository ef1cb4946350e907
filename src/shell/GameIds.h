#pragma once

// The names that hold the game together: the tags by which components find each other, the
// lengths of the arrays the rules index into, the counters and texts the code names by number,
// and the ids with rules of their own. Every part of the game, its scene builders, tools and
// tests use these names instead of literals.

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

// The keys of the preferences store: the settings, the save and the front ends' own entries. The
// names are those stored on players' machines, so a key is never renamed.
namespace prefkeys {
inline constexpr std::string_view Save = "mainSave";
inline constexpr std::string_view SaveLocated = "saveLocated";  // 1 once a record is stored
// Where a stored save that could not be read is kept, so that no later save replaces it unseen:
// the newest here, the two before it under ".2" and ".3", each with the local time it was put
// aside under its key and ".time".
inline constexpr std::string_view UnreadableSave = "mainSave.unreadable";
inline constexpr std::string_view UnreadableSave2 = "mainSave.unreadable.2";
inline constexpr std::string_view UnreadableSave3 = "mainSave.unreadable.3";
inline constexpr std::string_view UnreadableSaveTime = "mainSave.unreadable.time";
inline constexpr std::string_view UnreadableSave2Time = "mainSave.unreadable.2.time";
inline constexpr std::string_view UnreadableSave3Time = "mainSave.unreadable.3.time";
inline constexpr std::string_view FreshStart = "freshStart";  // 1 once the first settings stand
inline constexpr std::string_view Quality = "qlevel";
inline constexpr std::string_view FrameLimit = "fpslock";
inline constexpr std::string_view Sound = "soundSet";
inline constexpr std::string_view Language = "language";  // 0 Polish, 1 English
inline constexpr std::string_view LanguageChosen = "languageChoosen";
inline constexpr std::string_view GuideOpened = "gobjAttentions";
inline constexpr std::string_view NotificationsNoticeRead = "notificationsPanel";
// The desktop's schedule of notifications still to come, for the timer's delivery run.
inline constexpr std::string_view NotificationSchedule = "notificationSchedule";
// Where a stored schedule that does not read whole is kept before anything replaces it.
inline constexpr std::string_view UnreadableSchedule = "notificationSchedule.unreadable";
// Where a fresh desktop store keeps the place an unreadable one was moved to, until a game start
// takes the mark to tell the player. Any process that moves a store aside leaves it, also the
// notification delivery run.
inline constexpr std::string_view PrefsMovedAsideTo = "prefsMovedAsideTo";
}  // namespace prefkeys

// The land is seen in the band of the canvas between the HUD and the mission strip over the panel
// buttons; the camera keeps the player and the ground's edges inside it. The interface is laid out
// on a 720 x 1280 canvas; a taller screen gives a taller canvas, where the HUD keeps to the top,
// the strip and the bar to the bottom, and the band grows by the height gained.
namespace playfield {
inline constexpr float CanvasHeight = 1280;  // as laid out
inline constexpr float Top = 170;
inline constexpr float Bottom = 1058;  // on the canvas as laid out
inline constexpr float BottomOn(float canvasHeight) {
    return Bottom + canvasHeight - CanvasHeight;
}
}  // namespace playfield

// Lengths fixed by the rules; content that points past them is refused at load.
inline constexpr int kInventoryPlaces = 47;  // 0 to 6 worn, 7 to 46 carried
inline constexpr int kWornPlaces = 7;
inline constexpr int kMissionCounters = 63;
inline constexpr int kDailyMissions = 27;
inline constexpr int kPersons = 11;
inline constexpr int kMissionOffers = 93;
inline constexpr int kSkills = 10;
inline constexpr int kStatisticDetails = 9;  // the profile's rows of fighting statistics
inline constexpr int kLandCount = 6;         // the map knows six lands, also those still to come
inline constexpr int kKnownItemsLength = 100;
inline constexpr int kInScriptTexts = 47;
// Rarities: 0 common, 1 fine, 2 rare, 3 epic, 4 legendary, 5 ultimate, 6 mythic.
inline constexpr int kRarities = 7;
// Rune ids: 0 none, 1 the teleport after a victory, 2 to 6 the fight runes.
inline constexpr int kRunes = 7;

// Items whose use follows a rule of its own.
namespace items {
inline constexpr int TesterBadge = 46;
inline constexpr int Keepsake = 79;
inline constexpr int QuestLetter = 89;
}  // namespace items

// The boss: no rune wins against it outright, and its fall closes the last person's chain.
inline constexpr int kBossId = 50;  // enyId
inline constexpr int kBossPerson = 10;
inline constexpr int kAfterBossMission = 95;  // that person's entry once the boss has fallen

// Mission progress counters the code names. The others are raised by whatever creature, item,
// zone or shop entry names them in the content.
namespace counters {
inline constexpr int ShopVisits = 7;      // a shop's action used, once per stay in its zone
inline constexpr int Level = 9;           // the player's level, rewritten every frame
inline constexpr int ShrinePrayers = 14;  // the one deed that counts again on every press
inline constexpr int Coins = 16;          // the player's coins, truncated, rewritten every frame
inline constexpr int KindsDone = 62;      // scratch: how many kinds of deed are done at least once

// Counters that belong to no one place of the world: the game writes them itself (level, coins,
// the scratch count), or every stall raises them.
inline constexpr bool IsFixed(int counter) {
    return counter == ShopVisits || counter == Level || counter == Coins || counter == KindsDone;
}
}  // namespace counters

// The main panels, by the number their buttons open them with.
inline constexpr int kMainPanels = 5;
namespace panels {
inline constexpr int Profile = 0;
inline constexpr int Bag = 1;
inline constexpr int Journey = 2;
inline constexpr int Online = 3;
inline constexpr int Settings = 4;
}  // namespace panels

// Daily counters that every victory raises by its amount, whatever the creature; the daily
// missions of the same numbers, which any day may bring, ask for experience and coins won.
namespace daily {
inline constexpr int Experience = 0;
inline constexpr int Coins = 1;
}  // namespace daily

// In-script texts by what they say; each is followed directly by its value where it has one.
namespace texts {
// Item statistic rows.
inline constexpr int Health = 0;
inline constexpr int MaxHealth = 1;
inline constexpr int MaxEnergy = 2;
inline constexpr int AttackDamage = 3;
inline constexpr int MagicDamage = 4;
inline constexpr int Armour = 5;
inline constexpr int MagicBarrier = 6;
inline constexpr int Speed = 7;
inline constexpr int Dodge = 8;
inline constexpr int Charisma = 9;
inline constexpr int EscapeChance = 10;
inline constexpr int CriticalChance = 11;
inline constexpr int ExperienceBoost = 12;
inline constexpr int Energy = 13;
// The fight's history: a blow line is its start, the magic part, ", physical ", the physical
// part and the closing ".".
inline constexpr int YourBlow = 14;
inline constexpr int PhysicalPart = 15;
inline constexpr int BlowEnd = 16;
inline constexpr int YourCriticalBlow = 17;
inline constexpr int EnemyDodged = 18;
inline constexpr int EscapeFailed = 19;
inline constexpr int EnemyBlow = 20;
inline constexpr int EnemyCriticalBlow = 21;
inline constexpr int YouDodge = 22;
// Labels.
inline constexpr int TimeLeft = 24;
inline constexpr int LevelShort = 25;  // before each skill's level
inline constexpr int TakeOff = 26;     // the use button of a worn item
inline constexpr int Use = 27;         // the use button of a carried item
inline constexpr int TimePlayed = 28;
inline constexpr int SoundOn = 29;
inline constexpr int FrameLimit = 31;
inline constexpr int Quality = 32;
inline constexpr int SoundOff = 33;
inline constexpr int NoFrameLimit = 34;
// Notifications: title and body.
inline constexpr int JourneyOverTitle = 35;
inline constexpr int JourneyOverBody = 36;
inline constexpr int AliveAgainTitle = 37;
inline constexpr int AliveAgainBody = 38;
inline constexpr int EnergyRestoredTitle = 39;
inline constexpr int EnergyRestoredBody = 40;
// Missions and rewards.
inline constexpr int MissionComplete = 41;
inline constexpr int DailyReward = 42;
inline constexpr int Experience = 43;
inline constexpr int Coins = 44;
inline constexpr int LeftBehind = 45;  // after a drop's name when the bag had no room for it
// The experience boost row: the percentage, this, the seconds and "s".
inline constexpr int BoostFor = 46;
}  // namespace texts

}  // namespace brivell
