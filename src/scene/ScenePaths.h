#pragma once

// The scene paths that the outside of the game relies on: the front ends (the action key and a
// tap beside a pop-up know its answers by name), the scenario runner and its scripts
// (tests/scenarios, docs/*.scn), the browser test (web/test/play.mjs) and the page's
// brivell.inspect, and the tests that play the game. A path names objects from a root down,
// joined by '/'. ScenePathsTest builds the default game and finds every path named here, so
// renaming one of these objects fails it: rename it here too, and in the scripts and the browser
// test, which spell the paths out.

#include <string>
#include <string_view>

namespace brivell::scenepaths {

// The answers of a pop-up that waits for one, each a button of that name under it.
inline constexpr const char* kOk = "Ok";
inline constexpr const char* kYes = "Yes";
inline constexpr const char* kNo = "No";

// The first start: the language, then the notifications notice.
inline constexpr const char* kLanguagePicker = "Canvas/LanguagePicker";
inline constexpr const char* kLanguagePolish = "Canvas/LanguagePicker/Polish";
inline constexpr const char* kLanguageEnglish = "Canvas/LanguagePicker/English";
inline constexpr const char* kNotificationsNotice = "Canvas/NotificationsNotice";
inline constexpr const char* kNotificationsNoticeOk = "Canvas/NotificationsNotice/Ok";

// Always on the screen.
inline constexpr const char* kHudCoins = "Canvas/Hud/Coins";
inline constexpr const char* kHudLevel = "Canvas/Hud/Level";
inline constexpr const char* kActionButton = "Canvas/ActionButton";
inline constexpr const char* kMissionStrip = "Canvas/MissionStrip";
inline constexpr const char* kFadingNoticeText = "Canvas/FadingNotices/Text";
inline constexpr const char* kProfileButton = "Canvas/PanelButtons/panel_profile";
inline constexpr const char* kBagButton = "Canvas/PanelButtons/panel_bag";
inline constexpr const char* kJourneyButton = "Canvas/PanelButtons/panel_journey";
inline constexpr const char* kOnlineButton = "Canvas/PanelButtons/panel_online";
inline constexpr const char* kSettingsButton = "Canvas/PanelButtons/panel_settings";

// The guide's text for the keyboard, the mouse and touch, and the one for a gamepad.
inline constexpr const char* kGuideText = "Canvas/Guide/Text";
inline constexpr const char* kGuidePadText = "Canvas/Guide/PadText";

// The main panels and what is tapped in them.
inline constexpr const char* kProfile = "Canvas/Profile";
inline constexpr const char* kBag = "Canvas/Inventory";
inline constexpr const char* kBagDetails = "Canvas/Inventory/Details";
inline constexpr const char* kBagDetailsUse = "Canvas/Inventory/Details/Use";
inline constexpr const char* kBagDetailsTrash = "Canvas/Inventory/Details/Trash";
inline constexpr const char* kJourney = "Canvas/Journey";
inline constexpr const char* kJourneyMapButton = "Canvas/Journey/MapButton";
inline constexpr const char* kWorldMap = "Canvas/WorldMap";
inline constexpr const char* kBestiary = "Canvas/Bestiary";
inline constexpr const char* kOnline = "Canvas/Online";
inline constexpr const char* kOnlineReportBug = "Canvas/Online/ReportBug";
inline constexpr const char* kSettings = "Canvas/Settings";
inline constexpr const char* kSettingsTransfer = "Canvas/Settings/Transfer";
inline constexpr const char* kSettingsRemoveSave = "Canvas/Settings/RemoveSave";
inline constexpr const char* kMissionProgress = "Canvas/MissionProgress";
// Each main panel's close button, which closes it as its bar button does.
inline constexpr const char* kProfileClose = "Canvas/Profile/Close";
inline constexpr const char* kBagClose = "Canvas/Inventory/Close";
inline constexpr const char* kJourneyClose = "Canvas/Journey/Close";
inline constexpr const char* kOnlineClose = "Canvas/Online/Close";
inline constexpr const char* kSettingsClose = "Canvas/Settings/Close";

// Fights and what a victory brings, shown one after the other.
inline constexpr const char* kCreatureCaption = "Canvas/CreatureCaption";
inline constexpr const char* kFightDisplay = "Canvas/FightDisplay";
inline constexpr const char* kAttack = "Canvas/FightDisplay/Buttons/Attack";
inline constexpr const char* kRewards = "Canvas/Rewards";
inline constexpr const char* kRewardsOk = "Canvas/Rewards/Ok";
inline constexpr const char* kItemDropped = "Canvas/ItemDropped";
inline constexpr const char* kLevelUp = "Canvas/LevelUp";

// Journeys and the timed screens.
inline constexpr const char* kJourneyConfirmation = "Canvas/JourneyConfirmation";
inline constexpr const char* kJourneyGo = "Canvas/JourneyConfirmation/Go";
inline constexpr const char* kJourneyScreen = "Canvas/JourneyScreen";
inline constexpr const char* kDeathScreen = "Canvas/DeathScreen";

// Questions, the save transfer and the storage's notices.
inline constexpr const char* kQuitQuestion = "Canvas/QuitQuestion";
inline constexpr const char* kQuitYes = "Canvas/QuitQuestion/Yes";
inline constexpr const char* kQuitNo = "Canvas/QuitQuestion/No";
inline constexpr const char* kThrowAwayQuestion = "Canvas/ThrowAwayQuestion";
inline constexpr const char* kRemoveSaveQuestion = "Canvas/RemoveSaveQuestion";
inline constexpr const char* kSaveTransfer = "Canvas/SaveTransfer";
inline constexpr const char* kSaveTransferRecord = "Canvas/SaveTransfer/Record";
inline constexpr const char* kSaveTransferImport = "Canvas/SaveTransfer/Import";
inline constexpr const char* kSaveTransferExport = "Canvas/SaveTransfer/Export";
inline constexpr const char* kSaveTransferProblem = "Canvas/SaveTransfer/Problem";
inline constexpr const char* kImportQuestion = "Canvas/ImportQuestion";
inline constexpr const char* kImportYes = "Canvas/ImportQuestion/Yes";
inline constexpr const char* kGameSaved = "Canvas/GameSaved";
inline constexpr const char* kProgressNotKept = "Canvas/ProgressNotKept";

// The world and the game's own objects outside it.
inline constexpr const char* kWorld = "World";
inline constexpr const char* kFightPosition = "World/FightPos";
inline constexpr const char* kItemCatalogue = "ItemCatalogue";

// The object called `name` under `path`: a pop-up's answer, a panel's button.
inline std::string Under(std::string_view path, std::string_view name) {
    return std::string(path) + "/" + std::string(name);
}

// A land's ground, holding its zones: "World/Land3".
inline std::string Land(int land) {
    return std::string(kWorld) + "/Land" + std::to_string(land);
}

// Where a person stands in his land, to talk to him.
inline std::string PersonStanding(int land, int person) {
    return Land(land) + "/Person" + std::to_string(person);
}

// The road sign of a land that leads to land `to`.
inline std::string Road(int land, int to) {
    return Land(land) + "/RoadTo" + std::to_string(to);
}

// A place of the bag, by number (the worn places first).
inline std::string BagPlace(int place) {
    return std::string(kBag) + "/Place" + std::to_string(place);
}

// A person's panel, and one of his missions in it.
inline std::string PersonPanel(int person) {
    return "Canvas/Person" + std::to_string(person);
}

inline std::string Offer(int person, int mission) {
    return PersonPanel(person) + "/Offer" + std::to_string(mission);
}

// The panel of a land's stall, by the stall's number in its land.
inline std::string Shop(int land, int shop) {
    return "Canvas/Shop" + std::to_string(land) + "_" + std::to_string(shop);
}

}  // namespace brivell::scenepaths
