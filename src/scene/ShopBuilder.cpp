/*
 * Turns the shop definitions of the lands into panels and stalls. For each shop the panel and its
 * ShopSystem come first, then a zone in the land's ground that points to the panel. The ShopSystem
 * is the shared state: its lists of items and prices are filled before the slots are built, and
 * the slots, the details and the notice leave their widgets in it. The slot number ties it all
 * together, as it indexes the wares, the price labels and the buttons' bindings.
 */
#include "scene/ShopBuilder.h"

#include "items/ShopSystem.h"
#include "missions/MissionSystem.h"
#include "scene/WorldBuilder.h"
#include "shell/GameIds.h"
#include "shell/UiController.h"
#include "world/ActiveFalse_timer.h"
#include "world/OnTriggerAction.h"

namespace brivell {
namespace {

constexpr int kColumns = 3;
constexpr size_t kWaresShown = 9;  // three rows above the details
constexpr Box kSlot{0, 0, 216, 150};
constexpr float kSlotsTop = 112;  // below the close button
// The third row of slots starts at 112 + 2 * 158 = 428 and ends at 578, which leaves 12 units
// above this box.
constexpr Box kDetails{24, 590, 672, 380};

// A ware's button: its icon and its price after the discount, under a coin.
Button& BuildSlot(BuildContext& c, SceneObject& panel, ShopSystem& shop, int slot) {
    // Slots fill row by row. Slot 4 is in column 1 and row 1, so x = 12 + 232 = 244 and y = 112 +
    // 158 = 270. The row relies on the integer division being done before the float
    // multiplication.
    const Box box{12 + (slot % kColumns) * (kSlot.w + 16), kSlotsTop + (slot / kColumns) * 158.0f,
                  kSlot.w, kSlot.h};
    Image& back = c.ui.Fill(&panel, "Ware" + std::to_string(slot), box, palette::Button);
    Button& button = back.object().Add<Button>();
    button.onClick.Bind(shop, &ShopSystem::ShowDetails, slot);
    // The sprite is taken from the item's prototype, so the item must be in the catalogue and its
    // prototype must carry an Image; at() throws for an unknown item.
    const SceneObject& prototype = *c.prototypes.at(shop.itemId[slot]);
    c.ui.Fill(&back.object(), "Icon", {60, 6, 96, 96}, {1, 1, 1, 1},
              prototype.Get<Image>()->sprite);
    c.ui.Fill(&back.object(), "Coin", {40, 108, 36, 36}, {1, 1, 1, 1}, "icon_coin");
    // Labels are appended, so slots must be built in ascending order for pricesText[slot] to
    // belong to itemId[slot].
    shop.pricesText.push_back(&c.ui.Label(&back.object(), "Price", {80, 106, 120, 40}, "", 28));
    return button;
}

// Lays out one details box for all the wares of a shop. The icon and the texts stay empty here
// because they depend on the chosen ware; the ShopSystem keeps pointers to them.
void BuildDetails(BuildContext& c, SceneObject& panel, ShopSystem& shop) {
    SceneObject& details = c.ui.Fill(&panel, "Details", kDetails, palette::PanelLight).object();
    details.SetActive(false);
    shop.itemDetails = &details;
    shop.itemImage = &c.ui.Fill(&details, "Icon", {16, 16, 112, 112}, {1, 1, 1, 1});
    shop.itemDetailName = &c.ui.Label(&details, "Name", {144, 16, 512, 60}, "", 30);
    shop.itemParameters = &c.ui.Label(&details, "Rows", {144, 80, 512, 290}, "", 24);
    // Under the icon, clear of the action button, which stays up while the player is at the stall.
    Button& buy = c.CaptionButton(&details, "Buy", {16, 144, 112, 100}, "buy");
    buy.onClick.Bind(shop, &ShopSystem::BuyItem);
    shop.buyButton = &buy;
}

// Says that the bag is full, and goes by itself.
SceneObject& BuildBagFullNotice(BuildContext& c, SceneObject& panel) {
    SceneObject& notice =
        c.ui.Fill(&panel, "BagFull", {60, 380, 600, 200}, palette::Panel).object();
    notice.SetActive(false);
    notice.Add<ActiveFalse_timer>();
    c.Caption(&notice, "Text", {30, 30, 540, 140}, "bag_full", 30, TextLabel::Align::Center);
    return notice;
}

SceneObject& BuildShopPanel(BuildContext& c, const ShopDef& def, const std::string& name) {
    // Checked before the panel is made. A tenth ware would start a fourth row at 112 + 3 * 158 =
    // 586 and run into the details box.
    if (def.wares.size() > kWaresShown) {
        throw ContentError("lands.json: " + name + " sells " + std::to_string(def.wares.size()) +
                           " wares; a shop's panel shows " + std::to_string(kWaresShown));
    }
    SceneObject& panel = c.PopUp(name, kMainArea);
    c.uiController->overLand.push_back(&panel);
    panel.tag = tags::Shop;
    auto& shop = panel.Add<ShopSystem>();
    shop.eq = c.inventory;
    shop.affordableColor = palette::Text;
    shop.tooDearColor = {1.0f, 0.45f, 0.38f, 1};
    for (const WareDef& ware : def.wares) {
        // The list's size before the push is the index this ware gets, the same number its button
        // is bound to below.
        const int slot = static_cast<int>(shop.itemId.size());
        shop.itemId.push_back(ware.item);
        shop.priceToId.push_back(ware.price);
        // Until the first frame shows the discount, the list price stands.
        shop.priceAterSale.push_back(ware.price);
        // A negative counter marks a ware without mission progress. The two lists run in step:
        // counters -1, 4, -1, 7 give slots {1, 3} and counters {4, 7}.
        if (ware.counter >= 0) {
            shop.whatIsMissionRelated.push_back(slot);
            shop.whatProgressItGives.push_back(ware.counter);
        }
    }
    c.Wording(&panel, "Title", {24, 12, 560, 50}, def.name, 34);
    c.CloseButton(panel, {600, 8, 104, 96});
    for (int slot = 0; slot < static_cast<int>(def.wares.size()); ++slot) {
        Button& button = BuildSlot(c, panel, shop, slot);
        // There is one such pointer for all shops, so the last ware marked as a stick is the one
        // the missions get.
        if (def.wares[slot].stick) c.missions->stickBuyButton = &button;
    }
    BuildDetails(c, panel, shop);
    shop.eqIsFull = &BuildBagFullNotice(c, panel);
    shop.SFXsound = &panel.Add<SoundSource>();
    shop.audioClips = {"coin"};
    return panel;
}

}  // namespace

void BuildShops(BuildContext& c) {
    for (const LandDef& land : c.content.lands) {
        // BuildWorld appends the grounds in content order, so a land's id must equal its place in
        // that order, counted from 0.
        SceneObject& ground = *c.lands.at(land.id);
        for (size_t i = 0; i < land.shops.size(); ++i) {
            const ShopDef& def = land.shops[i];
            const std::string name = "Shop" + std::to_string(land.id) + "_" + std::to_string(i);
            SceneObject& panel = BuildShopPanel(c, def, name);
            ZoneAt(c, ground, "Stall" + std::to_string(i), land.World(def.at), def.sprite,
                   OnTriggerAction::ShopZone)
                .shop = &panel;
        }
    }
}

}  // namespace brivell
