/*
 * Keeps the inventory's entries and redraws the place images from them. Adding, moving and
 * trashing change eqIds, then call UpdateItems and request a save. The search for a free bag place
 * reads the drawn sprites rather than the entries, so a change must be redrawn before the next
 * search. Item properties come from the prototypes in items, matched by id.
 */
#include "items/EqSystem.h"

#include <algorithm>
#include <array>

#include "items/InventoryEntry.h"
#include "items/itemParameters.h"
#include "missions/MissionSystem.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/Lookups.h"
#include "shell/MapSizeSystem.h"

namespace brivell {

namespace {

constexpr int FirstBagPlace = kWornPlaces;

}  // namespace

void EqSystem::AddItem(int itemId) {
    // Known even when the bag cannot take it: the player has seen it.
    mapScirpt->Get<MapSizeSystem>()->MarkItemKnown(itemId);
    const int place = LowestFreeBagPlace();
    if (place >= 0) {
        // The position in eqIds has nothing to do with the place: any empty string will do. Item
        // 12 put in place 7 is stored as "7|12".
        if (std::string* entry = FirstEmptyEntry()) {
            *entry = EntryText(NumberText(place), NumberText(itemId));
        }
        // Only an item that found a bag place counts towards missions. The redraw then marks the
        // place as taken, so that a second drop added right after goes elsewhere.
        RaiseProgress(itemId);
        UpdateItems();
    } else {
        itemDropped->SetActive(true);
    }
    RequestSave(scene());
}

bool EqSystem::IsEqFull() const {
    return LowestFreeBagPlace() < 0;
}

// Everything is first reset to its empty look and then the occupied places are drawn over it, so a
// place whose entry has gone needs no clearing of its own.
void EqSystem::UpdateItems() {
    for (Image* star : rareStarObject)
        star->color = commonColor;
    for (int p = 0; p <= LastEquipmentPlace; ++p) {
        equiped[p]->sprite = equipedEmpty[p];
        equiped[p]->color = EmptyPlaceColor;
    }
    for (int p = FirstBagPlace; p < PlaceCount; ++p)
        eqItems[p]->sprite = emptyImg;

    // Bounds the loop by both the list and the number of places, so a shorter list is not read
    // past its end.
    const size_t count = std::min<size_t>(eqIds.size(), PlaceCount);
    for (size_t i = 0; i < count; ++i) {
        if (eqIds[i].empty()) continue;
        const InventoryEntry entry = InventoryEntry::Split(eqIds[i]);
        const std::optional<int> place = entry.Place();
        if (!place) continue;
        if (*place <= LastEquipmentPlace) equiped[*place]->color = WornPlaceColor;
        for (const SceneObject* prototype : items) {
            const auto& item = *prototype->Get<itemParameters>();
            if (!HasIdText(item, entry.idText)) continue;
            eqItems[*place]->sprite = prototype->Get<Image>()->sprite;
            rareStarObject[*place]->color = StarColor(item.RareId);
        }
    }
    outputId.clear();
}

// Counts what is held at the moment, worn or carried. Two entries of the same item raise its
// progress twice.
void EqSystem::MissionChecker() {
    for (const std::string& text : eqIds) {
        if (text.empty()) continue;
        const std::optional<int> id = InventoryEntry::Split(text).Id();
        if (id) RaiseProgress(*id);
    }
}

// Works in two calls: the first only switches moving mode on and ignores newPlace, the second
// carries out the move. With an equipment place as target, or no item at the selected place,
// moving mode stays on.
void EqSystem::MoveItem(int newPlace) {
    if (!isMoving) {
        isMoving = true;
        WhileMovingPanel->SetActive(true);
        details->SetActive(false);
    } else if (newPlace > LastEquipmentPlace) {
        // Equipment places are no targets: an item reaches them only by being put on, which
        // adds its statistics.
        if (std::string* selected = EntryAt(positionDetail)) {
            // Copied out because the loop below rewrites the selected entry too when the target is
            // its own place.
            const std::string movedId{InventoryEntry::Split(*selected).idText};
            const std::string target = NumberText(newPlace);
            for (std::string& text : eqIds) {
                if (text.empty()) continue;
                const InventoryEntry entry = InventoryEntry::Split(text);
                // An item already at the target changes places with the selected one. Moving
                // "7|12" to 9, where "9|30" lies, first gives "7|30" and then "9|12". The selected
                // entry must be written after the loop, or the loop would find it at 9 and send it
                // back to 7. With a free target nothing matches, and it is a plain move.
                if (entry.placeText == target) text = EntryText(positionDetail, entry.idText);
            }
            *selected = EntryText(target, movedId);
            CancelMove();
        }
    }
    UpdateItems();
    RequestSave(scene());
}

void EqSystem::CancelMove() {
    isMoving = false;
    WhileMovingPanel->SetActive(false);
}

void EqSystem::TrashItem() {
    if (std::string* selected = EntryAt(positionDetail)) {
        const InventoryEntry entry = InventoryEntry::Split(*selected);
        PlayerStats& player = FindPlayer(scene());
        for (const SceneObject* prototype : items) {
            const auto& item = *prototype->Get<itemParameters>();
            if (!HasIdText(item, entry.idText)) continue;
            // Statistics count only while an item is worn, so trashing a carried one must not
            // subtract them.
            if (item.isEquickable && entry.IsWorn()) TakeBackStatistics(item, player);
            player.coins += item.SaleValue();
        }
        // Cleared only after the scan, which still compares against the id taken from this entry.
        selected->clear();
    }
    UpdateItems();
    RequestSave(scene());
}

// Judges by the sprites of the last redraw. Returns -1 when no bag place shows the empty image.
int EqSystem::LowestFreeBagPlace() const {
    for (int p = FirstBagPlace; p < PlaceCount; ++p) {
        if (eqItems[p]->sprite == emptyImg) return p;
    }
    return -1;
}

// The pointer leads into eqIds itself, so callers change the inventory through it. Places are
// compared as text.
std::string* EqSystem::EntryAt(std::string_view placeText) {
    for (std::string& text : eqIds) {
        if (!text.empty() && InventoryEntry::Split(text).placeText == placeText) return &text;
    }
    return nullptr;
}

std::string* EqSystem::FirstEmptyEntry() {
    const auto found = std::find_if(eqIds.begin(), eqIds.end(),
                                    [](const std::string& text) { return text.empty(); });
    return found == eqIds.end() ? nullptr : &*found;
}

// A rarity the game does not know shows as common.
const Color& EqSystem::StarColor(int rareId) const {
    // The order is the rarity id: 0 is common, 6 mythic.
    const std::array<const Color*, kRarities> colors{&commonColor, &FineColor,      &RareColor,
                                                     &EpicColor,   &LegendaryColor, &UltimateColor,
                                                     &MythicColor};
    return rareId >= 0 && rareId < kRarities ? *colors[rareId] : commonColor;
}

void EqSystem::RaiseProgress(int itemId) {
    MissionSystem& missions = FindMissions(scene());
    for (const SceneObject* prototype : items) {
        const auto& item = *prototype->Get<itemParameters>();
        if (item.Id == itemId && item.isGivingProgress) missions.CountDeed(item.ProgressId);
    }
}

// A timed boost comes off when its time is up, whether the item is still worn or not; taking it
// off here as well would leave the boost below zero.
void EqSystem::TakeBackStatistics(const itemParameters& item, PlayerStats& player) {
    // Mirrors GiveStatistics, which added the same amounts with factor 1 and raised activeRune by
    // the same id. A lasting boost of 20 percent was added to the player directly and is
    // subtracted here.
    item.AddStatistics(player, -1);
    player.activeRune -= item.runeId;
    if (item.xpBoostTimeInSec == 0) player.xpBoost -= item.xpBoostPercent;
}

}  // namespace brivell
