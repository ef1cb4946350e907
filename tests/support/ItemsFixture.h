#pragma once

// The test world for the bag: its 47 places, details panel and notices, with item prototypes
// made per test.

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"

namespace brivell::test {

// Puts an entry into the first free string and redraws, as a loaded save would.
inline void HoldInBag(EqSystem& eq, int place, int id) {
    for (std::string& entry : eq.eqIds) {
        if (!entry.empty()) continue;
        entry = NumberText(place) + "|" + NumberText(id);
        break;
    }
    eq.UpdateItems();
}

// Every statistic of an item set to a distinct binary fraction.
inline void GiveAllStatistics(itemParameters& item) {
    item.add_HP = 1.5f;
    item.add_total_HP = 2.25f;
    item.add_energy = 3.5f;
    item.add_total_energy = 4.75f;
    item.add_ad = 5.5f;
    item.add_md = 6.25f;
    item.add_armor = 7.5f;
    item.add_barier = 8.75f;
    item.add_speed = 0.5f;
    item.add_dodge = 1.25f;
    item.add_charyzma = 3;
    item.add_escameChance = 2.5f;
    item.CritChanse = 1.75f;
    item.runeId = 4;
}

class ItemsFixture : public GameFixture {
protected:
    static constexpr int FillerId = 1;  // a plain consumable that fills bag places

    Button* moveButton = eq.MoveButton;
    Button* useButton = eq.UseButton;     // also off during a fight for a limited item
    std::vector<Button*> limitedButtons;  // the others off during a fight

    ItemsFixture() {
        for (SceneObject* limited : eq.ButtonsToLimit) {
            if (limited != &useButton->object()) limitedButtons.push_back(limited->Get<Button>());
        }
        // The player has nothing of his own, so what he has is what the items gave.
        player.HP = player.maxHP = player.Energy = player.maxEnergy = player.maxXP = 0;
        player.Level = 0;
        Prototype(FillerId);
    }

    // A catalogue item; an equipment piece is worn at `eqPlace`.
    itemParameters& Prototype(int id, bool equipment = false, int eqPlace = 0) {
        itemParameters& item = CatalogueItem(id);
        item.isEquickable = equipment;
        item.eqPlace = eqPlace;
        return item;
    }

    void Hold(int place, int id) { HoldInBag(eq, place, id); }

    // Every bag place but the given ones holds the filler.
    void FillBag(const std::vector<int>& freePlaces = {}) {
        for (int place = kWornPlaces; place < kInventoryPlaces; ++place) {
            if (std::find(freePlaces.begin(), freePlaces.end(), place) == freePlaces.end()) {
                Hold(place, FillerId);
            }
        }
    }

    // The id text of the item at a place, or "" when the place is free.
    std::string IdAt(int place) const {
        const std::string prefix = NumberText(place) + "|";
        for (const std::string& entry : eq.eqIds) {
            if (entry.rfind(prefix, 0) == 0) return entry.substr(prefix.size());
        }
        return "";
    }

    int EntryCount() const {
        return static_cast<int>(
            std::count_if(eq.eqIds.begin(), eq.eqIds.end(), [](auto& e) { return !e.empty(); }));
    }

    // Taps a place and presses the use button.
    void Use(int place) {
        eq.ShowDetails(place);
        eq.UseItem();
    }

    // The values an item may change, in a fixed order.
    std::vector<float> Statistics() const {
        return {player.HP,
                player.maxHP,
                player.Energy,
                player.maxEnergy,
                player.AD,
                player.MD,
                player.Armor,
                player.bariera,
                player.Speed,
                player.Dodge,
                static_cast<float>(player.charyzma),
                player.escape,
                player.critChance,
                static_cast<float>(player.activeRune),
                player.xpBoost};
    }

    // Player values that binary fractions keep exact through any adding and taking off.
    void GivePlayerStatistics() {
        player.HP = 50;
        player.maxHP = 100;
        player.Energy = 40;
        player.maxEnergy = 100;
        player.AD = 10;
        player.MD = 8;
        player.Armor = 6;
        player.bariera = 4;
        player.Speed = 3;
        player.Dodge = 5;
        player.charyzma = 2;
        player.escape = 7;
        player.critChance = 9;
        player.activeRune = 0;
        player.xpBoost = 0;
    }
};

}  // namespace brivell::test
