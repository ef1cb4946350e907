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
#include "shell/Controller.h"
#include "shell/Lookups.h"
#include "shell/UiController.h"

namespace brivell {

namespace {

constexpr int BossMissionPerson = 10;
constexpr int AfterBossMission = 95;
constexpr int DailyXpCounter = 0;
constexpr int DailyCoinCounter = 1;
constexpr int XpCaptionTextId = 43;
constexpr int CoinCaptionTextId = 44;

}  // namespace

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
    SceneObject& controller = Controller(scene());
    MissionSystem& missions = *controller.Get<MissionSystem>();
    const TranslationSystem& texts = *controller.Get<TranslationSystem>();
    TextLabel& list = *scene().FindWithTag("enymieBattle")->Get<Fight>()->rewardList;

    CountVictory(missions);
    RollDrops();
    int line = HandOutDrops(controller, list);

    Random& random = platform().random;
    const float xp = RoundTwoDecimals(random.Range(xpRewardMin, xpRewardMax));
    const float coins = RoundTwoDecimals(random.Range(coinRewardMin, coinRewardMax));
    missions.missionDayliProgress[DailyCoinCounter] += coins;
    missions.missionDayliProgress[DailyXpCounter] += xp;
    PlayerStats& player = *scene().FindWithTag("Player")->Get<PlayerStats>();
    player.currentXP += xp;
    player.coins += coins;

    list.text += NumberText(line) + ". " + texts.GetText(XpCaptionTextId) + NumberText(xp) + "\n";
    ++line;
    list.text += NumberText(line) + ". " + texts.GetText(CoinCaptionTextId) + NumberText(coins);

    if (enyId == BossId) {
        for (SceneObject* shown : toShowAfterBoss)
            shown->SetActive(true);
        missions.missionsProgress[BossMissionPerson] = AfterBossMission;
    }
    RequestSave(scene());
    scene().Destroy(object());
}

void enymieStats::CountVictory(MissionSystem& missions) const {
    if (isGivingProgress) ++missions.progress[progressId];
    missions.missionDayliProgress[dailyProgressId] += 1;
}

void enymieStats::RollDrops() {
    Random& random = platform().random;
    size_t dropped = 0;
    for (size_t j = 0; j < itemsDrop.size(); ++j) {
        if (random.Value() <= itemDromRate[j] / 100) droppedItems[dropped++] = itemsDrop[j];
    }
}

int enymieStats::HandOutDrops(SceneObject& controller, TextLabel& list) {
    const int language = controller.Get<SettingsSystem>()->languageId;
    EqSystem& inventory = *controller.Get<UiController>()->Ekwipunek->Get<EqSystem>();
    int line = 1;
    for (SceneObject* prototype : droppedItems) {
        if (prototype == nullptr) continue;
        const itemParameters& item = *prototype->Get<itemParameters>();
        list.text += NumberText(line) + ". " + item.Name[language] + "\n";
        inventory.AddItem(item.Id);
        ++line;
    }
    return line;
}

}  // namespace brivell
