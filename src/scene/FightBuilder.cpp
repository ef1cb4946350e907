#include "scene/FightBuilder.h"

#include "combat/Fight.h"
#include "platform/PanelSwitch.h"
#include "scene/GateBuilder.h"
#include "scene/ScenePaths.h"
#include "shell/GameIds.h"
#include "world/ActiveFalse_timer.h"

namespace brivell {
namespace {

void BuildRewardPanel(BuildContext& c) {
    SceneObject& panel = c.PopUp("Rewards", {60, 300, 600, 640});
    c.fight->rewards = &panel;
    c.Caption(&panel, "Title", {30, 24, 540, 50}, "victory", 36, TextLabel::Align::Center);
    c.fight->rewardList = &c.ui.Label(&panel, "List", {40, 100, 520, 400}, "", 28);
    c.CaptionButton(&panel, scenepaths::kOk, {190, 510, 220, 104}, "ok")
        .onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
}

void BuildTeleportPanel(BuildContext& c) {
    // Not a pop-up of the back key: the fight waits for the land choice with every button off,
    // so closing the panel without a choice would leave the player stuck in the fight.
    SceneObject& panel =
        c.ui.Fill(c.canvas, "Teleport", {60, 360, 600, 500, Anchor::Middle}, palette::PanelLight)
            .object();
    panel.SetActive(false);
    c.fight->TeleportPanel = &panel;
    c.Caption(&panel, "Question", {30, 30, 540, 80}, "teleport_question", 32,
              TextLabel::Align::Center);
    SceneObject& choice = c.ui.Fill(&panel, "Land", {130, 150, 340, 100}, palette::Panel).object();
    auto& lands = choice.Add<Dropdown>();
    c.teleportLands = &lands;
    // Only the gate leads into the realm, the last land (a choice's number is its land's, so
    // the list ends where the realm begins).
    for (const LandDef& land : c.content.lands) {
        if (land.id == RealmOf(c.content)) break;
        lands.options.push_back(land.name.pl);
    }
    c.ui.MakeButton(&panel, "Previous", {20, 150, 100, 100}, "<")
        .onClick.Bind(lands, &Dropdown::Previous);
    c.ui.MakeButton(&panel, "Next", {480, 150, 100, 100}, ">").onClick.Bind(lands, &Dropdown::Next);
    c.CaptionButton(&panel, "Go", {190, 340, 220, 110}, "journey_go")
        .onClick.Bind(*c.fight, &Fight::Teleport, &lands);
}

}  // namespace

void BuildFightObject(BuildContext& c) {
    SceneObject& fightObject = c.scene.Create("Fight", std::string(tags::FightObject));
    fightObject.Add<SpriteRenderer>();
    c.fight = &fightObject.Add<Fight>();
    Fight& f = *c.fight;
    f.enyPlacesById = c.fightCreaturePlaces;
    f.playerPlaceById = c.fightPlayerPlaces;
    f.placesForEachLand = c.arrivals;
    f.hitSounds = {"hit", "hit2"};
    f.blockSound = "dodge";
    f.SFXsource = &fightObject.Add<SoundSource>();
}

void BuildFightDisplay(BuildContext& c) {
    UiKit& ui = c.ui;
    // Under the HUD, so the player's own bars stay in sight, and over the world but for a strip
    // at the bottom where the two fighters stand at the land's fight place.
    SceneObject& display = ui.Rect(c.canvas, "FightDisplay", {0, 170, 720, 720, Anchor::Stretch});
    display.SetActive(false);
    Fight& f = *c.fight;
    f.FightUi = &display;
    // The creature's picture, name and danger fill the top row (CreatureCaptionBuilder).
    SceneObject& top = ui.Fill(&display, "Enemy", {0, 0, 720, 310}, palette::Solid).object();
    c.fightCreatureRow = &top;
    f.EnyHealthBar = &ui.Bar(&top, "Health", {24, 118, 672, 52}, palette::Health, &f.enyHPText, 28);
    TextLabel** statLabels[] = {&f.enyADText, &f.enyMDText, &f.enyArmorText, &f.enyBarierText,
                                &f.enyDodgeText};
    for (int i = 0; i < static_cast<int>(std::size(statLabels)); ++i) {
        const Box cell{24 + (i % 2) * 348.0f, 178 + (i / 2) * 42.0f, 336, 40};
        *statLabels[i] = &ui.Label(&top, "Stat" + std::to_string(i), cell, "", 26);
    }
    SceneObject& history =
        ui.Fill(&display, "History", {0, 310, 720, 270, Anchor::Stretch}, palette::Solid).object();
    f.damageHistory = &ui.Label(&history, "Text", {24, 10, 672, 250, Anchor::Stretch}, "", 24);
    SceneObject& buttons =
        ui.Fill(&display, "Buttons", {0, 580, 720, 140, Anchor::Bottom}, palette::Solid).object();
    f.AttackBtn = &c.CaptionButton(&buttons, "Attack", {16, 12, 220, 116}, "attack");
    f.AttackBtn->onClick.Bind(f, &Fight::Attack);
    f.EscapeBtn = &c.CaptionButton(&buttons, "Escape", {250, 12, 220, 116}, "escape");
    f.EscapeBtn->onClick.Bind(f, &Fight::Escape);
    f.RuneBtn = &c.CaptionButton(&buttons, "Rune", {484, 12, 220, 116}, "rune");
    f.RuneBtn->onClick.Bind(f, &Fight::UseRune);

    // Flashes over the fighters, in the strip of world below the buttons: the land's fight
    // place lies a unit and a half above its southern edge, at the playfield's bottom.
    SceneObject& flashes = ui.Rect(&display, "Flashes", {0, 720, 720, 266, Anchor::Bottom});
    auto flash = [&](const char* name, Box box, Color color) {
        SceneObject& o = ui.Fill(&flashes, name, box, color).object();
        o.SetActive(false);
        // A flash goes by itself; the fight only shows it again for the next blow.
        o.Add<ActiveFalse_timer>().time = 0.3f;
        return &o;
    };
    // A blow flashes over the one it lands on, and a critical one bursts into sparks there.
    f.playerHitAni = {flash("PlayerHit", {412, 24, 136, 96}, {1, 0.2f, 0.2f, 0.45f})};
    f.enyHitAni = {flash("EnemyHit", {220, 24, 136, 96}, {1, 0.2f, 0.2f, 0.45f})};
    f.enyCrit = {&f.playerHitAni.front()->Add<ParticleEffect>()};
    f.playerCrit = {&f.enyHitAni.front()->Add<ParticleEffect>()};
    f.blockAnimationPlayer = {flash("PlayerBlock", {224, 0, 128, 40}, {1, 1, 1, 0.8f})};
    f.blockAnimationEny = {flash("EnemyBlock", {416, 0, 128, 40}, {1, 1, 1, 0.8f})};
}

void BuildFightPopUps(BuildContext& c) {
    BuildRewardPanel(c);
    BuildTeleportPanel(c);
}

}  // namespace brivell
