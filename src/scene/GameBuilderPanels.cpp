// The heads-up display, the action button and the three main panels the player opens.

#include "items/EqSystem.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Animator.h"
#include "platform/PanelSwitch.h"
#include "player/PlayerStats.h"
#include "scene/GameBuilder.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

// The boxes are x, y, width and height. The HUD ends at y 170 and the panel buttons begin at 1156,
// so this area, from 176 to 1152, leaves a gap of 6 px above and 4 px below.
constexpr Box kMainArea{0, 176, 720, 976};  // between the HUD and the panel buttons
constexpr float kPlace = 96;                // an inventory place: a tap target of 48 dp

// The seven equipment places in one row, then the 40 bag places, five to a row.
Box PlaceBox(int place) {
    // Worn places step by 100 px, so the seventh, place 6, runs from x 612 to 708 on the 720 px
    // wide panel.
    if (place <= EqSystem::LastEquipmentPlace) return {12 + place * 100.0f, 62, kPlace, kPlace};
    const int bag = place - EqSystem::LastEquipmentPlace - 1;
    // The whole-number division gives the row and the remainder the column. Place 13 is bag index
    // 6, so column 1 and row 1, at x 152 and y 270. The last place, 46, ends at y 954, still
    // inside the 976 px of the main area.
    return {12 + (bag % 5) * 140.0f, 172 + (bag / 5) * 98.0f, 136, kPlace};
}

// Indexed by place number, so the order here decides which picture stands in which worn place.
const char* const kPlaceSprites[7] = {"slot_head", "slot_body", "slot_weapon", "slot_shield",
                                      "slot_legs", "slot_ring", "slot_amulet"};

// Each key is both the text key of the caption and the base of the object names. The value labels
// go into playerStatsDetail in this order, so moving a key here moves the meaning of every index
// there.
const char* const kDetailKeys[9] = {"stat_ad",       "stat_md",     "stat_armor",
                                    "stat_barrier",  "stat_speed",  "stat_dodge",
                                    "stat_charisma", "stat_escape", "stat_crit"};

// The position in this list is the skill number that the upgrade button passes to
// PlayerStats::Upgrade.
const char* const kSkillKeys[10] = {"skill_0", "skill_1", "skill_2", "skill_3", "skill_4",
                                    "skill_5", "skill_6", "skill_7", "skill_8", "skill_9"};

}  // namespace

// Builds the strip that stays above the main panels and hands its bars and labels to PlayerStats
// and TimeCountingSystem by pointer. Both must exist before this runs, and the objects must
// outlive those pointers.
void GameBuilder::BuildHud() {
    SceneObject& hud = ui_.Fill(canvas_, "Hud", {0, 0, 720, 170}, palette::Panel).object();
    PlayerStats& s = *stats_;
    // Bar returns the filling image, whose parent is the back of the bar. The address passed near
    // the end receives the label for the points.
    s.miniHPbar = &ui_.Bar(&hud, "HpBar", {16, 14, 340, 46}, palette::Health, &s.miniHpPoints, 26);
    s.miniEnergybar =
        &ui_.Bar(&hud, "EnergyBar", {372, 14, 332, 46}, palette::Energy, &s.miniEnergyPoints, 26);
    // The energy bar's back is the small energy display that flashes when energy is short.
    SceneObject& energyBack = *s.miniEnergybar->object().parent();
    // Tag and colour go on the parent, not on the returned image, because the filling only covers
    // the part that is left.
    energyBack.tag = "miniEn";
    energyBack.Get<Image>()->color = {0, 0, 0, 1};
    s.miniEXPbar =
        &ui_.Bar(&hud, "XpBar", {16, 66, 470, 40}, palette::Experience, &s.miniExpPoints, 24);
    Caption(&hud, "LevelCaption", {500, 66, 100, 40}, "level_short", 28, TextLabel::Align::Right);
    s.playerLevelMini = &ui_.Label(&hud, "Level", {606, 66, 100, 40}, "", 28);
    ui_.Fill(&hud, "CoinIcon", {16, 112, 44, 44}, {1, 1, 1, 1}, "icon_coin");
    s.coins_text = &ui_.Label(&hud, "Coins", {68, 116, 200, 44}, "", 28);

    SceneObject& boost =
        ui_.Fill(&hud, "XpBoostInfo", {280, 110, 210, 50}, palette::PanelLight).object();
    // The box starts hidden with an empty text; the timers get both pointers so they can fill the
    // text and show the box while a boost runs.
    boost.SetActive(false);
    timers_->Xp_boost_info_obj = &boost;
    timers_->XP_boost_Text = &ui_.Label(&boost, "Text", {8, 10, 194, 40}, "", 24);
    SceneObject& rest =
        ui_.Fill(&hud, "EnergyRestInfo", {500, 110, 204, 50}, palette::PanelLight).object();
    rest.SetActive(false);
    timers_->EnergyRestGOInfo = &rest;
    timers_->EnergyRestText =
        &ui_.Label(&rest, "Text", {8, 10, 188, 40}, "", 24, TextLabel::Align::Right);
    ui_.Fill(&rest, "Icon", {6, 6, 38, 38}, {1, 1, 1, 1}, "icon_energy");
}

// Makes the round-the-clock action button at the lower right. It reaches from y 972 to 1120 and so
// lies within the area the main panels take when they are open. No click is bound here; the button
// and its icon carry separate tags by which they can be found.
void GameBuilder::BuildActionButton() {
    Image& back = ui_.Fill(canvas_, "ActionButton", {556, 972, 148, 148}, palette::Button);
    back.object().tag = "actionbtn";
    back.object().Add<Button>();
    back.object().Add<Animator>().SetTrigger("down");
    // A margin of 26 px on both sides of 96 px centres the icon in the 148 px button.
    Image& icon = ui_.Fill(&back.object(), "Icon", {26, 26, 96, 96}, {1, 1, 1, 1}, "icon_fight");
    icon.object().tag = "actionChild";
}

void GameBuilder::BuildMainButtons() {
    SceneObject& bar =
        ui_.Fill(canvas_, "PanelButtons", {0, 1156, 720, 124}, palette::Panel).object();
    const char* keys[] = {"panel_profile", "panel_bag", "panel_journey"};
    // The loop index is what OpenClose receives, so the order of the keys must match the
    // controller's panel numbers: 0 profile, 1 bag, 2 journey. The buttons start at x 16, 250 and
    // 484, and the last ends at 704.
    for (int loc = 0; loc < 3; ++loc) {
        Button& button =
            CaptionButton(&bar, keys[loc], {16 + loc * 234.0f, 12, 220, 100}, keys[loc]);
        button.onClick.Bind(*uiController_, &UiController::OpenClose, loc);
    }
}

// Fills the panel top down with fixed heights: bars, level line, statistics, skills. Making one
// block taller means moving all those below it. The pointer lists it fills in PlayerStats are
// indexed by statistic or skill number, so each must be filled exactly once and in loop order.
void GameBuilder::BuildProfilePanel() {
    SceneObject& panel = ui_.Fill(canvas_, "Profile", kMainArea, palette::Solid).object();
    panel.SetActive(false);
    uiController_->Profil = &panel;
    PlayerStats& s = *stats_;
    Caption(&panel, "Title", {24, 8, 672, 44}, "panel_profile", 34);
    s.HPbar = &ui_.Bar(&panel, "Hp", {24, 58, 672, 44}, palette::Health, &s.HpPoints, 26);
    s.energybar =
        &ui_.Bar(&panel, "Energy", {24, 106, 672, 44}, palette::Energy, &s.energyPoints, 26);
    s.expBar = &ui_.Bar(&panel, "Xp", {24, 154, 672, 44}, palette::Experience, &s.expPoints, 26);
    Caption(&panel, "LevelCaption", {24, 206, 180, 40}, "level");
    s.level_t = &ui_.Label(&panel, "Level", {204, 206, 100, 40}, "");
    Caption(&panel, "PointsCaption", {324, 206, 290, 40}, "level_points");
    s.lp_t = &ui_.Label(&panel, "Points", {620, 206, 80, 40}, "");
    // Two columns of statistics, then two columns of skills, each a tap target of 96 px.
    for (int i = 0; i < 9; ++i) {
        // The remainder picks the column and the division the row. Statistic 3 lands at x 372, y
        // 294; the ninth stands alone in the left column and ends at y 460, 8 px above the skills.
        const Box cell{24 + (i % 2) * 348.0f, 252 + (i / 2) * 42.0f, 336, 40};
        Caption(&panel, kDetailKeys[i], {cell.x, cell.y, 230, cell.h}, kDetailKeys[i], 24);
        // The suffix keeps the name of the value label apart from that of its caption, which uses
        // the bare key.
        s.playerStatsDetail.push_back(&ui_.Label(&panel, std::string(kDetailKeys[i]) + "Value",
                                                 {cell.x + 230, cell.y, 106, cell.h}, "", 24));
    }
    for (int i = 0; i < 10; ++i) {
        // Skill 9 sits in the right column of the fifth row, at x 364 and y 868, and ends at 966,
        // which leaves 10 px of the panel.
        const Box cell{24 + (i % 2) * 340.0f, 468 + (i / 2) * 100.0f, 330, 98};
        SceneObject& row = ui_.Fill(&panel, kSkillKeys[i], cell, palette::PanelLight).object();
        Caption(&row, "Name", {10, 6, 214, 36}, kSkillKeys[i], 24);
        s.upgradeLevel.push_back(&ui_.Label(&row, "Level", {10, 48, 120, 34}, "", 24));
        Image& progress = ui_.Bar(&row, "Progress", {130, 56, 92, 20}, palette::Experience);
        // A skill starts with an empty bar.
        progress.fillAmount = 0;
        s.upgradeProgress.push_back(&progress);
        Button& plus = ui_.MakeButton(&row, "Upgrade", {230, 1, 96, 96}, "+");
        // One method serves all ten buttons, with the skill number bound as its argument.
        plus.onClick.Bind(*stats_, &PlayerStats::Upgrade, i);
        // Until the first skill is chosen only the first five can be bought.
        plus.interactable = i < 5;
        // upgradeLevel, upgradeProgress and UpgradeBtns grow together, so one index means the same
        // skill in all three.
        s.UpgradeBtns.push_back(&plus);
    }
}

// Puts an EqSystem on the panel and gives the panel to everyone who needs the inventory.
// BuildNotices later fetches the EqSystem through inventory_, so this must run first. Inside, the
// empty picture, the item ids and the colours are set before the places are made, because the
// places and UpdateItems use them.
void GameBuilder::BuildInventoryPanel() {
    SceneObject& panel = ui_.Fill(canvas_, "Inventory", kMainArea, palette::Solid).object();
    panel.SetActive(false);
    inventory_ = &panel;
    uiController_->Ekwipunek = &panel;
    settings_->eq = &panel;
    missions_->eqSys = &panel;
    stats_->eq = &panel;
    EqSystem& eq = panel.Add<EqSystem>();
    Caption(&panel, "Title", {24, 12, 400, 44}, "panel_bag", 34);
    eq.emptyImg = "slot_empty";
    eq.mapScirpt = map_;
    // Needs the prototypes to be made already; only their pointers are taken over.
    for (const auto& [id, prototype] : prototypes_)
        eq.items.push_back(prototype);
    // One empty string for every place makes each place number a valid index from here on.
    eq.eqIds.assign(EqSystem::PlaceCount, "");
    // A new player carries a wooden sword and two small potions.
    eq.eqIds[7] = "7|9";
    // The string is the place, a bar and the item id, so this is item 0 in place 8. The number
    // before the bar repeats the index and must agree with it.
    eq.eqIds[8] = "8|0";
    eq.eqIds[9] = "9|0";
    // Empty places carry the common colour too, so it stays faint.
    eq.commonColor = {0.85f, 0.85f, 0.85f, 0.35f};
    eq.FineColor = {0.35f, 0.80f, 0.35f, 1};
    eq.RareColor = {0.30f, 0.55f, 0.95f, 1};
    eq.EpicColor = {0.70f, 0.35f, 0.90f, 1};
    eq.LegendaryColor = {0.98f, 0.62f, 0.15f, 1};
    eq.UltimateColor = {0.95f, 0.25f, 0.30f, 1};
    eq.MythicColor = {0.25f, 0.95f, 0.90f, 1};
    // Each round adds one entry to eqItems and rareStarObject, so their index is the place number.
    // The worn places come first, which makes the same true of equiped and equipedEmpty.
    for (int place = 0; place < EqSystem::PlaceCount; ++place) {
        const Box box = PlaceBox(place);
        Image& back = ui_.Fill(&panel, "Place" + std::to_string(place), box, palette::PanelLight);
        const float iconSize = 80;
        // The icon is centred across the place: the margin is 28 px in a bag place of 136 px and 8
        // px in a worn place of 96 px.
        Image& icon =
            ui_.Fill(&back.object(), "Icon", {(box.w - iconSize) / 2, 8, iconSize, iconSize},
                     {1, 1, 1, 1}, eq.emptyImg);
        // The button is on the back rather than the icon, so the whole place takes the tap.
        Button& tap = back.object().Add<Button>();
        tap.onClick.Bind(eq, &EqSystem::ShowDetails, place);
        eq.eqItems.push_back(&icon);
        if (place <= EqSystem::LastEquipmentPlace) {
            // An empty worn place shows a half-transparent picture of what belongs there instead
            // of the plain empty one. The sprite name is also kept in equipedEmpty under the same
            // index.
            icon.sprite = kPlaceSprites[place];
            icon.color = {1, 1, 1, 0.5f};
            eq.equiped.push_back(&icon);
            eq.equipedEmpty.push_back(kPlaceSprites[place]);
        }
        Image& star =
            ui_.Fill(&back.object(), "Star", {box.w - 30, 4, 26, 26}, eq.commonColor, "icon_star");
        eq.rareStarObject.push_back(&star);
    }
    // The places show the starting inventory from the first frame; finding a free place reads them.
    eq.UpdateItems();
    BuildDetailsPanel(panel, eq);

    SceneObject& moving =
        ui_.Fill(&panel, "WhileMoving", {0, 856, 720, 120}, palette::PanelLight).object();
    // Shown while an item is being moved. The strip starts at y 856, just where the details panel
    // ends, and covers the last bag row.
    moving.SetActive(false);
    eq.WhileMovingPanel = &moving;
    Caption(&moving, "Text", {24, 40, 440, 44}, "move_hint", 26);
    CaptionButton(&moving, "Cancel", {484, 10, 220, 100}, "cancel")
        .onClick.Bind(eq, &EqSystem::CancelMove);
}

// Builds the hidden panel about one item; its picture, name and rows stay blank until EqSystem
// fills them. The buttons call straight back into the same EqSystem.
void GameBuilder::BuildDetailsPanel(SceneObject& panel, EqSystem& eq) {
    SceneObject& details =
        ui_.Fill(&panel, "Details", {40, 300, 640, 556}, palette::PanelLight).object();
    details.SetActive(false);
    // Must come before CloseButton, which fetches the switch from the panel and binds to it
    // without a check.
    details.Add<PanelSwitch>();
    uiController_->otherPanels.push_back(&details);
    eq.details = &details;
    eq.detailImage = &ui_.Fill(&details, "Icon", {24, 24, 128, 128}, {1, 1, 1, 1});
    eq.detailItemName = &ui_.Label(&details, "Name", {170, 40, 350, 90}, "", 32);
    eq.detailItem = &ui_.Label(&details, "Rows", {24, 166, 592, 250}, "", 26);
    CloseButton(details, {520, 16, 104, 96});
    // The caption of this button is kept by EqSystem, which can change it. It is therefore made
    // with MakeButton instead of CaptionButton, so it is not entered among the labels that switch
    // with the language.
    TextLabel* useCaption = nullptr;
    Button& use =
        ui_.MakeButton(&details, "Use", {24, 436, 190, 100}, UiText("use").pl, &useCaption);
    use.onClick.Bind(eq, &EqSystem::UseItem);
    eq.UseButton = &use;
    eq.useBtnText = useCaption;
    Button& move = CaptionButton(&details, "Move", {226, 436, 190, 100}, "move");
    move.onClick.Bind(eq, &EqSystem::MoveItem, 0);
    eq.MoveButton = &move;
    Button& trash = CaptionButton(&details, "Trash", {428, 436, 190, 100}, "throw_away");
    trash.onClick.Bind(eq, &EqSystem::TrashItem);
    // Move is left out on purpose of this list, so limiting the buttons leaves it alone.
    eq.ButtonsToLimit = {&use.object(), &trash.object()};
}

// Makes one page per land, all in the same box, so only one of them can sensibly be shown at a
// time. TravelPanels follows the order of the lands in the content.
void GameBuilder::BuildJourneyPanel() {
    SceneObject& panel = ui_.Fill(canvas_, "Journey", kMainArea, palette::Solid).object();
    panel.SetActive(false);
    uiController_->Podroz = &panel;
    Caption(&panel, "Title", {24, 12, 672, 44}, "panel_journey", 34);
    for (const LandDef& land : content_.lands) {
        SceneObject& info = ui_.Rect(&panel, "Land" + std::to_string(land.id), {24, 80, 672, 400});
        TextLabel& name = ui_.Label(&info, "Name", {0, 0, 672, 50}, land.name.pl, 32);
        // Land names have no key among the interface texts, so they go into the two lists
        // directly. Both must get an entry each time, since a Polish text and its English one are
        // paired by index.
        translation_->PolishTexts.push_back(land.name.pl);
        translation_->EnglishTexts.push_back(land.name.en);
        translation_->AllSmallTexts.push_back(&name);
        Caption(&info, "Hint", {0, 70, 672, 200}, "journey_hint", 26);
        timers_->TravelPanels.push_back(&info);
    }
}

void GameBuilder::BuildEmptyMainPanels() {
    // The online and settings panels have no buttons yet; they exist so that every main panel
    // the interface controller knows is there.
    for (SceneObject** slot : {&uiController_->Online, &uiController_->Ustawienia}) {
        // The loop runs over the addresses of the controller's pointers, so one body can choose
        // the name by comparing addresses and then store the new panel in the right field.
        SceneObject& panel =
            ui_.Fill(canvas_, slot == &uiController_->Online ? "Online" : "Settings", kMainArea,
                     palette::Solid)
                .object();
        panel.SetActive(false);
        *slot = &panel;
    }
}

}  // namespace brivell
