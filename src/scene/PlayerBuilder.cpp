/*
 * Builds the player and the two places that show the player's state, the HUD and the profile
 * panel. BuildPlayer must run first: it creates the PlayerStats and keeps it in c.stats, and the
 * other two hand that component pointers to their bars, labels and buttons. It needs the lands'
 * arrivals, and the HUD needs the timers, whose displays it makes. The HUD in turn comes before
 * BuildFadingNotices, which puts a tap frame on the energy rest's display.
 */
#include "scene/PlayerBuilder.h"

#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "player/PlayerStats.h"
#include "player/SkillHint.h"
#include "shell/GameIds.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"
#include "world/AnimationController.h"
#include "world/PlayerWalker.h"

namespace brivell {
namespace {

// Each key names both the object and its text. The order decides which value label lands at which
// index of playerStatsDetail, so it must match the order in which PlayerStats writes them.
const char* const kDetailKeys[kStatisticDetails] = {"stat_ad",       "stat_md",     "stat_armor",
                                                    "stat_barrier",  "stat_speed",  "stat_dodge",
                                                    "stat_charisma", "stat_escape", "stat_crit"};

// The index is the skill's number passed to Upgrade. A list shorter than kSkills would still
// compile and leave null keys at the end.
const char* const kSkillKeys[kSkills] = {"skill_0", "skill_1", "skill_2", "skill_3", "skill_4",
                                         "skill_5", "skill_6", "skill_7", "skill_8", "skill_9"};

// Flattens the land into one list, row by row from y 0, so tile (x, y) is at y * width + x: with a
// width of 30, tile (2, 1) is entry 32. Each tile is asked at its middle, in the land's own
// coordinates without the origin. The width must be a whole number, or the rows would not match
// the stored one.
SolidGround SolidGroundOf(const LandDef& land) {
    SolidGround ground{land.origin.x, land.origin.y, static_cast<int>(land.Width()), {}};
    for (float y = 0; y < land.Height(); ++y) {
        for (float x = 0; x < land.Width(); ++x)
            ground.solid.push_back(land.IsSolid({x + 0.5f, y + 0.5f, 0}));
    }
    return ground;
}

// Runs parallel to kSkillKeys: the same index means the same skill.
const char* const kSkillRaiseKeys[kSkills] = {
    "skill_raise_0", "skill_raise_1", "skill_raise_2", "skill_raise_3", "skill_raise_4",
    "skill_raise_5", "skill_raise_6", "skill_raise_7", "skill_raise_8", "skill_raise_9"};

void BuildSkillHint(BuildContext& c, SceneObject& panel) {
    auto& hint = panel.Add<SkillHint>();
    hint.player = c.stats;
    // In the order of SkillHint's reasons, as the loop uses the reason's number as the index.
    const char* const keys[SkillHint::ReasonCount] = {"skill_hint_no_points", "skill_hint_first",
                                                      "skill_hint_raise"};
    for (int reason = 0; reason < SkillHint::ReasonCount; ++reason) {
        const LocalText& text = c.UiText(keys[reason]);
        hint.wordings[reason] = {text.pl, text.en};
    }
    hint.label = &c.ui.Label(&panel, "SkillHint", {24, 440, 672, 38}, "", 22);
    hint.label->color = palette::Experience;
}

}  // namespace

void BuildPlayer(BuildContext& c) {
    c.player = &c.scene.Create("Player", std::string(tags::Player));
    SceneObject& player = *c.player;
    // Takes the first arrival, so at least one must have been built.
    player.position = c.arrivals.front()->position;
    player.Add<SpriteRenderer>().sprite = "player";
    auto& body = player.Add<Collider2D>();
    // Narrower than a tile, which leaves 0.15 on either side in a gap one tile wide.
    body.width = 0.7f;
    body.height = 0.7f;
    c.stats = &player.Add<PlayerStats>(c.content.newPlayer.stats);
    PlayerStats& s = *c.stats;
    s.DeathSound = "death";
    s.LevelUpSound = "levelup";
    s.SFXsource = &player.Add<SoundSource>();
    // The right side is evaluated first, so the Animator is already on the player when the
    // AnimationController is added.
    player.Add<AnimationController>().playerAni = &player.Add<Animator>();
    auto& walker = player.Add<PlayerWalker>();
    // Both lists get one entry a land, so an index means the same land in each. A land from x 100
    // with a width of 30 lets the player walk from 100.5 to 129.5.
    for (const LandDef& land : c.content.lands) {
        // Half a tile of margin keeps the player off the border trees.
        walker.landBounds.push_back({land.origin.x + 0.5f, land.origin.y + 0.5f,
                                     land.origin.x + land.Width() - 0.5f,
                                     land.origin.y + land.Height() - 0.5f});
        walker.solidGround.push_back(SolidGroundOf(land));
    }
}

void BuildHud(BuildContext& c) {
    UiKit& ui = c.ui;
    // Opaque: the land's creatures walk under it and must not show through.
    SceneObject& hud =
        ui.Fill(c.canvas, "Hud", {0, 0, 720, playfield::Top}, palette::Solid).object();
    PlayerStats& s = *c.stats;
    // The bar gets the address of the stats' label pointer, so that the text over it can be
    // reached from there.
    s.miniHPbar = &ui.Bar(&hud, "HpBar", {16, 14, 340, 46}, palette::Health, &s.miniHpPoints, 26);
    s.miniEnergybar =
        &ui.Bar(&hud, "EnergyBar", {372, 14, 332, 46}, palette::Energy, &s.miniEnergyPoints, 26);
    // The energy bar's back is the small energy display that flashes when energy is short.
    SceneObject& energyBack = *s.miniEnergybar->object().parent();
    // Bar returns the filling, whose parent is the back; the tag has to be on the back for the
    // display to be found.
    energyBack.tag = tags::MiniEnergy;
    energyBack.Get<Image>()->color = {0, 0, 0, 1};
    // As wide as the health bar: the save's notice has the room beside the level.
    s.miniEXPbar =
        &ui.Bar(&hud, "XpBar", {16, 66, 340, 40}, palette::Experience, &s.miniExpPoints, 24);
    c.Caption(&hud, "LevelCaption", {520, 66, 80, 40}, "level_short", 28, TextLabel::Align::Right);
    s.playerLevelMini = &ui.Label(&hud, "Level", {606, 66, 100, 40}, "", 28);
    ui.Fill(&hud, "CoinIcon", {16, 112, 44, 44}, {1, 1, 1, 1}, "icon_coin");
    s.coins_text = &ui.Label(&hud, "Coins", {68, 116, 156, 44}, "", 28);

    TimeCountingSystem& timers = *c.timers;
    SceneObject& boost =
        ui.Fill(&hud, "XpBoostInfo", {230, 110, 260, 50}, palette::PanelLight).object();
    // Hidden until a boost runs; the timers hold both the object and its text.
    boost.SetActive(false);
    timers.Xp_boost_info_obj = &boost;
    timers.XP_boost_Text = &ui.Label(&boost, "Text", {8, 10, 244, 40}, "", 24);
    SceneObject& rest =
        ui.Fill(&hud, "EnergyRestInfo", {500, 110, 204, 50}, palette::PanelLight).object();
    rest.SetActive(false);
    // BuildFadingNotices uses this object as a parent, so it must be set by then.
    timers.EnergyRestGOInfo = &rest;
    timers.EnergyRestText =
        &ui.Label(&rest, "Text", {8, 10, 188, 40}, "", 24, TextLabel::Align::Right);
    ui.Fill(&rest, "Icon", {6, 6, 38, 38}, {1, 1, 1, 1}, "icon_energy");
}

void BuildProfilePanel(BuildContext& c) {
    UiKit& ui = c.ui;
    SceneObject& panel = ui.Fill(c.canvas, "Profile", kMainArea, palette::Solid).object();
    panel.SetActive(false);
    c.uiController->Profil = &panel;
    PlayerStats& s = *c.stats;
    // The title and the bars leave the close button its corner; the skills fill the height.
    c.Caption(&panel, "Title", {24, 8, 560, 44}, "panel_profile", 34);
    c.MainPanelCloseButton(panel, panels::Profile);
    s.HPbar = &ui.Bar(&panel, "Hp", {24, 58, 564, 44}, palette::Health, &s.HpPoints, 26);
    s.energybar =
        &ui.Bar(&panel, "Energy", {24, 106, 564, 44}, palette::Energy, &s.energyPoints, 26);
    s.expBar = &ui.Bar(&panel, "Xp", {24, 154, 564, 44}, palette::Experience, &s.expPoints, 26);
    c.Caption(&panel, "LevelCaption", {24, 206, 180, 40}, "level");
    s.level_t = &ui.Label(&panel, "Level", {204, 206, 100, 40}, "");
    c.Caption(&panel, "PointsCaption", {324, 206, 290, 40}, "level_points");
    s.lp_t = &ui.Label(&panel, "Points", {620, 206, 80, 40}, "");
    // Two columns of statistics, the line that says what the skills' buttons do, then two
    // columns of skills, each with what it raises and a tap target of 96 px.
    for (int i = 0; i < kStatisticDetails; ++i) {
        // Even numbers go left and odd ones right: statistic 5 is in column 1 of row 2, at x 372
        // and y 328. The caption's 230 and the value's 106 make up the cell's 336.
        const Box cell{24 + (i % 2) * 348.0f, 252 + (i / 2) * 38.0f, 336, 38};
        c.Caption(&panel, kDetailKeys[i], {cell.x, cell.y, 230, cell.h}, kDetailKeys[i], 24);
        s.playerStatsDetail.push_back(&ui.Label(&panel, std::string(kDetailKeys[i]) + "Value",
                                                {cell.x + 230, cell.y, 106, cell.h}, "", 24));
    }
    BuildSkillHint(c, panel);
    for (int i = 0; i < kSkills; ++i) {
        // The same layout for the skills: skill 7 is at x 364 and y 776. The cells are 96 high in
        // steps of 98, which leaves 2 between rows.
        const Box cell{24 + (i % 2) * 340.0f, 482 + (i / 2) * 98.0f, 330, 96};
        SceneObject& row = ui.Fill(&panel, kSkillKeys[i], cell, palette::PanelLight).object();
        c.Caption(&row, "Name", {10, 2, 214, 32}, kSkillKeys[i], 24);
        c.Caption(&row, "Raises", {10, 34, 214, 28}, kSkillRaiseKeys[i], 22);
        s.upgradeLevel.push_back(&ui.Label(&row, "Level", {10, 62, 100, 30}, "", 22));
        Image& progress = ui.Bar(&row, "Progress", {112, 70, 110, 14}, palette::Experience);
        // Empty until the stats fill it, as the skill's progress is not known here.
        progress.fillAmount = 0;
        s.upgradeProgress.push_back(&progress);
        Button& plus = ui.MakeButton(&row, "Upgrade", {230, 1, 96, 96}, "+");
        // The level labels, progress bars and buttons are each added once a skill, so index i in
        // those lists is the skill that this tap raises.
        plus.onClick.Bind(s, &PlayerStats::Upgrade, i);
        // Until the first skill is chosen only the first five can be bought.
        plus.interactable = i < 5;
        s.UpgradeBtns.push_back(&plus);
    }
}

}  // namespace brivell
