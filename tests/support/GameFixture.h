#pragma once

// The small world of tests/content, built by the game's own builders in the game's own order,
// so that a test scene carries every object, field and binding that the game's scene does. The
// scene is not begun: a fixture first sets the numbers its tests start from, then calls Begin()
// when its tests run frames.

#include <filesystem>
#include <string>

#include "SceneFixture.h"
#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "player/PlayerStats.h"
#include "scene/BuildContext.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/ScenePaths.h"
#include "shell/MapSizeSystem.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"

namespace brivell::test {

// tests/content, read once for the whole run; every text there reads "p<id>=" in Polish and
// "t<id>=" in English, every item "pl<id>" / "en<id>" with the icon "icon<id>".
inline const Content& TestContent() {
    static const Content content =
        LoadContent(std::filesystem::path(BRIVELL_SOURCE_CONTENT).parent_path() / "tests/content");
    return content;
}

inline constexpr int kPolish = 0;
inline constexpr int kEnglish = 1;

class GameFixture : public SceneFixture {
protected:
    // `language` is the stored choice the scene is built in.
    explicit GameFixture(int language = kPolish) : GameFixture(TestContent(), language) {}
    // Another world, which outlives the fixture.
    GameFixture(const Content& world, int language) : build(Build(world, language)) {}

    BuildContext build;
    SceneObject& controller = *build.controller;
    SettingsSystem& settings = *build.settings;
    TimeCountingSystem& timers = *build.timers;
    MissionSystem& missions = *build.missions;
    TranslationSystem& texts = *build.translation;
    UiController& ui = *build.uiController;
    SceneObject& playerObject = *build.player;
    PlayerStats& player = *build.stats;
    SceneObject& map = *build.map;
    MapSizeSystem& mapSize = *map.Get<MapSizeSystem>();
    SceneObject& panel = *build.inventory;  // the bag panel
    EqSystem& eq = *panel.Get<EqSystem>();
    SceneObject& catalogue = *scene.FindByPath(scenepaths::kItemCatalogue);
    SceneObject& fightObject = build.fight->object();
    Fight& fight = *build.fight;
    SceneObject& fightPos = *scene.FindByPath(scenepaths::kFightPosition);

    // Nothing pending, as in a game that has just been saved: no journey, boost, rest or
    // resurrection to settle, and today's daily mission already drawn, so that no frame draws
    // one from a test's scripted queue.
    void NothingPending() {
        timers.isAlive = true;
        timers.isDone = true;
        timers.isDoneXp = true;
        timers.isEnergyRestDone = true;
        timers.lastMissionGenerated = device.clock.Now().Date();
        timers.lastMissionClimed = device.clock.Now().Date();
    }

    // The item of the catalogue with the id, made when the content has none: names "pl<id>" /
    // "en<id>", icon "icon<id>".
    itemParameters& CatalogueItem(int id) {
        for (SceneObject* prototype : eq.items) {
            auto* item = prototype->Get<itemParameters>();
            if (item->Id == id) return *item;
        }
        return SceneFixture::CatalogueItem(eq, catalogue, id);
    }

private:
    BuildContext Build(const Content& world, int language) {
        device.prefs.SetInt("language", language);
        BuildContext context(scene, world);
        BuildGame(context);
        return context;
    }
};

}  // namespace brivell::test
