#pragma once

// A small fight scene: the controller with its components, the player with a wired display, the
// inventory, the map, the fight object with its whole display, and one creature. Draws are
// scripted; time moves only through the frames a test runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Fight.h"
#include "combat/enymieStats.h"
#include "items/EqSystem.h"
#include "items/itemParameters.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/MapSizeSystem.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"

namespace brivell::test {

// One fighter's values as the fight zone copies them.
struct Side {
    float hp = 100, ad = 0, md = 0, armor = 0, barrier = 0, dodge = 0, crit = 0;
};

class CombatFixture : public testing::Test {
protected:
    static constexpr int LandCount = 6;
    static constexpr int SkillCount = 10;
    static constexpr int TextCount = 45;
    static constexpr int FightPlaces = 2;
    static constexpr Vec3 WorldSpot{3, 4, 0};  // where the player stands before a fight

    HeadlessPlatform device;
    Scene scene{device.platform()};
    SceneObject& controller = scene.Create("controller", "controller");
    SettingsSystem& settings = controller.Add<SettingsSystem>();
    TimeCountingSystem& timers = controller.Add<TimeCountingSystem>();
    MissionSystem& missions = controller.Add<MissionSystem>();
    TranslationSystem& texts = controller.Add<TranslationSystem>();
    UiController& ui = controller.Add<UiController>();
    SceneObject& playerObject = scene.Create("player", "Player");
    PlayerStats& player = playerObject.Add<PlayerStats>();
    SceneObject& fightPos = scene.Create("fightPos", "fightPos");
    SceneObject& map = scene.Create("map");
    MapSizeSystem& mapSize = map.Add<MapSizeSystem>();
    SceneObject& panel = scene.Create("inventory");
    EqSystem& eq = panel.Add<EqSystem>();
    SceneObject& catalogue = scene.Create("catalogue");
    SceneObject& fightUi = scene.Create("fightUi");
    SceneObject& fightObject = scene.Create("fight", "enymieBattle");
    Fight& fight = fightObject.Add<Fight>();
    SceneObject& creatureObject = scene.Create("creature");
    enymieStats& creature = creatureObject.Add<enymieStats>();

    Button* attackButton = nullptr;
    Button* escapeButton = nullptr;
    Button* runeButton = nullptr;
    Dropdown* landChoice = nullptr;

    CombatFixture() {
        device.system.decimalSeparator = '.';
        for (int id = 0; id < TextCount; ++id) {
            texts.inScriptTextPl.push_back("p" + NumberText(id) + "=");
            texts.inScriptTextEng.push_back("t" + NumberText(id) + "=");
        }
        device.prefs.SetInt("language", 1);
        settings.languageId = 1;
        settings.eq = &panel;
        settings.MapSystem = &map;
        missions.progress.assign(63, 0);
        missions.missionDayliProgress.assign(27, 0);
        missions.missionGoal.assign(27, 1e9f);
        missions.missionsProgress.assign(11, 1);
        missions.eqSys = &panel;
        missions.MapScript = &map;
        mapSize.knownPlaces.assign(LandCount, 0);
        mapSize.knownItems.assign(100, 0);
        BuildShell();
        BuildTimers();
        BuildPlayer();
        BuildInventory();
        BuildFight();
        playerObject.position = WorldSpot;
        scene.Begin();
    }

    // An item of the catalogue, named "pl<id>" / "en<id>".
    SceneObject& Prototype(int id) {
        SceneObject& object = scene.Create("item" + NumberText(id), "", &catalogue);
        auto& item = object.Add<itemParameters>();
        item.Id = id;
        item.Name = {"pl" + NumberText(id), "en" + NumberText(id)};
        object.Add<Image>().sprite = "icon" + NumberText(id);
        eq.items.push_back(&object);
        return object;
    }

    void Engage(const Side& eny, const Side& wyn, int rune = 0) {
        fight.enyHP = eny.hp;
        fight.enyAD = eny.ad;
        fight.enyMD = eny.md;
        fight.enyArmor = eny.armor;
        fight.enyBarier = eny.barrier;
        fight.enyDodge = eny.dodge;
        fight.enyCritChance = eny.crit;
        player.HP = wyn.hp;
        fight.wynHP = wyn.hp;
        fight.wynAD = wyn.ad;
        fight.wynMD = wyn.md;
        fight.wynArmor = wyn.armor;
        fight.wynBarier = wyn.barrier;
        fight.wynDodge = wyn.dodge;
        fight.wynCritChance = wyn.crit;
        fight.RuneUsed = rune;
        fight.FightPlaceId = 1;
        fight.enymieKilled = &creatureObject;
        fight.previousLoc = playerObject.position;
    }

    // Starts the fight with the first-strike draw and runs the one-second wait.
    void StartWithPlayerFirst() {
        device.random.Push(0.9f);
        fight.StartFight();
        Seconds(1.0f);
    }
    void StartWithCreatureFirst() {
        device.random.Push(0.1f);
        fight.StartFight();
    }

    void Seconds(float seconds) { scene.RunFrame(seconds); }

    // A tap on the attack button with the draws of the blow: dodge, the extra draw, critical,
    // the hit sound.
    void Strike(std::initializer_list<float> draws) {
        device.random.Push(draws);
        attackButton->Click();
    }

    bool ButtonsOn() const { return attackButton->interactable && escapeButton->interactable; }
    bool AnyButtonOn() const {
        return attackButton->interactable || escapeButton->interactable || runeButton->interactable;
    }

    double WaitLeft() {
        return timers.DK_dead.ticks / double(DateTime::TicksPerSecond) -
               device.clock.Now().ticks / double(DateTime::TicksPerSecond);
    }

    std::string History() const { return fight.damageHistory->text; }

    std::vector<SceneObject*> Effects(const std::string& name, int count) {
        std::vector<SceneObject*> effects;
        for (int i = 0; i < count; ++i)
            effects.push_back(&scene.Create(name + NumberText(i), "", &fightUi));
        return effects;
    }

    std::vector<SceneObject*> landSpots;

private:
    SceneObject& Hidden(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = scene.Create(name, "", parent);
        object.SetActive(false);
        return object;
    }
    TextLabel* Label(const std::string& name, SceneObject& parent) {
        return &scene.Create(name, "", &parent).Add<TextLabel>();
    }
    Image* MakeImage(const std::string& name, SceneObject& parent) {
        return &scene.Create(name, "", &parent).Add<Image>();
    }
    Button* MakeButton(const std::string& name, SceneObject& parent) {
        return &scene.Create(name, "", &parent).Add<Button>();
    }

    void BuildShell() {
        ui.Ekwipunek = &panel;
        for (SceneObject** shellPanel : {&ui.Profil, &ui.Podroz, &ui.Online, &ui.Ustawienia,
                                         &ui.sureYouWannaQuit, &ui.NotificationsPanel})
            *shellPanel = &Hidden("shellPanel");
    }

    void BuildTimers() {
        SceneObject& hud = scene.Create("hud");
        for (int land = 0; land < LandCount; ++land)
            timers.TravelPanels.push_back(&Hidden("travel" + NumberText(land), &hud));
        timers.inTravel = &Hidden("inTravel", &hud);
        timers.timeLeft = Label("timeLeft", hud);
        timers.Xp_boost_info_obj = &Hidden("boost", &hud);
        timers.XP_boost_Text = Label("boostText", hud);
        timers.DeadPanel = &Hidden("dead", &hud);
        timers.timeToRessurect = Label("resurrect", hud);
        timers.EnergyRestGOInfo = &Hidden("rest", &hud);
        timers.EnergyRestText = Label("restText", hud);
        timers.rainFilter = &Hidden("rain", &hud);
        timers.mapSystem = &map;
        timers.isAlive = true;
        timers.isDone = true;
        timers.isDoneXp = true;
        timers.isEnergyRestDone = true;
        // Today's daily mission is already drawn, so no frame draws one from the scripted queue.
        timers.lastMissionGenerated = device.clock.Now().Date();
        timers.lastMissionClimed = device.clock.Now().Date();
    }

    void BuildPlayer() {
        SceneObject& hud = scene.Create("playerHud");
        for (Image** image : {&player.HPbar, &player.miniHPbar, &player.energybar,
                              &player.miniEnergybar, &player.miniEXPbar, &player.expBar})
            *image = MakeImage("bar", hud);
        for (TextLabel** label :
             {&player.HpPoints, &player.miniHpPoints, &player.energyPoints,
              &player.miniEnergyPoints, &player.expPoints, &player.miniExpPoints, &player.level_t,
              &player.lp_t, &player.coins_text, &player.playerLevelMini})
            *label = Label("label", hud);
        for (int skill = 0; skill < SkillCount; ++skill) {
            player.upgradeProgress.push_back(MakeImage("progress", hud));
            player.UpgradeBtns.push_back(MakeButton("upgrade", hud));
            player.upgradeLevel.push_back(Label("skill", hud));
        }
        for (int detail = 0; detail < 9; ++detail)
            player.playerStatsDetail.push_back(Label("detail", hud));
        player.MaxLevel.assign(SkillCount, 5);
        player.CurrentLevel.assign(SkillCount, 0);
        player.maxLevel.assign(SkillCount, 5);
        player.RequirePoints.assign(SkillCount, 1);
        player.SFXsource = &hud.Add<SoundSource>();
        player.DeathSound = "death";
        player.LevelUpSound = "levelUp";
        player.eq = &panel;
        player.HP = 100;
        player.maxHP = 1000;
        player.Energy = 100;
        player.maxEnergy = 100;
        player.maxXP = 1e6f;
        player.Level = 1;
    }

    void BuildInventory() {
        eq.eqIds.assign(EqSystem::PlaceCount, "");
        eq.emptyImg = "empty";
        for (int place = 0; place < EqSystem::PlaceCount; ++place) {
            Image* slot = MakeImage("slot" + NumberText(place), panel);
            eq.eqItems.push_back(slot);
            eq.rareStarObject.push_back(MakeImage("star" + NumberText(place), panel));
            if (place <= EqSystem::LastEquipmentPlace) {
                eq.equiped.push_back(slot);
                eq.equipedEmpty.push_back("worn" + NumberText(place));
            }
        }
        SceneObject& details = Hidden("details");
        eq.details = &details;
        eq.detailImage = MakeImage("icon", details);
        eq.detailItem = Label("rows", details);
        eq.detailItemName = Label("name", details);
        eq.MoveButton = MakeButton("move", details);
        eq.UseButton = MakeButton("use", details);
        eq.useBtnText = Label("useText", details);
        eq.itemDropped = &Hidden("itemDropped");
        eq.slotUsed = &Hidden("slotUsed");
        eq.eqFullNotice = &Hidden("eqFull");
        eq.AlfaTesterBadge = &Hidden("badge");
        eq.WhileMovingPanel = &Hidden("moving");
        eq.mapScirpt = &map;
        eq.UpdateItems();
    }

    void BuildFight() {
        fightUi.SetActive(false);
        fightObject.Add<SpriteRenderer>();
        fight.FightUi = &fightUi;
        for (int place = 0; place < FightPlaces; ++place) {
            SceneObject& eny = scene.Create("enyPlace" + NumberText(place));
            eny.position = {10.0f + place, 20, 0};
            fight.enyPlacesById.push_back(&eny);
            SceneObject& wyn = scene.Create("playerPlace" + NumberText(place));
            wyn.position = {10.0f + place, 15, 0};
            fight.playerPlaceById.push_back(&wyn);
        }
        fight.EnyHealthBar = MakeImage("health", fightUi);
        fight.enyHPText = Label("hp", fightUi);
        fight.enyADText = Label("ad", fightUi);
        fight.enyMDText = Label("md", fightUi);
        fight.enyArmorText = Label("armor", fightUi);
        fight.enyBarierText = Label("barrier", fightUi);
        fight.enyDodgeText = Label("dodge", fightUi);
        fight.rewards = &Hidden("rewards");
        fight.rewardList = Label("list", *fight.rewards);
        fight.damageHistory = Label("history", fightUi);
        attackButton = MakeButton("attack", fightUi);
        escapeButton = MakeButton("escape", fightUi);
        runeButton = MakeButton("rune", fightUi);
        attackButton->onClick.Bind(fight, &Fight::Attack);
        escapeButton->onClick.Bind(fight, &Fight::Escape);
        runeButton->onClick.Bind(fight, &Fight::UseRune);
        fight.AttackBtn = attackButton;
        fight.EscapeBtn = escapeButton;
        fight.RuneBtn = runeButton;
        fight.enyHitAni = Effects("enyHitAni", 1);
        fight.playerHitAni = Effects("playerHitAni", 1);
        fight.blockAnimationEny = Effects("blockEny", 1);
        fight.blockAnimationPlayer = Effects("blockPlayer", 1);
        for (auto* crits : {&fight.enyCrit, &fight.playerCrit})
            crits->push_back(&scene.Create("crit", "", &fightUi).Add<ParticleEffect>());
        fight.hitSounds = {"hit0", "hit1"};
        fight.SFXsource = &fightObject.Add<SoundSource>();
        fight.blockSound = "block";
        fight.TeleportPanel = &Hidden("teleport", &fightUi);
        landChoice = &scene.Create("lands", "", fight.TeleportPanel).Add<Dropdown>();
        landChoice->options = {"0", "1", "2", "3", "4", "5"};
        for (int land = 0; land < LandCount; ++land) {
            SceneObject& spot = scene.Create("arrival" + NumberText(land));
            spot.position = {100.0f * land, 7, 0};
            landSpots.push_back(&spot);
        }
        fight.placesForEachLand = landSpots;
    }
};

}  // namespace brivell::test
