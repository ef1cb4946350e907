// The fight display, the full-screen states, the pop-ups and notices, and the texts.

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/PanelSwitch.h"
#include "player/PlayerStats.h"
#include "scene/GameBuilder.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"
#include "world/ActiveFalse_timer.h"
#include "world/OnTriggerAction.h"
#include "world/TravelPreparations.h"

namespace brivell {

// Makes a hidden cover for the whole 720 by 1280 canvas. Unlike PopUp it adds no PanelSwitch and
// no entry in otherPanels, so whoever keeps the pointer has to show and hide it.
SceneObject& GameBuilder::Screen(std::string name, Color color) {
    SceneObject& screen = ui_.Fill(canvas_, std::move(name), {0, 0, 720, 1280}, color).object();
    screen.SetActive(false);
    return screen;
}

// Makes a hidden panel that the back key can close, through its entry in otherPanels. It always
// carries a PanelSwitch, which the buttons bound to PanelSwitch::Hide rely on.
SceneObject& GameBuilder::PopUp(std::string name, Box box) {
    SceneObject& panel = ui_.Fill(canvas_, std::move(name), box, palette::PanelLight).object();
    panel.SetActive(false);
    panel.Add<PanelSwitch>();
    uiController_->otherPanels.push_back(&panel);
    return panel;
}

// The panel must already have a PanelSwitch; the result of Get is dereferenced at once.
Button& GameBuilder::CloseButton(SceneObject& panel, Box box) {
    Button& close = ui_.MakeButton(&panel, "Close", box, "X");
    close.onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
    return close;
}

// Looks a text up by key and throws when it is absent, so a gap in the content stops the building
// of the scene instead of leaving a blank label. The reference points into content_ and lives as
// long as that does.
const LocalText& GameBuilder::UiText(const std::string& key) const {
    const auto it = content_.texts.ui.find(key);
    if (it == content_.texts.ui.end()) {
        throw ContentError("texts.json: ui: the scene needs the text \"" + key + "\"");
    }
    return it->second;
}

// Remembers every label but each key only once. The "ok" buttons of several notices each add their
// label, while the text pair reaches the translation lists a single time, in WireTexts.
void GameBuilder::SwitchWithLanguage(TextLabel& label, const std::string& key) {
    translation_->AllSmallTexts.push_back(&label);
    if (std::find(captionKeys_.begin(), captionKeys_.end(), key) == captionKeys_.end()) {
        captionKeys_.push_back(key);
    }
}

// Makes a label in Polish and enters it for switching. Use it for fixed wording only; labels whose
// text is set by the game are made with ui_.Label and stay out of the lists.
TextLabel& GameBuilder::Caption(SceneObject* parent, std::string name, Box box,
                                const std::string& key, int size, TextLabel::Align align) {
    TextLabel& label = ui_.Label(parent, std::move(name), box, UiText(key).pl, size, align);
    SwitchWithLanguage(label, key);
    return label;
}

Button& GameBuilder::CaptionButton(SceneObject* parent, std::string name, Box box,
                                   const std::string& key) {
    // MakeButton hands the caption back through this pointer, which is dereferenced right after,
    // so the call has to set it.
    TextLabel* caption = nullptr;
    Button& button = ui_.MakeButton(parent, std::move(name), box, UiText(key).pl, &caption);
    SwitchWithLanguage(*caption, key);
    return button;
}

void GameBuilder::BuildJourneyConfirmation() {
    // The name matters: the gate's code looks for Canvas/JourneyConfirmation and takes the
    // TravelPreparations and the PanelSwitch from it.
    SceneObject& panel = PopUp("JourneyConfirmation", {60, 420, 600, 380});
    auto& preparations = panel.Add<TravelPreparations>();
    Caption(&panel, "Question", {30, 40, 540, 120}, "journey_question", 32,
            TextLabel::Align::Center);
    Button& go = CaptionButton(&panel, "Go", {30, 240, 260, 110}, "journey_go");
    // One tap does both: it sets off and closes the question. The cancel button only closes it.
    go.onClick.Bind(preparations, &TravelPreparations::Travel);
    go.onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
    CaptionButton(&panel, "Stay", {310, 240, 260, 110}, "cancel")
        .onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
    // All zones share this one panel, so they must be collected in journeyZones_ before this runs;
    // a zone added later would have no panel to open.
    for (OnTriggerAction* zone : journeyZones_)
        zone->travelPreparation = &panel;
}

// Builds the fight's display, its flashes and the two panels that can follow a fight, and stores
// pointers to them in Fight. The enemy, history and button strips are 240, 340 and 140 px high and
// fill the 720 px of the display exactly.
void GameBuilder::BuildFightDisplay() {
    // Under the HUD, so the player's own bars stay in sight, and over the world but for a strip
    // at the bottom where the two fighters stand at the land's fight place.
    SceneObject& display = ui_.Rect(canvas_, "FightDisplay", {0, 170, 720, 720});
    display.SetActive(false);
    Fight& f = *fight_;
    f.FightUi = &display;
    SceneObject& top = ui_.Fill(&display, "Enemy", {0, 0, 720, 240}, palette::Solid).object();
    f.EnyHealthBar = &ui_.Bar(&top, "Health", {24, 14, 672, 56}, palette::Health, &f.enyHPText, 28);
    // Addresses of five separate pointer fields, so the loop below can fill them as if they were
    // one list. Their order is the order on the screen.
    TextLabel** statLabels[] = {&f.enyADText, &f.enyMDText, &f.enyArmorText, &f.enyBarierText,
                                &f.enyDodgeText};
    for (int i = 0; i < 5; ++i) {
        // Two to a row: the fifth label stands alone at y 182 and ends at 228, inside the 240 px
        // strip.
        const Box cell{24 + (i % 2) * 348.0f, 82 + (i / 2) * 50.0f, 336, 46};
        *statLabels[i] = &ui_.Label(&top, "Stat" + std::to_string(i), cell, "", 26);
    }
    SceneObject& history =
        ui_.Fill(&display, "History", {0, 240, 720, 340}, palette::Solid).object();
    f.damageHistory = &ui_.Label(&history, "Text", {24, 14, 672, 312}, "", 24);
    SceneObject& buttons =
        ui_.Fill(&display, "Buttons", {0, 580, 720, 140}, palette::Solid).object();
    // Fight keeps the three buttons as well as receiving their clicks, so it can switch them off
    // while it waits.
    f.AttackBtn = &CaptionButton(&buttons, "Attack", {16, 12, 220, 116}, "attack");
    f.AttackBtn->onClick.Bind(f, &Fight::Attack);
    f.EscapeBtn = &CaptionButton(&buttons, "Escape", {250, 12, 220, 116}, "escape");
    f.EscapeBtn->onClick.Bind(f, &Fight::Escape);
    f.RuneBtn = &CaptionButton(&buttons, "Rune", {484, 12, 220, 116}, "rune");
    f.RuneBtn->onClick.Bind(f, &Fight::UseRune);

    // Flashes over the fighters, in the strip of world below the buttons.
    SceneObject& flashes = ui_.Rect(&display, "Flashes", {0, 720, 720, 266});
    // Returns a hidden box that is a child of the strip, so it also disappears with the fight
    // display.
    auto flash = [&](const char* name, Box box, Color color) {
        SceneObject& o = ui_.Fill(&flashes, name, box, color).object();
        o.SetActive(false);
        // A flash goes by itself; the fight only shows it again for the next blow.
        o.Add<ActiveFalse_timer>().time = 0.3f;
        return &o;
    };
    // A blow flashes over the one it lands on, and a critical one bursts into sparks there.
    f.playerHitAni = {flash("PlayerHit", {412, 150, 136, 116}, {1, 0.2f, 0.2f, 0.45f})};
    f.enyHitAni = {flash("EnemyHit", {220, 150, 136, 116}, {1, 0.2f, 0.2f, 0.45f})};
    // The sparks live on the hit flashes, so those must be made first. enyCrit sits on the flash
    // at x 412 and playerCrit on the one at 220, each on the side where the block flash of the
    // same name stands, at 416 and 224.
    f.enyCrit = {&f.playerHitAni.front()->Add<ParticleEffect>()};
    f.playerCrit = {&f.enyHitAni.front()->Add<ParticleEffect>()};
    f.blockAnimationPlayer = {flash("PlayerBlock", {224, 70, 128, 64}, {1, 1, 1, 0.8f})};
    f.blockAnimationEny = {flash("EnemyBlock", {416, 70, 128, 64}, {1, 1, 1, 0.8f})};
    // Both panels are put on the canvas and not inside the display, so hiding the display does not
    // hide them.
    BuildRewardPanel();
    BuildTeleportPanel();
}

// Being a pop-up, it can be closed with its button or the back key. The list starts empty and is
// written by the fight.
void GameBuilder::BuildRewardPanel() {
    SceneObject& panel = PopUp("Rewards", {60, 300, 600, 640});
    fight_->rewards = &panel;
    Caption(&panel, "Title", {30, 24, 540, 50}, "victory", 36, TextLabel::Align::Center);
    fight_->rewardList = &ui_.Label(&panel, "List", {40, 100, 520, 400}, "", 28);
    CaptionButton(&panel, "Ok", {190, 510, 220, 104}, "ok")
        .onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
}

void GameBuilder::BuildTeleportPanel() {
    // Not a pop-up of the back key: the fight waits for the land choice with every button off,
    // so closing the panel without a choice would leave the player stuck in the fight.
    SceneObject& panel =
        ui_.Fill(canvas_, "Teleport", {60, 360, 600, 500}, palette::PanelLight).object();
    panel.SetActive(false);
    fight_->TeleportPanel = &panel;
    Caption(&panel, "Question", {30, 30, 540, 80}, "teleport_question", 32,
            TextLabel::Align::Center);
    // ApplyStoredLanguage finds the dropdown by the name "Land", so the two must change together.
    SceneObject& choice = ui_.Fill(&panel, "Land", {130, 150, 340, 100}, palette::Panel).object();
    auto& lands = choice.Add<Dropdown>();
    // Options follow the order of the lands, so an option's index is a position in content_.lands.
    for (const LandDef& land : content_.lands)
        lands.options.push_back(land.name.pl);
    ui_.MakeButton(&panel, "Previous", {20, 150, 100, 100}, "<")
        .onClick.Bind(lands, &Dropdown::Previous);
    ui_.MakeButton(&panel, "Next", {480, 150, 100, 100}, ">").onClick.Bind(lands, &Dropdown::Next);
    // Binds a pointer to the dropdown rather than a land, so the choice is read at the moment of
    // the tap.
    CaptionButton(&panel, "Go", {190, 340, 220, 110}, "journey_go")
        .onClick.Bind(*fight_, &Fight::Teleport, &lands);
}

// Makes the rain layer and the two covers that last for a time, and gives them to the timers.
// Neither cover has a button, so the player cannot close it from here; the countdown labels stay
// empty until the timers write them.
void GameBuilder::BuildTimedScreens() {
    Image& filter = ui_.Fill(canvas_, "RainFilter", {0, 0, 720, 1280}, {0.35f, 0.45f, 0.6f, 0.25f});
    // The rain lies over the whole screen; the player still taps through it.
    filter.takesTaps = false;
    SceneObject& rain = filter.object();
    rain.SetActive(false);
    timers_->rainFilter = &rain;

    SceneObject& travel = Screen("JourneyScreen", {0.10f, 0.16f, 0.12f, 1});
    timers_->inTravel = &travel;
    Caption(&travel, "Title", {40, 420, 640, 60}, "journey_on_the_way", 40,
            TextLabel::Align::Center);
    timers_->timeLeft =
        &ui_.Label(&travel, "TimeLeft", {40, 520, 640, 60}, "", 36, TextLabel::Align::Center);

    SceneObject& dead = Screen("DeathScreen", {0.12f, 0.04f, 0.04f, 1});
    timers_->DeadPanel = &dead;
    Caption(&dead, "Title", {40, 380, 640, 60}, "death_title", 44, TextLabel::Align::Center);
    Caption(&dead, "Hint", {60, 460, 600, 120}, "death_hint", 28, TextLabel::Align::Center);
    timers_->timeToRessurect =
        &ui_.Label(&dead, "TimeLeft", {40, 620, 640, 60}, "", 36, TextLabel::Align::Center);
}

// Needs the inventory panel and its EqSystem, so it must run after BuildInventoryPanel.
void GameBuilder::BuildNotices() {
    // Every notice has the same box and a single button that hides it; only the name and the text
    // differ. The pointer is returned for the system that shows the notice.
    auto notice = [this](const char* name, const char* key) {
        SceneObject& panel = PopUp(name, {60, 460, 600, 320});
        Caption(&panel, "Text", {30, 30, 540, 150}, key, 30, TextLabel::Align::Center);
        CaptionButton(&panel, "Ok", {190, 196, 220, 104}, "ok")
            .onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
        return &panel;
    };
    stats_->LevelUpObjects = {notice("LevelUp", "level_up")};
    EqSystem& eq = *inventory_->Get<EqSystem>();
    eq.itemDropped = notice("ItemDropped", "item_dropped");
    eq.slotUsed = notice("SlotUsed", "slot_used");
    eq.eqFullNotice = notice("BagFull", "bag_full");
    eq.AlfaTesterBadge = notice("TesterBadge", "tester_badge");

    SceneObject& quit = PopUp("QuitQuestion", {60, 460, 600, 320});
    uiController_->sureYouWannaQuit = &quit;
    Caption(&quit, "Text", {30, 30, 540, 150}, "quit_question", 32, TextLabel::Align::Center);
    CaptionButton(&quit, "Yes", {30, 196, 260, 104}, "yes")
        .onClick.Bind(*settings_, &SettingsSystem::QuitGame);
    CaptionButton(&quit, "No", {310, 196, 260, 104}, "no")
        .onClick.Bind(*quit.Get<PanelSwitch>(), &PanelSwitch::Hide);

    // Not made with PopUp: it has no PanelSwitch, is not in otherPanels and is not hidden here.
    // Its one button reports to the controller instead of just closing it.
    SceneObject& notifications =
        ui_.Fill(canvas_, "NotificationsNotice", {60, 400, 600, 440}, palette::PanelLight).object();
    uiController_->NotificationsPanel = &notifications;
    Caption(&notifications, "Text", {30, 30, 540, 260}, "notifications_notice", 28,
            TextLabel::Align::Center);
    CaptionButton(&notifications, "Ok", {190, 316, 220, 104}, "ok")
        .onClick.Bind(*uiController_, &UiController::NotificationsUnderstandable);
}

// Copies the texts into the translation lists, always Polish and English together, so that an
// index means the same text in both. It must run after the last caption is made, because
// captionKeys_ is complete only then.
void GameBuilder::WireTexts() {
    TranslationSystem& t = *translation_;
    for (const LocalText& text : content_.texts.inScript) {
        t.inScriptTextPl.push_back(text.pl);
        t.inScriptTextEng.push_back(text.en);
    }
    for (const LocalText& text : content_.texts.missionProgress) {
        t.MissionProgressPl.push_back(text.pl);
        t.MissionProgressEng.push_back(text.en);
    }
    for (const LocalText& text : content_.texts.dailyMissions) {
        t.DMissionProgressPl.push_back(text.pl);
        t.DMissionProgressEng.push_back(text.en);
    }
    // The lookup finds each key again, since Caption and CaptionButton looked it up before
    // entering it.
    for (const std::string& key : captionKeys_) {
        const LocalText& text = UiText(key);
        t.PolishTexts.push_back(text.pl);
        t.EnglishTexts.push_back(text.en);
    }
}

// Runs after WireTexts and after the teleport panel is built, as it uses the lists of the one and
// the dropdown of the other.
void GameBuilder::ApplyStoredLanguage() {
    // The scene is made in Polish; the stored choice switches it before the first frame.
    const int language = scene_.platform.prefs.GetInt("language", 0);
    // 1 is English, and any other stored value counts as 0, Polish, which is also the default when
    // nothing is stored.
    settings_->languageId = language == 1 ? 1 : 0;
    translation_->UpdateLanguage(language);
    // The teleport choice names the lands in the player's language.
    if (language == 1) {
        Dropdown& lands = *fight_->TeleportPanel->FindChild("Land")->Get<Dropdown>();
        // BuildTeleportPanel added exactly one option per land, so the index is valid in both
        // lists. The options are plain strings in the dropdown, not labels entered for
        // translation, so they are replaced by hand.
        for (size_t i = 0; i < content_.lands.size(); ++i)
            lands.options[i] = content_.lands[i].name.en;
    }
}

}  // namespace brivell
