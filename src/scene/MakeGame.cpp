/*
 * Assembles the playable scene from content and holds the small language helpers a front end uses
 * before that. Both ways of making a game end in BuildGame, which fills the scene through a shared
 * context, and only then is the scene begun.
 */
#include "scene/MakeGame.h"

#include "platform/Services.h"
#include "scene/BuildContext.h"
#include "scene/Content.h"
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
#include "shell/GameIds.h"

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
    // The world's button stands under every panel: an open one hides it and takes the taps.
    BuildActionButton(c);
    BuildProfilePanel(c);
    BuildInventoryPanel(c);
    BuildJourneyPanel(c);
    // Needs the journey panel to hang its button on and every creature's template, which it looks
    // up with at() and which throws if one is missing.
    BuildMap(c);
    BuildShops(c);
    BuildEmptyMainPanels(c);
    BuildMainButtons(c);
    BuildJourneyConfirmation(c);
    BuildFightPopUps(c);
    BuildTimedScreens(c);
    BuildNotices(c);
    BuildSaleQuestion(c);
    BuildPopUpOrder(c);
    BuildMissionPanels(c);
    BuildGate(c);
    BuildStorageNotices(c);
    BuildSettings(c);
    BuildFadingNotices(c);
    // Texts and language follow every builder, when all their labels exist.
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
    // The loaded content is a temporary that ends with this statement, so the scene must keep no
    // reference into it.
    return MakeGame(platform, LoadContent(contentDir));
}

std::shared_ptr<const Content> ReadContent(const std::filesystem::path& contentDir) {
    return std::make_shared<const Content>(LoadContent(contentDir));
}

// Codes match exactly: "EN" or "en-GB" gives nothing.
std::optional<int> LanguageOfCode(std::string_view code) {
    if (code == "pl") return 0;
    if (code == "en") return 1;
    return std::nullopt;
}

// Call it before BuildGame, which applies the stored language as its last step. The number is
// stored unchecked.
void StoreChosenLanguage(Prefs& prefs, int language) {
    prefs.SetInt(prefkeys::Language, language);
    prefs.SetInt(prefkeys::LanguageChosen, 1);
}

}  // namespace brivell
