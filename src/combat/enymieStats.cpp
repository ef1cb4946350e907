/*
 * Rolls a creature's fighting statistics from its ranges when it starts, and pays out the victory
 * over it. Reward runs the payout in order: the victory is counted, drops are rolled into
 * droppedItems, and these go to the inventory before experience and coins are added to the player.
 * The steps write one numbered list on the fight's reward label, so the line number passes from
 * the drops to the two lines after them.
 */
#include "combat/enymieStats.h"

#include <string>

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "items/itemParameters.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"

namespace brivell {

void enymieStats::OnStart() {
    RollStatistics();
}

void enymieStats::RollStatistics() {
    Random& random = platform().random;
    AD = random.Range(AdMin, AdMax);
    MD = random.Range(MdMin, MdMax);
    Armor = random.Range(ArmorMin, ArmorMax);
    MagicBarier = random.Range(MagicBarierMin, MagicBarierMax);
    DodgeChance = random.Range(DodgeChanceMin, DodgeChanceMax);
    HP = random.Range(HpMin, HpMax);
    CritChance = random.Range(minCritChance, maxCritChance);
    for (float* value : {&AD, &MD, &Armor, &MagicBarier, &DodgeChance, &HP, &CritChance})
        *value = RoundTwoDecimals(*value);
}

void enymieStats::Reward() {
    MissionSystem& missions = FindMissions(scene());
    const TranslationSystem& translations = FindTexts(scene());
    TextLabel& list = *FindFight(scene()).rewardList;

    CountVictory(missions);
    RollDrops();
    int line = HandOutDrops(list, translations);

    Random& random = platform().random;
    const float rolledXp = RoundTwoDecimals(random.Range(xpRewardMin, xpRewardMax));
    const float coins = RoundTwoDecimals(random.Range(coinRewardMin, coinRewardMax));
    PlayerStats& player = FindPlayer(scene());
    // The boost is applied before anything is counted, so the daily counter, the player's total
    // and the list agree on one amount. Coins are paid as rolled.
    const float xp = player.BoostedExperience(rolledXp);
    missions.CountDaily(daily::Coins, coins);
    missions.CountDaily(daily::Experience, xp);
    player.currentXP += xp;
    player.coins += coins;

    list.text +=
        NumberText(line) + ". " + translations.GetText(texts::Experience) + NumberText(xp) + "\n";
    ++line;
    list.text += NumberText(line) + ". " + translations.GetText(texts::Coins) + NumberText(coins);

    if (enyId == kBossId) {
        for (SceneObject* shown : toShowAfterBoss)
            shown->SetActive(true);
        missions.missionsProgress[kBossPerson] = kAfterBossMission;
    }
    RequestSave(scene());
    // Destroying comes last because the steps above still read this creature's fields.
    scene().Destroy(object());
}

// The mission deed depends on isGivingProgress; the daily counter goes up either way.
void enymieStats::CountVictory(MissionSystem& missions) const {
    if (isGivingProgress) missions.CountDeed(progressId);
    missions.CountDaily(dailyProgressId);
}

// Each entry gets its own draw, so several items or none can drop. A rate of 25 becomes a limit of
// 0.25: a draw of 0.2 drops the item, 0.3 does not. Hits are packed at the front of droppedItems,
// which must already have room for them.
void enymieStats::RollDrops() {
    Random& random = platform().random;
    size_t dropped = 0;
    for (size_t j = 0; j < itemsDrop.size(); ++j) {
        if (random.Value() <= itemDromRate[j] / 100) droppedItems[dropped++] = itemsDrop[j];
    }
}

// A drop the full bag cannot take is lost, and the list says so rather than naming it gained.
int enymieStats::HandOutDrops(TextLabel& list, const TranslationSystem& translations) {
    const int language = FindSettings(scene()).languageId;
    EqSystem& inventory = FindInventory(scene());
    int line = 1;
    for (SceneObject* prototype : droppedItems) {
        // Unfilled slots are null and use up no line number.
        if (prototype == nullptr) continue;
        const itemParameters& item = *prototype->Get<itemParameters>();
        list.text += NumberText(line) + ". " + item.Name[language];
        // The bag is checked before the item is added; afterwards, the drop that took the last
        // free place would be listed as left behind.
        if (inventory.IsEqFull()) list.text += translations.GetText(texts::LeftBehind);
        list.text += "\n";
        inventory.AddItem(item.Id);
        ++line;
    }
    return line;
}

}  // namespace brivell
