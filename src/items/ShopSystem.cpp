#include "items/ShopSystem.h"

#include <algorithm>

#include "items/EqSystem.h"
#include "items/ItemDetailText.h"
#include "items/itemParameters.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "platform/Button.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/Lookups.h"

namespace brivell {

void ShopSystem::OnStart() {
    GetEqInfo();
}

void ShopSystem::OnFrame() {
    RefreshPrices();
}

// Reads the bag only at the moment of the call, so it has to run again whenever the bag may have
// changed.
void ShopSystem::GetEqInfo() {
    if (eq->Get<EqSystem>()->IsEqFull()) {
        eqIsFull->SetActive(true);
        buyButton->interactable = false;
    } else {
        buyButton->interactable = true;
    }
}

void ShopSystem::ShowDetails(int Id) {
    ChoosenId = Id;
    itemDetails->SetActive(true);
    const int languageId = FindSettings(scene()).languageId;
    for (const SceneObject* prototype : eq->Get<EqSystem>()->items) {
        // Qualified because the label member itemParameters hides the class name inside this
        // class.
        const auto& item = *prototype->Get<brivell::itemParameters>();
        if (item.Id != itemId[ChoosenId]) continue;
        itemImage->sprite = prototype->Get<Image>()->sprite;
        itemDetailName->text = item.Name[languageId];
        itemParameters->text = ItemDetailText(item, FindTexts(scene()), languageId);
    }
}

void ShopSystem::BuyItem() {
    PlayerStats& player = Player();
    const float price = priceAterSale[ChoosenId];
    // A price equal to the player's coins can still be paid.
    if (price > player.coins) return;
    EqSystem& bag = *eq->Get<EqSystem>();
    // A mission ware takes no bag place, so a full bag does not refuse it here.
    const bool missionWare = IsMissionWare(ChoosenId);
    // A full bag would take the coins and lose the ware; the purchase is refused instead.
    if (!missionWare && bag.IsEqFull()) {
        GetEqInfo();
        return;
    }
    if (missionWare) {
        RaiseMissionCounters(ChoosenId);
    } else {
        bag.AddItem(itemId[ChoosenId]);
    }
    PlayPurchaseSound();
    player.coins -= price;
    // The last free place may just have been taken.
    GetEqInfo();
    RequestSave(scene());
}

void ShopSystem::RefreshPrices() {
    const PlayerStats& player = Player();
    const float charisma = static_cast<float>(player.charyzma);
    for (size_t i = 0; i < priceToId.size(); ++i) {
        const float p = priceToId[i];
        // A discount of 100 % or more gives the ware away; it never pays the player. The price is
        // compared and charged as its label shows it, in whole hundredths: 53 at charisma 8 is
        // 48.76, not the 48.760002 of single precision that a purse of 48.76 falls short of.
        const float price = RoundTwoDecimals(std::max(0.0f, p + p * (charisma / -100.0f)));
        pricesText[i]->color = price > player.coins ? tooDearColor : affordableColor;
        if (pricesShown_ && price == priceAterSale[i]) continue;
        priceAterSale[i] = price;
        pricesText[i]->text = NumberText(price);
    }
    pricesShown_ = true;
}

bool ShopSystem::IsMissionWare(int slot) const {
    return std::find(whatIsMissionRelated.begin(), whatIsMissionRelated.end(), slot) !=
           whatIsMissionRelated.end();
}

void ShopSystem::RaiseMissionCounters(int slot) {
    MissionSystem& missions = FindMissions(scene());
    for (size_t k = 0; k < whatIsMissionRelated.size(); ++k) {
        if (whatIsMissionRelated[k] == slot) missions.CountDeed(whatProgressItGives[k]);
    }
}

PlayerStats& ShopSystem::Player() {
    if (player_ == nullptr) player_ = &FindPlayer(scene());
    return *player_;
}

void ShopSystem::PlayPurchaseSound() {
    // The pick indexes audioClips directly, so the list needs at least one clip.
    const int pick = platform().random.Range(0, static_cast<int>(audioClips.size()));
    SFXsound->clip = audioClips[pick];
    SFXsound->Play();
}

}  // namespace brivell
