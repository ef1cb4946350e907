/*
 * Checks that the paths by which code outside the scene finds its objects lead somewhere in the
 * default world. NamedPaths gathers them from three sources: the fixed constants, the answers
 * under pop-ups and questions, and the paths built from the ids of the loaded content. The test
 * then builds the game from that same content and looks each one up. Only existence is checked,
 * not what kind of object stands there or whether it is shown.
 */
#include "scene/ScenePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Headless.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

using namespace scenepaths;

// Every path the outside of the game names, for each land, person, stall and bag place of the
// default world.
std::vector<std::string> NamedPaths(const Content& content) {
    // Holds strings, since many of the paths are put together here and have no constant to point
    // to. A path that is gathered twice is merely looked up twice.
    std::vector<std::string> paths;
    // The list is kept by hand: a constant that is not named here is not tested by it, so a new
    // one has to be added.
    for (const char* path : {kLanguagePicker,
                             kLanguagePolish,
                             kLanguageEnglish,
                             kNotificationsNotice,
                             kNotificationsNoticeOk,
                             kHudCoins,
                             kHudLevel,
                             kActionButton,
                             kMissionStrip,
                             kFadingNoticeText,
                             kProfileButton,
                             kBagButton,
                             kJourneyButton,
                             kOnlineButton,
                             kSettingsButton,
                             kProfile,
                             kBag,
                             kBagDetails,
                             kBagDetailsUse,
                             kBagDetailsTrash,
                             kJourney,
                             kJourneyMapButton,
                             kWorldMap,
                             kBestiary,
                             kOnline,
                             kOnlineReportBug,
                             kSettings,
                             kSettingsTransfer,
                             kSettingsRemoveSave,
                             kProfileClose,
                             kBagClose,
                             kJourneyClose,
                             kOnlineClose,
                             kSettingsClose,
                             kMissionProgress,
                             kCreatureCaption,
                             kFightDisplay,
                             kAttack,
                             kRewards,
                             kRewardsOk,
                             kItemDropped,
                             kLevelUp,
                             kJourneyConfirmation,
                             kJourneyGo,
                             kJourneyScreen,
                             kDeathScreen,
                             kQuitQuestion,
                             kQuitYes,
                             kQuitNo,
                             kThrowAwayQuestion,
                             kRemoveSaveQuestion,
                             kSaveTransfer,
                             kSaveTransferRecord,
                             kSaveTransferImport,
                             kSaveTransferExport,
                             kSaveTransferProblem,
                             kImportQuestion,
                             kImportYes,
                             kGameSaved,
                             kProgressNotKept,
                             kWorld,
                             kFightPosition,
                             kItemCatalogue})
        paths.emplace_back(path);
    // The answers by which the front ends know a pop-up that waits for one.
    for (std::string_view popUp : {kNotificationsNotice, kRewards, kItemDropped, kLevelUp})
        paths.push_back(Under(popUp, kOk));
    // A question needs both answers, while the pop-ups above have a single one. Renaming an
    // answer's object in the scene would break the path that Under builds.
    for (std::string_view question :
         {kQuitQuestion, kThrowAwayQuestion, kRemoveSaveQuestion, kImportQuestion}) {
        paths.push_back(Under(question, kYes));
        paths.push_back(Under(question, kNo));
    }
    // What stands in a land is addressed by the land's id together with its own key, so the same
    // person in two lands gives two paths to check.
    for (const LandDef& land : content.lands) {
        paths.push_back(Land(land.id));
        for (const PersonDef& person : land.persons)
            paths.push_back(PersonStanding(land.id, person.person));
        // A road is named by where it starts and where it leads. A way back is a road of the other
        // land and is checked there.
        for (const RoadDef& road : land.roads)
            paths.push_back(Road(land.id, road.to));
        // Shops go by their position in the land's list, counted from 0 in each land, so changing
        // their order changes which stall a path means.
        for (size_t shop = 0; shop < land.shops.size(); ++shop)
            paths.push_back(Shop(land.id, static_cast<int>(shop)));
    }
    // A list apart from the persons of the lands: those give the figure that stands there, these
    // give the panel with its missions. An offer's path takes both the person and the mission.
    for (const MissionPersonDef& person : content.missionPersons) {
        paths.push_back(PersonPanel(person.person));
        for (const MissionOfferDef& offer : person.offers)
            paths.push_back(Offer(person.person, offer.mission));
    }
    // Bag places are counted from 0, so the last one is kInventoryPlaces - 1.
    for (int place = 0; place < kInventoryPlaces; ++place)
        paths.push_back(BagPlace(place));
    return paths;
}

TEST(ScenePathsTest, EveryNamedPathResolvesInTheDefaultGame) {
    HeadlessPlatform device;
    // Loaded once and used for both the game and the paths, so the ids on the two sides cannot
    // differ. The device is declared before the game and therefore outlives it.
    const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    const std::unique_ptr<Scene> game = MakeGame(device.platform(), content);
    // EXPECT goes on after a miss, so one run lists every path that fails. Objects hidden at the
    // start, such as the questions, have to be found as well.
    for (const std::string& path : NamedPaths(content))
        EXPECT_NE(game->FindByPath(path), nullptr) << path;
}

}  // namespace
}  // namespace brivell
