#include "scene/NoticesBuilder.h"

#include "missions/MissionSystem.h"
#include "platform/Button.h"
#include "shell/FadingNotices.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

const char* const kWordingKeys[FadingNotices::KindCount] = {
    "notice_deed_done",   "notice_escaped",          "notice_escape_failed",
    "notice_no_energy",   "notice_no_energy_until",  "notice_item_used",
    "notice_item_put_on", "notice_item_taken_off",   "notice_item_thrown_away",
    "notice_arrived",     "notice_mission_rewarded", "notice_energy_rest"};

FadingNotices::Wording WordingOf(const LocalText& text) {
    return {text.pl, text.en};
}

}  // namespace

void BuildFadingNotices(BuildContext& c) {
    auto& notices = c.controller->Add<FadingNotices>();
    for (int kind = 0; kind < FadingNotices::KindCount; ++kind)
        notices.wordings[kind] = WordingOf(c.UiText(kWordingKeys[kind]));
    for (const LandDef& land : c.content.lands) {
        notices.landNames.push_back(WordingOf(land.name));
        for (const DeedDef& deed : land.deeds)
            notices.deedNames[deed.counter] = WordingOf(deed.name);
    }
    for (const MissionPlaceDef& place : c.content.missionPlaces) {
        if (place.spawner.kind.empty())
            notices.deedNames[place.deed.counter] = WordingOf(place.deed.name);
    }
    // A claim says what it paid, as a victory's list does.
    for (Button* claim : c.missions->claimReward)
        claim->onClick.Bind(notices, &FadingNotices::TellMissionReward);
    // The energy rest's timer in the HUD says what it counts when tapped; the tap takes a
    // finger's height about the small box.
    SceneObject& rest = c.ui.Rect(c.timers->EnergyRestGOInfo, "Tap", {0, -6, 204, 96});
    rest.Add<Button>().onClick.Bind(notices, &FadingNotices::TellEnergyRest);
    // Above the player's head in the land, over the history in a fight; taps go through.
    notices.backColor = palette::Panel;
    notices.textColor = palette::Text;
    notices.back = &c.ui.Fill(c.canvas, "FadingNotices", {40, 430, 640, 90, Anchor::Middle},
                              notices.backColor);
    notices.back->takesTaps = false;
    notices.panel = &notices.back->object();
    notices.panel->SetActive(false);
    notices.readFirst = c.missions->PersonalMissions;
    // Into the gap between the HUD (the energy rest's tap frame under it) and a person's panel.
    notices.asideLift = 230;
    std::erase(notices.readFirst, nullptr);
    notices.label =
        &c.ui.Label(notices.panel, "Text", {16, 4, 608, 82}, "", 28, TextLabel::Align::Center);
}

}  // namespace brivell
