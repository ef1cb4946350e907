/*
 * Assembles the whole scene: content is loaded, a context ties it to a new scene, the builders
 * fill that scene in a fixed order, and the scene is begun last. Builders pass results on through
 * the shared context and through objects looked up by path, so moving a call can break a later
 * one.
 */
#include "scene/MakeGame.h"

#include "scene/BuildContext.h"
#include "scene/CreatureCaptionBuilder.h"
#include "scene/FightBuilder.h"
#include "scene/GateBuilder.h"
#include "scene/InventoryBuilder.h"
#include "scene/MapBuilder.h"
#include "scene/MissionsBuilder.h"
#include "scene/NoticesBuilder.h"
#include "scene/PlayerBuilder.h"
#include "scene/PopUpsBuilder.h"
#include "scene/SettingsBuilder.h"
#include "scene/ShellBuilder.h"
#include "scene/ShopBuilder.h"
#include "scene/StorageNoticesBuilder.h"
#include "scene/TimersBuilder.h"
#include "scene/WorldBuilder.h"

namespace brivell {

void BuildGame(BuildContext& c) {
    BuildController(c);
    BuildItemCatalogue(c);
    BuildWorld(c);
    BuildMissionWorld(c);
    BuildPlayer(c);
    BuildFightObject(c);
    BuildCanvas(c);
    BuildHud(c);
    BuildMissionStrip(c);
    BuildFightDisplay(c);
    BuildCreatureCaptions(c);
    BuildProfilePanel(c);
    BuildInventoryPanel(c);
    BuildJourneyPanel(c);
    BuildMap(c);
    BuildShops(c);
    BuildEmptyMainPanels(c);
    BuildActionButton(c);
    BuildMainButtons(c);
    BuildJourneyConfirmation(c);
    BuildFightPopUps(c);
    BuildTimedScreens(c);
    BuildNotices(c);
    BuildPopUpOrder(c);
    // Looks up the strip made by BuildMissionStrip, so it must stay below that call.
    BuildMissionPanels(c);
    BuildGate(c);
    BuildStorageNotices(c);
    BuildSettings(c);
    BuildFadingNotices(c);
    WireTexts(c);
    ApplyStoredLanguage(c);
}

std::unique_ptr<Scene> MakeGame(Platform& platform, const Content& content) {
    auto scene = std::make_unique<Scene>(platform);
    BuildContext context(*scene, content);
    BuildGame(context);
    scene->Begin();
    return scene;
}

std::unique_ptr<Scene> MakeGame(Platform& platform, const std::filesystem::path& contentDir) {
    // The loaded content is a temporary that lasts until the inner call returns, so the scene is
    // built and begun while it exists.
    return MakeGame(platform, LoadContent(contentDir));
}

}  // namespace brivell
