#pragma once

// A small fight scene: the controller with its components, the player with a wired display, the
// inventory, the map, the fight object with its whole display, and one creature. Draws are
// scripted; time moves only through the frames a test runs.

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "combat/Fight.h"
#include "combat/enymieStats.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "player/PlayerStats.h"
#include "shell/MapSizeSystem.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"

namespace brivell::test {

// One fighter's values as the fight zone copies them.
struct Side {
    float hp = 100, ad = 0, md = 0, armor = 0, barrier = 0, dodge = 0, crit = 0;
};

class CombatFixture : public SceneFixture {
protected:
    static constexpr int LandCount = kLandCount;
    static constexpr int FightPlaces = 2;
    static constexpr Vec3 WorldSpot{3, 4, 0};  // where the player stands before a fight

    SceneObject& controller = scene.Create("controller", std::string(tags::Controller));
    SettingsSystem& settings = controller.Add<SettingsSystem>();
    TimeCountingSystem& timers = controller.Add<TimeCountingSystem>();
    MissionSystem& missions = controller.Add<MissionSystem>();
    TranslationSystem& texts = controller.Add<TranslationSystem>();
    UiController& ui = controller.Add<UiController>();
    SceneObject& playerObject = scene.Create("player", std::string(tags::Player));
    PlayerStats& player = playerObject.Add<PlayerStats>();
    SceneObject& fightPos = scene.Create("fightPos", std::string(tags::FightPosition));
    SceneObject& map = scene.Create("map");
    MapSizeSystem& mapSize = map.Add<MapSizeSystem>();
    SceneObject& panel = scene.Create("inventory");
    EqSystem& eq = panel.Add<EqSystem>();
    SceneObject& catalogue = scene.Create("catalogue");
    SceneObject& fightUi = scene.Create("fightUi");
    SceneObject& fightObject = scene.Create("fight", std::string(tags::FightObject));
    Fight& fight = fightObject.Add<Fight>();
    SceneObject& creatureObject = scene.Create("creature");
    enymieStats& creature = creatureObject.Add<enymieStats>();

    Button* attackButton = nullptr;
    Button* escapeButton = nullptr;
    Button* runeButton = nullptr;
    Dropdown* landChoice = nullptr;

    CombatFixture() {
        device.system.decimalSeparator = '.';
        for (int id = 0; id < kInScriptTexts; ++id) {
            texts.inScriptTextPl.push_back("p" + NumberText(id) + "=");
            texts.inScriptTextEng.push_back("t" + NumberText(id) + "=");
        }
        device.prefs.SetInt("language", 1);
        settings.languageId = 1;
        settings.eq = &panel;
        settings.MapSystem = &map;
        missions.progress.assign(kMissionCounters, 0);
        missions.missionDayliProgress.assign(kDailyMissions, 0);
        missions.missionGoal.assign(kDailyMissions, 1e9f);
        missions.missionsProgress.assign(kPersons, 1);
        missions.eqSys = &panel;
        missions.MapScript = &map;
        mapSize.knownPlaces.assign(LandCount, 0);
        mapSize.knownItems.assign(kKnownItemsLength, 0);
        BuildShell();
        BuildTimers();
        BuildPlayer();
        BuildInventory();
        BuildFight();
        playerObject.position = WorldSpot;
        scene.Begin();
    }

    // An item of the catalogue, named "pl<id>" / "en<id>".
    SceneObject& Prototype(int id) { return CatalogueItem(eq, catalogue, id).object(); }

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
        timers.timeLeft = &Child<TextLabel>("timeLeft", hud);
        timers.Xp_boost_info_obj = &Hidden("boost", &hud);
        timers.XP_boost_Text = &Child<TextLabel>("boostText", hud);
        timers.DeadPanel = &Hidden("dead", &hud);
        timers.timeToRessurect = &Child<TextLabel>("resurrect", hud);
        timers.EnergyRestGOInfo = &Hidden("rest", &hud);
        timers.EnergyRestText = &Child<TextLabel>("restText", hud);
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
            *image = &Child<Image>("bar", hud);
        for (TextLabel** label :
             {&player.HpPoints, &player.miniHpPoints, &player.energyPoints,
              &player.miniEnergyPoints, &player.expPoints, &player.miniExpPoints, &player.level_t,
              &player.lp_t, &player.coins_text, &player.playerLevelMini})
            *label = &Child<TextLabel>("label", hud);
        for (int skill = 0; skill < kSkills; ++skill) {
            player.upgradeProgress.push_back(&Child<Image>("progress", hud));
            player.UpgradeBtns.push_back(&Child<Button>("upgrade", hud));
            player.upgradeLevel.push_back(&Child<TextLabel>("skill", hud));
        }
        for (int detail = 0; detail < kStatisticDetails; ++detail)
            player.playerStatsDetail.push_back(&Child<TextLabel>("detail", hud));
        player.MaxLevel.assign(kSkills, 5);
        player.CurrentLevel.assign(kSkills, 0);
        player.maxLevel.assign(kSkills, 5);
        player.RequirePoints.assign(kSkills, 1);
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
        BuildInventoryPanel(eq, panel, map);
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
        fight.EnyHealthBar = &Child<Image>("health", fightUi);
        fight.enyHPText = &Child<TextLabel>("hp", fightUi);
        fight.enyADText = &Child<TextLabel>("ad", fightUi);
        fight.enyMDText = &Child<TextLabel>("md", fightUi);
        fight.enyArmorText = &Child<TextLabel>("armor", fightUi);
        fight.enyBarierText = &Child<TextLabel>("barrier", fightUi);
        fight.enyDodgeText = &Child<TextLabel>("dodge", fightUi);
        fight.rewards = &Hidden("rewards");
        fight.rewardList = &Child<TextLabel>("list", *fight.rewards);
        fight.damageHistory = &Child<TextLabel>("history", fightUi);
        attackButton = &Child<Button>("attack", fightUi);
        escapeButton = &Child<Button>("escape", fightUi);
        runeButton = &Child<Button>("rune", fightUi);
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
            crits->push_back(&Child<ParticleEffect>("crit", fightUi));
        fight.hitSounds = {"hit0", "hit1"};
        fight.SFXsource = &fightObject.Add<SoundSource>();
        fight.blockSound = "block";
        fight.TeleportPanel = &Hidden("teleport", &fightUi);
        landChoice = &Child<Dropdown>("lands", *fight.TeleportPanel);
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
