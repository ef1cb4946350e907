/*
 * Builds the panels and full-screen layers of journeys, death and rain, and hands their objects
 * and labels to the TimeCountingSystem, the UiController and the road zones. The builders hold no
 * state of their own; they connect widgets through the pointers in the context. The confirmation
 * links itself to the road zones already collected there, so it has to run after BuildWorld.
 */
#include "scene/TimersBuilder.h"

#include "persistence/TranslationSystem.h"
#include "platform/PanelSwitch.h"
#include "shell/GameIds.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"
#include "world/JourneyCaption.h"
#include "world/OnTriggerAction.h"
#include "world/TravelPreparations.h"

namespace brivell {

namespace {

// A label that names where the journey goes, in the wording of `key`.
JourneyCaption& Caption(BuildContext& c, SceneObject& parent, Box box, const char* key) {
    // The component sits on the parent, while its label is a child. It gets the land names and the
    // wording in both languages, so the text can be put together later for either one.
    auto& caption = parent.Add<JourneyCaption>();
    // Names are appended in content order, so a land's number finds its name only if it equals the
    // land's place in the content.
    for (const LandDef& land : c.content.lands)
        caption.landNames.push_back({land.name.pl, land.name.en});
    const LocalText& wording = c.UiText(key);
    caption.wording = {wording.pl, wording.en};
    caption.label = &c.ui.Label(&parent, "Destination", box, "", 30, TextLabel::Align::Center);
    return caption;
}

}  // namespace

void BuildJourneyPanel(BuildContext& c) {
    SceneObject& panel = c.ui.Fill(c.canvas, "Journey", kMainArea, palette::Solid).object();
    panel.SetActive(false);
    c.uiController->Podroz = &panel;
    c.Caption(&panel, "Title", {24, 12, 560, 44}, "panel_journey", 34);
    c.MainPanelCloseButton(panel, panels::Journey);
    for (const LandDef& land : c.content.lands) {
        // The pages of all lands share one rectangle, so two shown at once would lie over each
        // other.
        SceneObject& info =
            c.ui.Rect(&panel, "Land" + std::to_string(land.id), {24, 112, 672, 400});
        TextLabel& name = c.ui.Label(&info, "Name", {0, 0, 672, 50}, land.name.pl, 32);
        // The label and its two wordings are added together, so that the three lists grow in step.
        // A push left out here would shift the texts of the labels that follow.
        c.translation->PolishTexts.push_back(land.name.pl);
        c.translation->EnglishTexts.push_back(land.name.en);
        c.translation->AllSmallTexts.push_back(&name);
        c.Caption(&info, "Hint", {0, 70, 672, 200}, "journey_hint", 26);
        c.timers->TravelPanels.push_back(&info);
    }
}

void BuildJourneyConfirmation(BuildContext& c) {
    SceneObject& panel = c.PopUp("JourneyConfirmation", {60, 420, 600, 380});
    c.journeyConfirmation = &panel;
    // Put on the panel itself, so that the caption and the Go button work on the same prepared
    // journey.
    auto& preparations = panel.Add<TravelPreparations>();
    c.Caption(&panel, "Question", {30, 20, 540, 70}, "journey_question", 32,
              TextLabel::Align::Center);
    // This caption is tied to the preparations below; the one on the journey screen is left
    // without that link.
    JourneyCaption& where = Caption(c, panel, {30, 100, 540, 120}, "journey_where");
    where.prepared = &preparations;
    Button& go = c.CaptionButton(&panel, "Go", {30, 240, 260, 110}, "journey_go");
    // Go has two bindings: one starts the journey, the other closes the question. Stay has just
    // the second, so it leaves without travelling.
    go.onClick.Bind(preparations, &TravelPreparations::Travel);
    go.onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
    c.CaptionButton(&panel, "Stay", {310, 240, 260, 110}, "cancel")
        .onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
    // One question serves all roads. With no zones collected yet this loop would do nothing, and
    // the roads would be left without their panel.
    for (OnTriggerAction* zone : c.journeyZones)
        zone->travelPreparation = &panel;
}

void BuildTimedScreens(BuildContext& c) {
    TimeCountingSystem& timers = *c.timers;
    // Stretch and the low alpha of 0.25 make this a tint over the land rather than a cover.
    Image& filter = c.ui.Fill(c.canvas, "RainFilter", {0, 0, 720, 1280, Anchor::Stretch},
                              {0.35f, 0.45f, 0.6f, 0.25f});
    // The rain lies over the whole screen; the player still taps through it.
    filter.takesTaps = false;
    SceneObject& rain = filter.object();
    rain.Add<Rain>();
    rain.SetActive(false);
    timers.rainFilter = &rain;

    SceneObject& travel = c.Screen("JourneyScreen", {0.10f, 0.16f, 0.12f, 1});
    timers.inTravel = &travel;
    c.Caption(&travel, "Title", {40, 400, 640, 60, Anchor::Middle}, "journey_on_the_way", 40,
              TextLabel::Align::Center);
    Caption(c, travel, {40, 480, 640, 50, Anchor::Middle}, "journey_screen_to");
    // Starts empty; the timers keep the pointer, as they do for the label on the death screen.
    timers.timeLeft = &c.ui.Label(&travel, "TimeLeft", {40, 550, 640, 60, Anchor::Middle}, "", 36,
                                  TextLabel::Align::Center);
    c.Caption(&travel, "Hint", {60, 640, 600, 120, Anchor::Middle}, "journey_screen_hint", 28,
              TextLabel::Align::Center);

    SceneObject& dead = c.Screen("DeathScreen", {0.12f, 0.04f, 0.04f, 1});
    timers.DeadPanel = &dead;
    c.Caption(&dead, "Title", {40, 380, 640, 60, Anchor::Middle}, "death_title", 44,
              TextLabel::Align::Center);
    c.Caption(&dead, "Hint", {60, 460, 600, 120, Anchor::Middle}, "death_hint", 28,
              TextLabel::Align::Center);
    timers.timeToRessurect = &c.ui.Label(&dead, "TimeLeft", {40, 620, 640, 60, Anchor::Middle}, "",
                                         36, TextLabel::Align::Center);
}

}  // namespace brivell
