#include "scene/InventoryBuilder.h"

#include "items/EqSystem.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "platform/PanelSwitch.h"
#include "player/PlayerStats.h"
#include "shell/GameIds.h"
#include "shell/UiController.h"

namespace brivell {
namespace {

constexpr float kPlace = 96;  // an inventory place: a tap target of 48 dp

// The seven equipment places in one row, then the 40 bag places, five to a row.
Box PlaceBox(int place) {
    if (place <= EqSystem::LastEquipmentPlace) return {12 + place * 100.0f, 62, kPlace, kPlace};
    const int bag = place - EqSystem::LastEquipmentPlace - 1;
    return {12 + (bag % 5) * 140.0f, 172 + (bag / 5) * 98.0f, 136, kPlace};
}

const char* const kPlaceSprites[kWornPlaces] = {"slot_head",   "slot_body", "slot_weapon",
                                                "slot_shield", "slot_legs", "slot_ring",
                                                "slot_amulet"};

void SetStartingBag(EqSystem& eq) {
    eq.eqIds.assign(EqSystem::PlaceCount, "");
    // A new player carries a wooden sword and two small potions.
    eq.eqIds[7] = "7|9";
    eq.eqIds[8] = "8|0";
    eq.eqIds[9] = "9|0";
}

void SetRarityColours(EqSystem& eq) {
    // Empty places carry the common colour too, so it stays faint.
    eq.commonColor = {0.85f, 0.85f, 0.85f, 0.35f};
    eq.FineColor = {0.35f, 0.80f, 0.35f, 1};
    eq.RareColor = {0.30f, 0.55f, 0.95f, 1};
    eq.EpicColor = {0.70f, 0.35f, 0.90f, 1};
    eq.LegendaryColor = {0.98f, 0.62f, 0.15f, 1};
    eq.UltimateColor = {0.95f, 0.25f, 0.30f, 1};
    eq.MythicColor = {0.25f, 0.95f, 0.90f, 1};
}

void BuildPlaces(BuildContext& c, SceneObject& panel, EqSystem& eq) {
    for (int place = 0; place < EqSystem::PlaceCount; ++place) {
        const Box box = PlaceBox(place);
        Image& back = c.ui.Fill(&panel, "Place" + std::to_string(place), box, palette::PanelLight);
        const float iconSize = 80;
        Image& icon =
            c.ui.Fill(&back.object(), "Icon", {(box.w - iconSize) / 2, 8, iconSize, iconSize},
                      {1, 1, 1, 1}, eq.emptyImg);
        Button& tap = back.object().Add<Button>();
        tap.onClick.Bind(eq, &EqSystem::ShowDetails, place);
        eq.eqItems.push_back(&icon);
        if (place <= EqSystem::LastEquipmentPlace) {
            icon.sprite = kPlaceSprites[place];
            icon.color = {1, 1, 1, 0.5f};
            eq.equiped.push_back(&icon);
            eq.equipedEmpty.push_back(kPlaceSprites[place]);
        }
        Image& star =
            c.ui.Fill(&back.object(), "Star", {box.w - 30, 4, 26, 26}, eq.commonColor, "icon_star");
        eq.rareStarObject.push_back(&star);
    }
}

void BuildDetailsPanel(BuildContext& c, SceneObject& panel, EqSystem& eq) {
    UiKit& ui = c.ui;
    SceneObject& details =
        ui.Fill(&panel, "Details", {40, 300, 640, 556}, palette::PanelLight).object();
    details.SetActive(false);
    details.Add<PanelSwitch>();
    c.uiController->otherPanels.push_back(&details);
    eq.details = &details;
    eq.detailImage = &ui.Fill(&details, "Icon", {24, 24, 128, 128}, {1, 1, 1, 1});
    eq.detailItemName = &ui.Label(&details, "Name", {170, 40, 350, 90}, "", 32);
    eq.detailItem = &ui.Label(&details, "Rows", {24, 166, 592, 250}, "", 26);
    c.CloseButton(details, {520, 16, 104, 96});
    TextLabel* useCaption = nullptr;
    Button& use =
        ui.MakeButton(&details, "Use", {24, 436, 190, 100}, c.UiText("use").pl, &useCaption);
    use.onClick.Bind(eq, &EqSystem::UseItem);
    eq.UseButton = &use;
    eq.useBtnText = useCaption;
    Button& move = c.CaptionButton(&details, "Move", {226, 436, 190, 100}, "move");
    move.onClick.Bind(eq, &EqSystem::MoveItem, 0);
    eq.MoveButton = &move;
    Button& trash = c.CaptionButton(&details, "Trash", {428, 436, 190, 100}, "throw_away");
    trash.onClick.Bind(eq, &EqSystem::TrashItem);
    eq.ButtonsToLimit = {&use.object(), &trash.object()};
}

}  // namespace

void BuildItemCatalogue(BuildContext& c) {
    // Prototypes are read, never shown: a hidden root keeps them out of every tick.
    SceneObject& catalogue = c.scene.Create("ItemCatalogue");
    catalogue.SetActive(false);
    for (const ItemDef& item : c.content.items) {
        SceneObject& prototype =
            c.scene.Create("Item" + std::to_string(item.parameters.Id), "", &catalogue);
        prototype.Add<itemParameters>(item.parameters);
        prototype.Add<Image>().sprite = item.icon;
        c.prototypes[item.parameters.Id] = &prototype;
    }
}

void BuildInventoryPanel(BuildContext& c) {
    SceneObject& panel = c.ui.Fill(c.canvas, "Inventory", kMainArea, palette::Solid).object();
    panel.SetActive(false);
    c.inventory = &panel;
    c.uiController->Ekwipunek = &panel;
    c.settings->eq = &panel;
    c.missions->eqSys = &panel;
    c.stats->eq = &panel;
    EqSystem& eq = panel.Add<EqSystem>();
    c.Caption(&panel, "Title", {24, 12, 400, 44}, "panel_bag", 34);
    eq.emptyImg = "slot_empty";
    eq.mapScirpt = c.map;
    for (const auto& [id, prototype] : c.prototypes)
        eq.items.push_back(prototype);
    SetStartingBag(eq);
    SetRarityColours(eq);
    BuildPlaces(c, panel, eq);
    // The places show the starting inventory from the first frame; finding a free place reads them.
    eq.UpdateItems();
    BuildDetailsPanel(c, panel, eq);

    SceneObject& moving =
        c.ui.Fill(&panel, "WhileMoving", {0, 856, 720, 120}, palette::PanelLight).object();
    moving.SetActive(false);
    eq.WhileMovingPanel = &moving;
    c.Caption(&moving, "Text", {24, 40, 440, 44}, "move_hint", 26);
    c.CaptionButton(&moving, "Cancel", {484, 10, 220, 100}, "cancel")
        .onClick.Bind(eq, &EqSystem::CancelMove);
}

}  // namespace brivell
