/*
 * Builds the shell of the interface and leaves what it makes in the BuildContext, where later
 * steps pick it up through plain pointers. The controller and the canvas come first, since the
 * panels, buttons and notices here are attached to them; the notices also need the player's stats
 * and the inventory to exist already. WireTexts then copies the texts into the translation system,
 * and ApplyStoredLanguage switches the built scene to the saved language.
 */
#include "scene/ShellBuilder.h"

#include "items/EqSystem.h"
#include "missions/MissionChains.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Animator.h"
#include "platform/PanelSwitch.h"
#include "player/PlayerStats.h"
#include "scene/ScenePaths.h"
#include "shell/GameIds.h"
#include "shell/MapSizeSystem.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"
#include "world/ActionButton.h"

namespace brivell {
void BuildController(BuildContext& c) {
    c.controller = &c.scene.Create("Controller", std::string(tags::Controller));
    c.settings = &c.controller->Add<SettingsSystem>();
    c.timers = &c.controller->Add<TimeCountingSystem>();
    c.missions = &c.controller->Add<MissionSystem>();
    c.translation = &c.controller->Add<TranslationSystem>();
    c.uiController = &c.controller->Add<UiController>();

    // The map is an object of its own, and the settings, the timers and the missions are all given
    // this same one.
    c.map = &c.scene.Create("Map");
    auto& map = c.map->Add<MapSizeSystem>();
    map.knownPlaces.assign(kLandCount, 0);
    map.knownItems.assign(kKnownItemsLength, 0);
    c.settings->MapSystem = c.map;
    c.timers->mapSystem = c.map;
    c.missions->MapScript = c.map;

    MissionSystem& missions = *c.missions;
    missions.progress.assign(kMissionCounters, 0);
    // Chains begin at their own start values, not at zero, and the list gets one entry per element
    // of kChainStarts.
    missions.missionsProgress.assign(kChainStarts.begin(), kChainStarts.end());
    missions.missionDayliProgress.assign(kDailyMissions, 0);
    missions.missionGoal = c.content.dailyGoals;
}

void BuildCanvas(BuildContext& c) {
    // With no parent it is a root, so scene paths begin with "Canvas". Boxes are laid out in 720
    // by 1280 units: the panel bar, at 1156 and 124 high, ends exactly at 1280.
    c.canvas = &c.ui.Rect(nullptr, "Canvas", {0, 0, 720, 1280, Anchor::Stretch});
}

void BuildEmptyMainPanels(BuildContext& c) {
    // They exist so that every main panel the interface controller knows is there.
    for (SceneObject** slot : {&c.uiController->Online, &c.uiController->Ustawienia}) {
        // The loop runs over the addresses of the controller's fields, so the address picks the
        // name and the new panel is stored back through it.
        SceneObject& panel =
            c.ui.Fill(c.canvas, slot == &c.uiController->Online ? "Online" : "Settings", kMainArea,
                      palette::Solid)
                .object();
        panel.SetActive(false);
        *slot = &panel;
    }
}

void BuildActionButton(BuildContext& c) {
    Image& back =
        c.ui.Fill(c.canvas, "ActionButton", {556, 972, 148, 148, Anchor::Bottom}, palette::Button);
    // PressAction finds the button by this tag, not by its name or path.
    back.object().tag = tags::ActionButton;
    back.object().Add<Button>();
    back.object().Add<Animator>();
    back.object().Add<ActionButton>();
    Image& icon = c.ui.Fill(&back.object(), "Icon", {26, 26, 96, 96}, {1, 1, 1, 1}, "icon_fight");
    icon.object().tag = tags::ActionIcon;
}

void BuildMainButtons(BuildContext& c) {
    SceneObject& bar =
        c.ui.Fill(c.canvas, "PanelButtons", {0, 1156, 720, 124, Anchor::Bottom}, palette::Solid)
            .object();
    // The position in this list is the number passed to OpenClose and the index in panelButtons,
    // which BuildSettings looks up with panels::Settings; reordering the keys changes both.
    const char* keys[] = {"panel_profile", "panel_bag", "panel_journey", "panel_online",
                          "panel_settings"};
    for (int loc = 0; loc < static_cast<int>(std::size(keys)); ++loc) {
        // Five buttons 142 apart: the last starts at 8 + 4 * 142 = 576 and ends at 712, leaving
        // the same margin of 8 as on the left.
        Button& button =
            c.CaptionButton(&bar, keys[loc], {8 + loc * 142.0f, 12, 136, 100}, keys[loc]);
        button.onClick.Bind(*c.uiController, &UiController::OpenClose, loc);
        c.panelButtons.push_back(&button.object());
    }
}

void BuildNotices(BuildContext& c) {
    auto notice = [&c](const char* name, const char* key) {
        SceneObject& panel = c.PopUp(name, {60, 460, 600, 320});
        c.Caption(&panel, "Text", {30, 30, 540, 150}, key, 30, TextLabel::Align::Center);
        c.CaptionButton(&panel, scenepaths::kOk, {190, 196, 220, 104}, "ok")
            .onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
        return &panel;
    };
    // BuildPopUpOrder reads this list and itemDropped, so both must be set before it runs.
    c.stats->LevelUpObjects = {notice("LevelUp", "level_up")};
    EqSystem& eq = *c.inventory->Get<EqSystem>();
    eq.itemDropped = notice("ItemDropped", "item_dropped");
    eq.slotUsed = notice("SlotUsed", "slot_used");
    eq.eqFullNotice = notice("BagFull", "bag_full");
    eq.AlfaTesterBadge = notice("TesterBadge", "tester_badge");

    SceneObject& quit = c.Question("QuitQuestion", {60, 460, 600, 320});
    c.uiController->sureYouWannaQuit = &quit;
    c.Caption(&quit, "Text", {30, 30, 540, 150}, "quit_question", 32, TextLabel::Align::Center);
    c.CaptionButton(&quit, scenepaths::kYes, {30, 196, 260, 104}, "yes")
        .onClick.Bind(*c.settings, &SettingsSystem::QuitGame);
    c.CaptionButton(&quit, scenepaths::kNo, {310, 196, 260, 104}, "no")
        .onClick.Bind(*quit.Get<PanelSwitch>(), &PanelSwitch::Hide);

    // Made without c.PopUp, and its OK calls the controller instead of a PanelSwitch. PressAction
    // checks this panel separately, after the other open pop-ups.
    SceneObject& notifications = c.ui.Fill(c.canvas, "NotificationsNotice",
                                           {60, 400, 600, 440, Anchor::Middle}, palette::PanelLight)
                                     .object();
    c.uiController->NotificationsPanel = &notifications;
    c.Caption(&notifications, "Text", {30, 30, 540, 260}, "notifications_notice", 28,
              TextLabel::Align::Center);
    c.CaptionButton(&notifications, scenepaths::kOk, {190, 316, 220, 104}, "ok")
        .onClick.Bind(*c.uiController, &UiController::NotificationsUnderstandable);
}

// Each pair of lists is filled in step, so one index gives the same text in both languages.
void WireTexts(BuildContext& c) {
    TranslationSystem& t = *c.translation;
    for (const LocalText& text : c.content.texts.inScript) {
        t.inScriptTextPl.push_back(text.pl);
        t.inScriptTextEng.push_back(text.en);
    }
    for (const LocalText& text : c.content.texts.missionProgress) {
        t.MissionProgressPl.push_back(text.pl);
        t.MissionProgressEng.push_back(text.en);
    }
    for (const LocalText& text : c.content.texts.dailyMissions) {
        t.DMissionProgressPl.push_back(text.pl);
        t.DMissionProgressEng.push_back(text.en);
    }
    // Goes through captionKeys once, so a caption key added afterwards is not copied.
    for (const std::string& key : c.captionKeys) {
        const LocalText& text = c.UiText(key);
        t.PolishTexts.push_back(text.pl);
        t.EnglishTexts.push_back(text.en);
    }
}

void ApplyStoredLanguage(BuildContext& c) {
    // The scene is made in Polish; the stored choice switches it before the first frame.
    const int language = c.scene.platform.prefs.GetInt(prefkeys::Language, 0);
    // With nothing stored the language is 0, Polish; only 1 selects English.
    c.settings->languageId = language == 1 ? 1 : 0;
    c.translation->UpdateLanguage(language);
    // The teleport choice names the lands in the player's language.
    if (language == 1) {
        // Option i is taken to be land i of the content, so the dropdown must already be filled,
        // in that order and with no more entries than there are lands.
        Dropdown& lands = *c.teleportLands;
        for (size_t i = 0; i < lands.options.size(); ++i)
            lands.options[i] = c.content.lands[i].name.en;
    }
}

}  // namespace brivell
