#pragma once

// A player with every display of its statistics, and the controller it talks to, sized as the
// game's scene sizes them: for tests of the player's upkeep and of what reads or changes it.

#include <string>

#include "SceneFixture.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "player/PlayerStats.h"
#include "shell/MapSizeSystem.h"
#include "timers/TimeCountingSystem.h"

namespace brivell::test {

// Neighbours whose own frame work would change the player's numbers under test (the timers
// refill energy and health, the mission check rewrites the level counter).
class StillTimers : public TimeCountingSystem {
public:
    void OnFrame() override {}
};
class StillMissions : public MissionSystem {
public:
    void OnFrame() override {}
};

class PlayerFixture : public SceneFixture {
protected:
    static constexpr int Skills = kSkills;

    SceneObject& controller = scene.Create("controller", std::string(tags::Controller));
    SettingsSystem& settings = controller.Add<SettingsSystem>();
    MissionSystem& missions = controller.Add<StillMissions>();
    TranslationSystem& texts = controller.Add<TranslationSystem>();
    TimeCountingSystem& timers = controller.Add<StillTimers>();
    SceneObject& ui = scene.Create("ui");
    SceneObject& player = scene.Create("player", std::string(tags::Player));
    PlayerStats& stats = player.Add<PlayerStats>();
    SoundSource& sound = player.Add<SoundSource>();

    PlayerFixture() {
        AssembleController();
        AssemblePlayer();
    }

    void SetUp() override { scene.Begin(); }

    void Frame() { scene.RunFrame(0.02f); }

    template <class W>
    W& Widget(const std::string& name) {
        return Child<W>(name, ui);
    }

private:
    void AssembleController() {
        missions.progress.assign(kMissionCounters, 0);
        texts.inScriptTextPl.assign(kInScriptTexts, "");
        texts.inScriptTextEng.assign(kInScriptTexts, "");
        texts.inScriptTextPl[texts::LevelShort] = "Poziom ";
        texts.inScriptTextEng[texts::LevelShort] = "Level ";
        timers.TravelPanels = {&scene.Create("land panel", "", &ui)};
        SceneObject& map = scene.Create("map");
        map.Add<MapSizeSystem>().knownPlaces.assign(kLandCount, 0);
        timers.mapSystem = &map;
        timers.DeadPanel = &scene.Create("dead panel", "", &ui);
        timers.timeToRessurect = &timers.DeadPanel->Add<TextLabel>();
        timers.isEnergyRestDone = true;
        timers.isAlive = true;
        timers.isDone = true;
        timers.isDoneXp = true;
    }

    void AssemblePlayer() {
        stats.HPbar = &Widget<Image>("HPbar");
        stats.HpPoints = &Widget<TextLabel>("HpPoints");
        stats.miniHPbar = &Widget<Image>("miniHPbar");
        stats.miniHpPoints = &Widget<TextLabel>("miniHpPoints");
        stats.energybar = &Widget<Image>("energybar");
        stats.energyPoints = &Widget<TextLabel>("energyPoints");
        stats.miniEnergybar = &Widget<Image>("miniEnergybar");
        stats.miniEnergyPoints = &Widget<TextLabel>("miniEnergyPoints");
        stats.miniEXPbar = &Widget<Image>("miniEXPbar");
        stats.expBar = &Widget<Image>("expBar");
        stats.expPoints = &Widget<TextLabel>("expPoints");
        stats.miniExpPoints = &Widget<TextLabel>("miniExpPoints");
        stats.level_t = &Widget<TextLabel>("level_t");
        stats.lp_t = &Widget<TextLabel>("lp_t");
        stats.coins_text = &Widget<TextLabel>("coins_text");
        stats.playerLevelMini = &Widget<TextLabel>("playerLevelMini");
        for (int i = 0; i < Skills; ++i) {
            stats.upgradeProgress.push_back(&Widget<Image>("upgradeProgress"));
            stats.upgradeProgress.back()->fillAmount = 0;
            stats.UpgradeBtns.push_back(&Widget<Button>("UpgradeBtn"));
            stats.upgradeLevel.push_back(&Widget<TextLabel>("upgradeLevel"));
        }
        stats.CurrentLevel.assign(Skills, 0);
        stats.maxLevel.assign(Skills, 5);
        stats.RequirePoints = {1, 1, 2, 2, 3, 1, 1, 2, 2, 3};
        for (int i = 0; i < 2; ++i) {
            stats.LevelUpObjects.push_back(&scene.Create("level up", "", &ui));
            stats.LevelUpObjects.back()->SetActive(false);
        }
        for (int i = 0; i < kStatisticDetails; ++i) {
            stats.playerStatsDetail.push_back(&Widget<TextLabel>("playerStatsDetail"));
        }
        stats.DeathSound = "death";
        stats.LevelUpSound = "level up";
        stats.SFXsource = &sound;

        stats.HP = stats.maxHP = 100;
        stats.Energy = stats.maxEnergy = 100;
        stats.maxXP = 100;
        stats.Level = 1;
    }
};

}  // namespace brivell::test
