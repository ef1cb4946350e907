/*
 * Builds the bag panel with its places, details card and throw-away question, and the hidden item
 * prototypes behind it. BuildItemCatalogue has to run first, because BuildInventoryPanel copies
 * its prototypes into the EqSystem; BuildSaleQuestion runs after both and finds the finished trash
 * button by its path. Places share one numbering, equipment first and then the bag, and that
 * number indexes the lists the EqSystem keeps. Building the panel also changes the player's
 * statistics, since items worn from the start are applied here.
 */
#include "scene/InventoryBuilder.h"

#include "items/EqSystem.h"
#include "items/ThrowAwayQuestion.h"
#include "items/itemParameters.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "platform/PanelSwitch.h"
#include "player/PlayerStats.h"
#include "scene/ScenePaths.h"
#include "shell/GameIds.h"
#include "shell/UiController.h"

namespace brivell {
namespace {

constexpr float kPlace = 96;  // an inventory place: a tap target of 48 dp

// Under the close button, the seven equipment places in one row, then the 40 bag places, five to
// a row; ten rows of tap targets fill the panel's height.
constexpr Box kCloseBox{600, 2, 104, 96};
constexpr float kEquipmentTop = 102;
constexpr float kBagTop = 200;
// One unit more than a place's height, so rows never touch: the eighth row starts at 200 + 7 * 97
// = 879 and ends at 975.
constexpr float kBagRowStep = 97;

// Turns a place number into its box within the panel. Place 13 is bag place 6, so column 1 of row
// 1, at x 152 and y 297.
Box PlaceBox(int place) {
    if (place <= EqSystem::LastEquipmentPlace)
        return {12 + place * 100.0f, kEquipmentTop, kPlace, kPlace};
    const int bag = place - EqSystem::LastEquipmentPlace - 1;
    return {12 + (bag % 5) * 140.0f, kBagTop + (bag / 5) * kBagRowStep, 136, kPlace};
}

// Indexed by place number, so the order here fixes which kind of equipment each place pictures.
const char* const kPlaceSprites[kWornPlaces] = {"slot_head",   "slot_body", "slot_weapon",
                                                "slot_shield", "slot_legs", "slot_ring",
                                                "slot_amulet"};

void SetStartingBag(EqSystem& eq, const std::vector<BagEntryDef>& bag) {
    // Every place gets a string, empty or not, so that entries can be written by index; an entry's
    // place must lie below PlaceCount. Item 12 in place 9 becomes "9|12".
    eq.eqIds.assign(EqSystem::PlaceCount, "");
    // Each entry in the string of its own place, as a save would hold it.
    for (const BagEntryDef& entry : bag)
        eq.eqIds[entry.place] = std::to_string(entry.place) + "|" + std::to_string(entry.item);
}

// What is worn from the start counts from the start, as if it had been put on: taking it off
// takes back what it gave.
void WearStartingItems(BuildContext& c) {
    PlayerStats& player = *c.stats;
    for (const BagEntryDef& entry : c.content.newPlayer.bag) {
        // Items that merely lie in the bag give nothing until they are worn.
        if (entry.place >= kWornPlaces) continue;
        // The result is used without a null check, so every item of the starting bag must exist in
        // the content; CheckReferences covers this.
        const itemParameters& item = c.content.FindItem(entry.item)->parameters;
        item.AddStatistics(player, 1);
        player.activeRune += item.runeId;
        player.xpBoost += item.xpBoostPercent;
    }
}

void SetRarityColors(EqSystem& eq, const std::array<Color, kRarities>& colors) {
    // The position in this array is the rarity number, matched with the same index in the colours;
    // reordering one without the other gives items the wrong colour.
    Color* const fields[kRarities] = {&eq.commonColor, &eq.FineColor,      &eq.RareColor,
                                      &eq.EpicColor,   &eq.LegendaryColor, &eq.UltimateColor,
                                      &eq.MythicColor};
    for (int rarity = 0; rarity < kRarities; ++rarity)
        *fields[rarity] = colors[rarity];
}

void BuildPlaces(BuildContext& c, SceneObject& panel, EqSystem& eq) {
    // Runs in place order because the lists are filled by push_back: entry n of eqItems and
    // rareStarObject must belong to place n, and the same holds for the equipment lists.
    for (int place = 0; place < EqSystem::PlaceCount; ++place) {
        const Box box = PlaceBox(place);
        Image& back = c.ui.Fill(&panel, "Place" + std::to_string(place), box, palette::PanelLight);
        const float iconSize = 80;
        // Centres the icon across the place: 28 from the left in a bag place 136 wide, 8 in an
        // equipment place 96 wide.
        Image& icon =
            c.ui.Fill(&back.object(), "Icon", {(box.w - iconSize) / 2, 8, iconSize, iconSize},
                      {1, 1, 1, 1}, eq.emptyImg);
        Button& tap = back.object().Add<Button>();
        tap.onClick.Bind(eq, &EqSystem::ShowDetails, place);
        eq.eqItems.push_back(&icon);
        if (place <= EqSystem::LastEquipmentPlace) {
            // Equipment places show their own sprite at half opacity instead of the common empty
            // image.
            icon.sprite = kPlaceSprites[place];
            icon.color = {1, 1, 1, 0.5f};
            eq.equiped.push_back(&icon);
            eq.equipedEmpty.push_back(kPlaceSprites[place]);
        }
        // Takes the common colour as it is now, so SetRarityColors has to come before the places
        // are built.
        Image& star =
            c.ui.Fill(&back.object(), "Star", {box.w - 30, 4, 26, 26}, eq.commonColor, "icon_star");
        eq.rareStarObject.push_back(&star);
    }
}

ThrowAwayQuestion& BuildThrowAwayQuestion(BuildContext& c, EqSystem& eq) {
    SceneObject& panel = c.Question("ThrowAwayQuestion", {60, 460, 600, 320});
    auto& question = panel.Add<ThrowAwayQuestion>();
    question.inventory = &eq;
    const LocalText& wording = c.UiText("throw_question");
    // The label starts empty and the question keeps both wordings itself, unlike captions made
    // from a key.
    question.question = {wording.pl, wording.en};
    question.label =
        &c.ui.Label(&panel, "Text", {30, 30, 540, 150}, "", 30, TextLabel::Align::Center);
    c.CaptionButton(&panel, scenepaths::kYes, {30, 196, 260, 104}, "yes")
        .onClick.Bind(question, &ThrowAwayQuestion::ThrowAway);
    c.CaptionButton(&panel, scenepaths::kNo, {310, 196, 260, 104}, "no")
        .onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
    return question;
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
    // Made directly rather than as a caption button, because the EqSystem needs the text label
    // itself as well as the button.
    Button& use =
        ui.MakeButton(&details, "Use", {24, 436, 190, 100}, c.UiText("use").pl, &useCaption);
    use.onClick.Bind(eq, &EqSystem::UseItem);
    eq.UseButton = &use;
    eq.useBtnText = useCaption;
    Button& move = c.CaptionButton(&details, "Move", {226, 436, 190, 100}, "move");
    move.onClick.Bind(eq, &EqSystem::MoveItem, 0);
    eq.MoveButton = &move;
    Button& trash = c.CaptionButton(&details, "Trash", {428, 436, 190, 100}, "throw_away");
    // Move is left out of this list; only using and throwing away are subject to the limit.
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
        // Keyed by item id, so a repeated id would leave only the later prototype reachable here.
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
    c.Caption(&panel, "Title", {24, 24, 400, 44}, "panel_bag", 34);
    c.MainPanelCloseButton(panel, panels::Bag, kCloseBox);
    // Set before BuildPlaces, which copies this sprite name into each icon.
    eq.emptyImg = "slot_empty";
    eq.mapScirpt = c.map;
    for (const auto& [id, prototype] : c.prototypes)
        eq.items.push_back(prototype);
    SetStartingBag(eq, c.content.newPlayer.bag);
    WearStartingItems(c);
    SetRarityColors(eq, c.content.rarityColors);
    BuildPlaces(c, panel, eq);
    // The places show the starting inventory from the first frame; finding a free place reads them.
    eq.UpdateItems();
    BuildDetailsPanel(c, panel, eq);

    // Over the last row of the bag, down to the panel's bottom.
    const float movingTop = PlaceBox(EqSystem::PlaceCount - 1).y - 1;
    // The last place is in the row at 879, so the strip starts at 878 and the 98 high cancel
    // button covers that row with one unit to spare above and below.
    SceneObject& moving = c.ui.Fill(&panel, "WhileMoving",
                                    {0, movingTop, 720, kMainArea.h - movingTop, Anchor::Stretch},
                                    palette::PanelLight)
                              .object();
    moving.SetActive(false);
    eq.WhileMovingPanel = &moving;
    c.Caption(&moving, "Text", {24, 27, 440, 44}, "move_hint", 26);
    c.CaptionButton(&moving, "Cancel", {484, 0, 220, 98}, "cancel")
        .onClick.Bind(eq, &EqSystem::CancelMove);
}

void BuildSaleQuestion(BuildContext& c) {
    EqSystem& eq = *c.inventory->Get<EqSystem>();
    // Trash gets its action here because the question it opens is only built now and needs the
    // finished EqSystem. The path must match the names given in BuildDetailsPanel.
    c.inventory->FindChild("Details/Trash")
        ->Get<Button>()
        ->onClick.Bind(BuildThrowAwayQuestion(c, eq), &ThrowAwayQuestion::Ask);
}

}  // namespace brivell
