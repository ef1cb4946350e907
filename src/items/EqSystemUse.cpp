#include "items/EqSystem.h"
#include "items/InventoryEntry.h"
#include "items/ItemDetailText.h"
#include "items/itemParameters.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Button.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/FadingNotices.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {

void EqSystem::ShowDetails(int place) {
    if (isMoving) {
        MoveItem(place);
        return;
    }
    std::string* selected = EntryAt(NumberText(place));
    // A free place leaves the buttons as the item shown last set them: switching Use on here
    // would let the letter be used up, or a limited item be changed during a fight.
    if (selected == nullptr) return;

    UseButton->interactable = true;
    details->SetActive(true);
    const InventoryEntry entry = InventoryEntry::Split(*selected);
    for (const SceneObject* prototype : items) {
        const auto& item = *prototype->Get<itemParameters>();
        if (HasIdText(item, entry.idText)) ShowItemDetails(item, *prototype);
    }
    const bool worn = entry.IsWorn();
    MoveButton->interactable = !worn;
    useBtnText->text = FindTexts(scene()).GetText(worn ? texts::TakeOff : texts::Use);
    positionDetail = entry.placeText;
}

// The details then show the item where it went (put on, taken off) or close once it is used up.
void EqSystem::UseItem() {
    std::optional<int> shownAfter = InventoryEntry{positionDetail, {}}.Place();
    if (std::string* selected = EntryAt(positionDetail)) {
        // A copy: taking an item off rewrites the entries while the catalogue is still scanned.
        const std::string text = *selected;
        const InventoryEntry entry = InventoryEntry::Split(text);
        PlayerStats& player = FindPlayer(scene());
        for (const SceneObject* prototype : items) {
            const auto& item = *prototype->Get<itemParameters>();
            if (!HasIdText(item, entry.idText)) continue;
            if (item.Id == items::TesterBadge) {
                AlfaTesterBadge->SetActive(true);
                object().SetActive(false);
                break;
            }
            if (item.Id == items::Keepsake) break;
            if (!item.isEquickable) {
                Consume(*selected, item, player);
                TellUsed(FadingNotices::ItemUsed, item);
                shownAfter.reset();
                break;
            }
            if (entry.IsWorn()) {
                // Where it goes; none while the bag is full, and then it stays worn.
                const int bagPlace = LowestFreeBagPlace();
                TakeOff(*selected, item, player);
                if (bagPlace < 0) continue;
                TellUsed(FadingNotices::ItemTakenOff, item);
                shownAfter = bagPlace;
            } else {
                PutOn(*selected, item, player);
                if (*selected == text) continue;
                TellUsed(FadingNotices::ItemPutOn, item);
                shownAfter = item.eqPlace;
            }
        }
    }
    UpdateItems();
    if (shownAfter) {
        ShowDetails(*shownAfter);
    } else {
        details->SetActive(false);
    }
    RequestSave(scene());
}

const itemParameters* EqSystem::ShownItem() {
    const std::string* selected = EntryAt(positionDetail);
    if (selected == nullptr) return nullptr;
    const InventoryEntry entry = InventoryEntry::Split(*selected);
    for (const SceneObject* prototype : items) {
        const auto& item = *prototype->Get<itemParameters>();
        if (HasIdText(item, entry.idText)) return &item;
    }
    return nullptr;
}

void EqSystem::TellUsed(FadingNotices::Kind kind, const itemParameters& item) {
    FindNotices(scene()).Tell(kind, item.Name[FindSettings(scene()).languageId]);
}

void EqSystem::ShowItemDetails(const itemParameters& item, const SceneObject& prototype) {
    const int language = FindSettings(scene()).languageId;
    detailImage->sprite = prototype.Get<Image>()->sprite;
    detailItemName->text = item.Name[language];
    detailItem->text = ItemDetailText(item, FindTexts(scene()), language);

    const bool limited = isLimitedEq && item.isLimited;
    for (SceneObject* limitable : ButtonsToLimit)
        limitable->Get<Button>()->interactable = !limited;
    if (item.Id == items::QuestLetter) UseButton->interactable = false;
}

// UseItem redraws once the item is used up.
void EqSystem::Consume(std::string& entry, const itemParameters& item, PlayerStats& player) {
    entry.clear();
    GiveStatistics(item, player);
}

void EqSystem::PutOn(std::string& entry, const itemParameters& item, PlayerStats& player) {
    Image& place = *equiped[item.eqPlace];
    // A worn item's icon replaces the empty look of its place.
    if (place.sprite != equipedEmpty[item.eqPlace]) {
        slotUsed->SetActive(true);
        return;
    }
    entry = EntryText(NumberText(item.eqPlace), InventoryEntry::Split(entry).idText);
    place.color = WornPlaceColor;
    GiveStatistics(item, player);
    UpdateItems();
}

void EqSystem::TakeOff(std::string& entry, const itemParameters& item, PlayerStats& player) {
    // With no bag place to go to, the item stays worn rather than being lost.
    if (IsEqFull()) {
        eqFullNotice->SetActive(true);
        return;
    }
    equiped[item.eqPlace]->color = EmptyPlaceColor;
    entry.clear();
    AddItem(item.Id);
    TakeBackStatistics(item, player);
}

void EqSystem::GiveStatistics(const itemParameters& item, PlayerStats& player) {
    item.AddStatistics(player, 1);
    player.activeRune += item.runeId;
    if (item.xpBoostPercent == 0) return;
    if (item.xpBoostTimeInSec != 0) {
        // The item's own share: the lasting boosts already stand in the player's boost.
        FindTimers(scene()).AddXpBoost(item.xpBoostTimeInSec, item.xpBoostPercent);
    } else {
        player.xpBoost += item.xpBoostPercent;
    }
}

}  // namespace brivell
