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
constexpr int kPotionsKept = 6;
constexpr int kPotionsLow = 2;  // fewer, and the bot goes to the land's stall first
constexpr int kFindsKept = 5;   // of each item that a mission counts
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
    DrinkFor(std::min(ExpectedLoss(kind) * kHealthMargin + 1, player_->maxHP));
}

// Potions enough for what the fight may take beyond full health, and a few besides, from the
// nearest stall that sells one the purse reaches.
void Playthrough::StockUpFor(const CreatureDef& kind) {
    const float wanted = std::max(0.0f, ExpectedLoss(kind) * kHealthMargin - player_->maxHP);
    if (CountHeld(IsPotion) >= kPotionsLow && PotionHealth() >= wanted) return;
    const int land = NearestStall();
    if (land >= 0) ShopForCare(land, 0, wanted);
}

// What the carried potions give back in a fight: drunk when health is low, each fills at most the
// half of the maximum that is then missing, as health never stands above its maximum.
float Playthrough::PotionHealth() const {
    float health = 0;
    for (const Held& h : Bag()) {
        if (h.place >= kWornPlaces && IsPotion(*h.item))
            health += std::min(h.item->add_HP, player_->maxHP / 2);
    }
    return health;
}

// The land with a stall selling a potion for the coins held, fewest journeys away, or -1.
int Playthrough::NearestStall() const {
    int nearest = -1;
    size_t fewest = 0;
    for (const LandDef& land : content_.lands) {
        const auto route = world_.Route(CurrentLand(), land.id);
        const auto wares = world_.WaresOfLand(land.id);
        const WareAt* potion = BestPotion(wares, 0);
        if (!route || potion == nullptr || potion->price > player_->coins) continue;
        if (nearest < 0 || route->size() < fewest) {
            nearest = land.id;
            fewest = route->size();
        }
    }
    return nearest;
}

bool Playthrough::RestoreEnergy() {
    while (player_->Energy < kFightEnergy) {
        const auto held = Bag();
        const auto drink = std::find_if(held.begin(), held.end(), [](const Held& h) {
            return h.place >= kWornPlaces && IsEnergy(*h.item);
        });
        if (drink == held.end() || !UseBagItem(drink->place)) break;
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

// Potions are not limited: the bag opens over the fight, and a drink takes no turn.
void Playthrough::DrinkInFight() {
    DrinkFor(player_->HP + 1);
}

// True when the bag changed: the item drunk, put on or taken off.
bool Playthrough::UseBagItem(int place) {
    const std::vector<std::string> before = bag_->eqIds;
    OpenMainPanel("panel_bag");
    if (Tap(PlacePath(place))) Tap("Canvas/Inventory/Details/Use");
    return bag_->eqIds != before;
}

// The throw-away button asks first, where the game asks.
bool Playthrough::ThrowAway(int place) {
    const std::vector<std::string> before = bag_->eqIds;
    OpenMainPanel("panel_bag");
    if (Tap(PlacePath(place)) && Tap("Canvas/Inventory/Details/Trash"))
        Tap("Canvas/ThrowAwayQuestion/Yes");
    return bag_->eqIds != before;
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
            const int points = player_->LevelPoints;
            Tap("Canvas/Profile/skill_" + std::to_string(skill) + "/Upgrade");
            bought = player_->LevelPoints < points;
            break;
        }
    }
    CloseMainPanel("panel_profile");
}

// One change at a time, each judged afresh. With no free place for the worn item, it goes.
void Playthrough::WearBest() {
    for (int changes = 0; changes < kInventoryPlaces; ++changes) {
        const auto held = Bag();
        const auto better = std::find_if(held.begin(), held.end(), [this](const Held& h) {
            return h.place >= kWornPlaces && h.item->isEquickable &&
                   Worth(h.item) > Worth(WornAt(h.item->eqPlace));
        });
        if (better == held.end()) break;
        const int worn = better->item->eqPlace;
        if (WornAt(worn) != nullptr &&
            !(FreeBagPlaces() > 0 ? UseBagItem(worn) : ThrowAway(worn))) {
            break;
        }
        if (!UseBagItem(better->place)) break;
    }
    CloseMainPanel("panel_bag");
}

// Whether a carried item may go when room is short, at the pass of that sweep: equipment no
// better than what is worn, finds beyond a few of a kind and keepsakes first; then potions and
// energy beyond what the bot keeps; then anything but potions and energy.
bool Playthrough::IsJunk(const itemParameters& item, int pass) const {
    if (item.isEquickable) return Worth(&item) <= Worth(WornAt(item.eqPlace));
    if (item.Id == items::Keepsake) return true;
    if (item.isGivingProgress) {
        const auto held = Bag();
        const auto same = std::count_if(held.begin(), held.end(),
                                        [&item](const Held& h) { return h.item->Id == item.Id; });
        return same > kFindsKept || pass >= 2;
    }
    if (pass >= 1 && IsPotion(item)) return CountHeld(IsPotion) > kPotionsKept;
    if (pass >= 1 && IsEnergy(item)) return CountHeld(IsEnergy) > kPotionsKept;
    return pass >= 2 && !IsPotion(item) && !IsEnergy(item);
}

void Playthrough::TidyBag() {
    for (int pass = 0; pass < 3 && FreeBagPlaces() < kFreePlacesKept; ++pass) {
        for (const Held& h : Bag()) {
            if (FreeBagPlaces() >= kFreePlacesKept) break;
            if (h.place >= kWornPlaces && IsJunk(*h.item, pass)) ThrowAway(h.place);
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
    const float coins = player_->coins;
    const std::string panel = ShopPath(land, shop);
    if (Tap(panel + "/Ware" + std::to_string(slot))) Tap(panel + "/Details/Buy");
    return player_->coins < coins;
}

void Playthrough::CloseShop(int land, int shop) {
    Tap(ShopPath(land, shop) + "/Close");
    StepAside();
}

// The potion that heals the most of the bot's health for a coin.
const WareAt* Playthrough::BestPotion(const std::vector<WareAt>& wares, int shop) const {
    const WareAt* best = nullptr;
    auto worth = [this](const WareAt& w) {
        return std::min(WareItem(w).add_HP, player_->maxHP) / std::max(w.price, 1.0f);
    };
    for (const WareAt& ware : wares) {
        if (ware.shop == shop && IsPotion(WareItem(ware)) &&
            (best == nullptr || worth(ware) > worth(*best))) {
            best = &ware;
        }
    }
    return best;
}

// Room first; potions up to a few and to the health wanted; then equipment that adds more than
// what is worn, while the price of as many potions again stays in the purse.
void Playthrough::ShopForCare(int land, int shop, float wantedHealth) {
    TidyBag();
    if (!VisitShop(land, shop)) return;
    const auto wares = world_.WaresOfLand(land);
    const WareAt* potion = BestPotion(wares, shop);
    while (potion != nullptr &&
           (CountHeld(IsPotion) < kPotionsKept || PotionHealth() < wantedHealth) &&
           FreeBagPlaces() > kFreePlacesKept / 2 && BuyWare(land, shop, potion->slot)) {
    }
    const float reserve = potion != nullptr ? kPotionsKept * potion->price : 0;
    for (const WareAt& ware : wares) {
        const itemParameters& item = WareItem(ware);
        if (ware.shop == shop && item.isEquickable && FreeBagPlaces() > 1 &&
            Worth(&item) > Worth(WornAt(item.eqPlace)) && player_->coins >= ware.price + reserve) {
            BuyWare(land, shop, ware.slot);
        }
    }
    CloseShop(land, shop);
    WearBest();
}

const itemParameters& Playthrough::WareItem(const WareAt& ware) const {
    return world_.Item(content_.lands[ware.land].shops[ware.shop].wares[ware.slot].item)
        ->parameters;
}

}  // namespace brivell::bot
