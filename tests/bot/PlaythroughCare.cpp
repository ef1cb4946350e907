// The bot between fights: health, energy, points, equipment, the bag and the stalls.

#include <algorithm>
#include <array>

#include "Playthrough.h"
#include "items/EqSystem.h"
#include "player/PlayerStats.h"
#include "timers/TimeCountingSystem.h"

namespace brivell::bot {
namespace {

constexpr float kFightEnergy = 5;
// Expected losses are averages: a quarter more for unlucky rolls.
constexpr float kHealthMargin = 1.25f;
constexpr int kPotionsKept = 8;
constexpr int kFreePlacesKept = 4;
// Attack first: a faster kill takes fewer blows. Then the rest, in this order.
constexpr std::array kSkillOrder{0, 9, 6, 2, 3, 4, 5, 8, 7, 1};

bool IsPotion(const itemParameters& item) {
    return !item.isEquickable && item.add_HP > 0 && !item.isGivingProgress;
}

bool IsEnergy(const itemParameters& item) {
    return !item.isEquickable && item.add_energy > 0 && !item.isGivingProgress;
}

// What a piece of equipment is worth to a fighter, in points of attack.
float Worth(const itemParameters* item) {
    if (item == nullptr) return 0;
    return item->add_ad + item->add_md + item->add_armor + item->add_barier +
           0.2f * item->add_total_HP + item->add_dodge + item->CritChanse +
           0.1f * (item->add_speed + item->add_escameChance + item->add_total_energy) +
           0.5f * static_cast<float>(item->add_charyzma);
}

std::string PlacePath(int place) {
    return "Canvas/Inventory/Place" + std::to_string(place);
}

}  // namespace

std::vector<Playthrough::Held> Playthrough::Bag() const {
    std::vector<Held> held;
    for (const std::string& entry : bag_->eqIds) {
        const auto bar = entry.find('|');
        if (bar == std::string::npos) continue;
        const ItemDef* item = world_.Item(std::stoi(entry.substr(bar + 1)));
        if (item != nullptr) held.push_back({std::stoi(entry.substr(0, bar)), &item->parameters});
    }
    return held;
}

const itemParameters* Playthrough::WornAt(int eqPlace) const {
    for (const Held& h : Bag()) {
        if (h.place == eqPlace) return h.item;
    }
    return nullptr;
}

int Playthrough::FreeBagPlaces() const {
    int carried = 0;
    for (const Held& h : Bag())
        carried += h.place >= kWornPlaces ? 1 : 0;
    return kInventoryPlaces - kWornPlaces - carried;
}

int Playthrough::CountHeld(bool (*fits)(const itemParameters&)) const {
    const auto held = Bag();
    return static_cast<int>(std::count_if(held.begin(), held.end(), [fits](const Held& h) {
        return h.place >= kWornPlaces && fits(*h.item);
    }));
}

void Playthrough::ReadyFor(const CreatureDef& kind) {
    CloseNotices();
    RestoreEnergy();
    const float need = std::min(ExpectedLoss(kind) * kHealthMargin + 1, player_->maxHP);
    DrinkFor(need);
    if (player_->HP >= need || CountHeld(IsPotion) > 0) return;
    // No potion left: the land's stall sells them, when the coins reach.
    if (!world_.WaresOfLand(CurrentLand()).empty()) {
        ShopForCare(CurrentLand(), 0);
        DrinkFor(need);
    }
}

bool Playthrough::RestoreEnergy() {
    while (player_->Energy < kFightEnergy) {
        const auto held = Bag();
        const auto drink = std::find_if(held.begin(), held.end(), [](const Held& h) {
            return h.place >= kWornPlaces && IsEnergy(*h.item);
        });
        if (drink == held.end()) break;
        if (!UseBagItem(drink->place)) break;
    }
    if (player_->Energy < kFightEnergy && !timers_->isEnergyRestDone) {
        WaitUntil(timers_->DK_energyRest);
    }
    return player_->Energy >= kFightEnergy;
}

// The smallest potion first, so that little is wasted above the maximum.
void Playthrough::DrinkFor(float health) {
    while (player_->HP < health) {
        const Held* smallest = nullptr;
        const auto held = Bag();
        for (const Held& h : held) {
            if (h.place < kWornPlaces || !IsPotion(*h.item)) continue;
            if (smallest == nullptr || h.item->add_HP < smallest->item->add_HP) smallest = &h;
        }
        if (smallest == nullptr || !UseBagItem(smallest->place)) break;
    }
    CloseMainPanel("panel_bag");
}

bool Playthrough::UseBagItem(int place) {
    OpenMainPanel("panel_bag");
    return Tap(PlacePath(place)) && Tap("Canvas/Inventory/Details/Use");
}

void Playthrough::SpendPoints() {
    for (bool bought = true; bought && player_->LevelPoints > 0;) {
        bought = false;
        for (int skill : kSkillOrder) {
            if (player_->CurrentLevel[skill] >= player_->maxLevel[skill] ||
                player_->RequirePoints[skill] > player_->LevelPoints) {
                continue;
            }
            OpenMainPanel("panel_profile");
            bought = Tap("Canvas/Profile/skill_" + std::to_string(skill) + "/Upgrade");
            break;
        }
    }
    CloseMainPanel("panel_profile");
}

void Playthrough::WearBest() {
    for (bool changed = true; changed;) {
        changed = false;
        for (const Held& h : Bag()) {
            if (h.place < kWornPlaces || !h.item->isEquickable) continue;
            const itemParameters* worn = WornAt(h.item->eqPlace);
            if (Worth(h.item) <= Worth(worn)) continue;
            OpenMainPanel("panel_bag");
            if (worn != nullptr) {
                Tap(PlacePath(h.item->eqPlace));
                Tap("Canvas/Inventory/Details/Use");
            }
            Tap(PlacePath(h.place));
            changed = Tap("Canvas/Inventory/Details/Use");
            break;
        }
    }
    CloseMainPanel("panel_bag");
}

// Makes room: equipment no better than what is worn goes first, then surplus potions and energy,
// then whatever else is carried that no fight uses.
void Playthrough::TidyBag() {
    for (int pass = 0; pass < 3 && FreeBagPlaces() < kFreePlacesKept; ++pass) {
        for (const Held& h : Bag()) {
            if (FreeBagPlaces() >= kFreePlacesKept) break;
            if (h.place < kWornPlaces) continue;
            const itemParameters& item = *h.item;
            const bool junk = (item.isEquickable && Worth(&item) <= Worth(WornAt(item.eqPlace))) ||
                              (pass >= 1 && IsPotion(item) && CountHeld(IsPotion) > kPotionsKept) ||
                              (pass >= 1 && IsEnergy(item) && CountHeld(IsEnergy) > kPotionsKept) ||
                              (pass >= 2 && !IsPotion(item) && !IsEnergy(item));
            if (!junk) continue;
            OpenMainPanel("panel_bag");
            Tap(PlacePath(h.place));
            Tap("Canvas/Inventory/Details/Trash");
        }
    }
    CloseMainPanel("panel_bag");
}

bool Playthrough::VisitShop(int land, int shop) {
    if (!GoToLand(land)) return false;
    const std::string stall = "World/Land" + std::to_string(land) + "/Stall" + std::to_string(shop);
    const SceneObject* object = game_->FindByPath(stall);
    if (object == nullptr || !PressAt(object->position)) return false;
    const SceneObject* panel = game_->FindByPath(ShopPath(land, shop));
    return panel != nullptr && panel->IsActive();
}

std::string Playthrough::ShopPath(int land, int shop) {
    return "Canvas/Shop" + std::to_string(land) + "_" + std::to_string(shop);
}

bool Playthrough::BuyWare(int land, int shop, int slot) {
    const std::string panel = ShopPath(land, shop);
    return Tap(panel + "/Ware" + std::to_string(slot)) && Tap(panel + "/Details/Buy");
}

void Playthrough::CloseShop(int land, int shop) {
    Tap(ShopPath(land, shop) + "/Close");
    StepAside();
}

// Potions up to a few, the cheapest that heals; then equipment that adds more than what is worn,
// while a potion's price stays in the purse.
void Playthrough::ShopForCare(int land, int shop) {
    if (!VisitShop(land, shop)) return;
    const auto wares = world_.WaresOfLand(land);
    const WareAt* potion = nullptr;
    for (const WareAt& ware : wares) {
        const itemParameters& item = WareItem(ware);
        if (ware.shop == shop && IsPotion(item) &&
            (potion == nullptr || ware.price < potion->price))
            potion = &ware;
    }
    for (const WareAt& ware : wares) {
        const itemParameters& item = WareItem(ware);
        const float reserve = potion != nullptr ? potion->price : 0;
        if (ware.shop != shop || !item.isEquickable || FreeBagPlaces() < 1) continue;
        if (Worth(&item) > Worth(WornAt(item.eqPlace)) && player_->coins >= ware.price + reserve)
            BuyWare(land, shop, ware.slot);
    }
    for (int bought = 0; potion != nullptr && bought < kPotionsKept && FreeBagPlaces() > 1 &&
                         CountHeld(IsPotion) < kPotionsKept && player_->coins >= potion->price;
         ++bought) {
        if (!BuyWare(land, shop, potion->slot)) break;
    }
    CloseShop(land, shop);
    WearBest();
}

const itemParameters& Playthrough::WareItem(const WareAt& ware) const {
    return world_.Item(content_.lands[ware.land].shops[ware.shop].wares[ware.slot].item)
        ->parameters;
}

}  // namespace brivell::bot
