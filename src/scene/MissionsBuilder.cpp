/*
 * Builds what the missions need in the scene and gives the MissionSystem and MissionWorld pointers
 * to it: marks, spawners, the persons' panels, the progress view and the daily notice. Later calls
 * find a person's panel by the person's number and an offer by its mission number less one. The
 * strip's button is made first without any action, and BuildMissionPanels binds its tap once the
 * progress view exists, so the strip must be built before the panels. Wordings are taken from the
 * content in both languages while building.
 */
#include "scene/MissionsBuilder.h"

#include "missions/AcceptedMissionPart.h"
#include "missions/DailyRewardBasis.h"
#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"
#include "missions/MissionStrip.h"
#include "missions/MissionSystem.h"
#include "missions/MissionWorld.h"
#include "missions/OfferBlockedLine.h"
#include "missions/OfferReward.h"
#include "persistence/TranslationSystem.h"
#include "platform/PanelSwitch.h"
#include "platform/TextPieces.h"
#include "scene/GoalLands.h"
#include "scene/ScenePaths.h"
#include "scene/WorldBuilder.h"
#include "shell/GameIds.h"
#include "shell/UiController.h"
#include "world/ActiveFalse_timer.h"
#include "world/NPC_spawner.h"
#include "world/OnTriggerAction.h"

namespace brivell {
namespace {

constexpr float kMarkRise = 1.0f;  // over a person's head
// Under everything that stands in the world: the mark floats where the head of a player just
// behind the person is drawn, and the player stays in sight over it.
constexpr int kMarkLayer = -1;
// Shared by the persons' panels and the progress view. Boxes inside it count from its own corner:
// an offer starts at 110 and is 550 high, which ends at 660, the panel's height.
constexpr Box kPanel{20, 290, 680, 660};
// Ends at 672 of the panel's 680, and starts right of the names and titles, which end at 564.
constexpr Box kCloseBox{576, 8, 96, 96};

// A text of the content in both languages: one label each, the scene shows the one of the
// current language.
void LocalLabel(BuildContext& c, SceneObject* parent, const std::string& name, Box box,
                const LocalText& text, int size = 28) {
    // The two labels share one box, so just one may be active at a time. The Polish one starts
    // shown; registering both lets the translation swap them.
    TextLabel& pl = c.ui.Label(parent, name + "Pl", box, text.pl, size);
    TextLabel& en = c.ui.Label(parent, name + "En", box, text.en, size);
    en.object().SetActive(false);
    c.translation->PlTextsToChange.push_back(&pl.object());
    c.translation->EngTextsToChange.push_back(&en.object());
}

// What an offer asks, one term a line: "Earthworms defeated: 5".
LocalText GoalText(BuildContext& c, int mission) {
    // A copy of its own, as the terms are appended to it and the shared heading must stay as it
    // is.
    LocalText text = c.UiText("mission_goal");
    for (const GoalTerm& term : GoalOf(mission).Terms()) {
        // The lookup throws for a counter that has no wording, so a goal on a new counter needs
        // its text in the content first.
        const LocalText& counter = c.content.texts.missionProgress.at(term.counter);
        const std::string threshold = std::to_string(term.threshold);
        text.pl += "\n" + counter.pl + ": " + threshold;
        text.en += "\n" + counter.en + ": " + threshold;
    }
    return text;
}

// The line naming the lands where the goal lies, when they are not the person's own.
OfferReward::Wording WhereText(BuildContext& c, int mission) {
    const std::vector<int> lands = GoalLands(c.content, mission);
    // Two empty strings stand for "no line": the goal lies in the person's own land.
    if (lands.empty()) return {};
    const LocalText& wording = c.UiText("offer_where");
    OfferReward::Wording where{wording.pl, wording.en};
    // Language 0 is Polish and 1 English, the order in which the wording was filled above; At must
    // count the same way. Lands A and B put "A, B" in the place of {land}.
    for (int language = 0; language < 2; ++language) {
        std::string names;
        for (int land : lands) {
            if (!names.empty()) names += ", ";
            names += c.content.lands[land].name.At(language);
        }
        Put(where[language], "{land}", names);
    }
    return where;
}

// The label starts empty, since OfferReward writes it from the wordings set here. Its box fills
// the gap between the goal, which ends at 344, and the buttons at 420.
void BuildOfferReward(BuildContext& c, SceneObject& offer, int mission) {
    auto& reward = offer.Add<OfferReward>();
    reward.label = &c.ui.Label(&offer, "Reward", {24, 344, 632, 70}, "", 24);
    const LocalText& wording = c.UiText("offer_reward");
    reward.reward = {wording.pl, wording.en};
    reward.where = WhereText(c, mission);
}

// Gives the object that the place's spawner copies. A creature place uses the template the world
// has built for that kind, and an unknown kind throws. ReadPlace lets through either a kind or a
// deed, so an empty kind means a deed, whose spot is made here under the hidden root.
SceneObject& PlaceTemplate(BuildContext& c, SceneObject& root, const MissionPlaceDef& place) {
    if (!place.spawner.kind.empty()) return *c.creatureTemplates.at(place.spawner.kind);
    // The tag is also the object's name; the copies standing about are counted by it.
    SceneObject& spot = c.scene.Create(place.tag, place.tag, &root);
    spot.Add<SpriteRenderer>().sprite = place.deed.sprite;
    OnTriggerAction& zone = Zone(spot, OnTriggerAction::OtherActionZone);
    zone.whitchProgress = place.deed.counter;
    zone.isToDestroy = place.deed.destroy;
    return spot;
}

// Makes one spawner under its land's object, inactive until its mission calls for it. The land's
// object must exist already, as at() throws without it.
NPC_spawner& BuildPlace(BuildContext& c, SceneObject& root, const MissionPlaceDef& place) {
    const LandDef& land = c.content.lands.at(place.land);
    SceneObject& ground = *c.lands.at(land.id);
    SceneObject& area = c.scene.Create("MissionPlace" + std::to_string(place.mission), "", &ground);
    area.SetActive(false);
    auto& spawner = area.Add<NPC_spawner>();
    spawner.objToSpawn = &PlaceTemplate(c, root, place);
    spawner.StartSpawn = place.spawner.start;
    spawner.maxNpcs = place.spawner.max;
    spawner.TimeBetweenSpawns = place.spawner.every;
    spawner.ShouldSpawnImidietly = false;
    spawner.spawnIfMIssionId = place.mission;
    // ReadPlace has made sure of enough points: with start 2 and max 3 there are at least 4, so a
    // full place still has a free one.
    for (size_t i = 0; i < place.spawner.points.size(); ++i) {
        SceneObject& point = c.scene.Create("Point" + std::to_string(i), "", &area);
        // Positions are world coordinates even for a child object, so the content's points, given
        // within the land, go through World first.
        point.position = land.World(place.spawner.points[i]);
        spawner.spawnPoints.push_back(&point);
    }
    SceneObject& sign = c.scene.Create("Sign", "", &area);
    sign.position = land.World(place.signAt);
    sign.Add<SpriteRenderer>().sprite = place.signSprite;
    // Hidden by itself besides the area, so activating the area does not show it; the spawner
    // holds it for that.
    sign.SetActive(false);
    spawner.ButtonToActive = &sign;
    return spawner;
}

// Offers of one person lie in the same box and all start hidden, so that one can be shown at a
// time.
void BuildOffer(BuildContext& c, SceneObject& panel, int person, const MissionOfferDef& def) {
    MissionSystem& missions = *c.missions;
    const int n = def.mission;
    SceneObject& offer = c.ui.Rect(&panel, "Offer" + std::to_string(n), {0, 110, 680, 550});
    offer.SetActive(false);
    // Sits on the offer, not on the person's panel, so hiding through it leaves the panel open for
    // what comes next.
    PanelSwitch& close = offer.Add<PanelSwitch>();
    LocalLabel(c, &offer, "Words", {24, 0, 632, 196}, def.words);
    // A goal that is met on accepting has nothing to count, so its offer gets no goal text and the
    // room stays empty.
    if (!GoalOf(n).IsDoneAtOnce())
        LocalLabel(c, &offer, "Goal", {24, 200, 632, 144}, GoalText(c, n), 24);
    BuildOfferReward(c, offer, n);
    Button& accept = c.CaptionButton(&offer, "Accept", {24, 420, 300, 100}, "mission_accept");
    accept.onClick.Bind(missions, &MissionSystem::StartMIssion, n);
    auto& blocked = offer.Add<OfferBlockedLine>();
    blocked.mission = n;
    blocked.line = &c.Caption(&offer, "Blocked", {24, 522, 632, 28}, "offer_blocked", 22).object();
    // The object is handed over hidden; OfferBlockedLine knows by the mission number which offer
    // it speaks for.
    blocked.line->SetActive(false);
    Button& claim = c.CaptionButton(&offer, "Claim", {356, 420, 300, 100}, "mission_claim");
    // The claimed offer closes and the person's next one (or thanks) takes its place.
    claim.onClick.Bind(missions, &MissionSystem::FinishMission, n);
    // Keep this between the other two: the claimed offer must be gone before the panel shows the
    // next one, and finishing comes first so that the next one is chosen from the new state.
    // BuildFadingNotices later adds its own call to this button.
    claim.onClick.Bind(close, &PanelSwitch::Hide);
    claim.onClick.Bind(missions, &MissionSystem::ShowMissionPanel, person);
    claim.interactable = false;
    // Mission numbers start at 1, so mission 1 goes into slot 0. AcceptButtons has no such slots:
    // a button's place there follows the order in which persons and offers are built.
    missions.MissionById[n - 1] = &offer;
    missions.AcceptButtons.push_back(&accept);
    missions.claimReward[n - 1] = &claim;
}

void BuildPersonPanel(BuildContext& c, const MissionPersonDef& def) {
    SceneObject& panel = c.PopUp("Person" + std::to_string(def.person), kPanel);
    c.uiController->overLand.push_back(&panel);
    LocalLabel(c, &panel, "Name", {24, 24, 540, 60}, def.name, 34);
    c.CloseButton(panel, kCloseBox);
    for (const MissionOfferDef& offer : def.offers)
        BuildOffer(c, panel, def.person, offer);
    // Lies where the offers do, and takes their place once the chain is claimed.
    SceneObject& thanks = c.ui.Rect(&panel, "Thanks", {0, 110, 680, 400});
    thanks.SetActive(false);
    LocalLabel(c, &thanks, "Words", {24, 0, 632, 400}, def.thanks);
    // Indexed by the person's number from 0, with no shift as for missions. BuildMissionPanels
    // must have sized both lists before.
    c.missions->PersonalMissions[def.person] = &panel;
    c.missions->thanking[def.person] = &thanks;
}

void BuildProgressView(BuildContext& c, SceneObject& view) {
    MissionSystem& missions = *c.missions;
    c.Caption(&view, "Title", {24, 24, 540, 60}, "missions_title", 34);
    c.CloseButton(view, kCloseBox);

    // BuildMissionPanels looks up "Personal" and "Daily" by name and uses the result unchecked, so
    // a new name here must be changed there too.
    SceneObject& personal = c.ui.Rect(&view, "Personal", {0, 110, 680, 330});
    personal.SetActive(false);
    auto& part = personal.Add<AcceptedMissionPart>();
    part.whileAccepted.push_back(
        &c.Caption(&personal, "Caption", {24, 0, 632, 40}, "mission_current", 28).object());
    // Shares its box with the caption above, so the two must not be active together: the caption
    // and the cancel button belong to an accepted mission, this line to having none.
    part.none = &c.Caption(&personal, "None", {24, 0, 632, 40}, "strip_no_mission", 28).object();
    missions.progressText = &c.ui.Label(&personal, "Progress", {24, 44, 632, 160}, "", 26);
    Button& cancel = c.CaptionButton(&personal, "Cancel", {24, 212, 632, 104}, "mission_cancel");
    cancel.onClick.Bind(missions, &MissionSystem::CancelMission);
    part.whileAccepted.push_back(&cancel.object());
    missions.progressPanel = &personal;

    SceneObject& daily = c.ui.Rect(&view, "Daily", {0, 450, 680, 200});
    daily.SetActive(false);
    c.Caption(&daily, "Caption", {24, 0, 632, 40}, "daily_title", 28);
    missions.DProgressText = &c.ui.Label(&daily, "Progress", {24, 48, 632, 60}, "", 26);
    missions.rewardText = &c.ui.Label(&daily, "Reward", {24, 112, 632, 52}, "", 26);
    auto& basis = daily.Add<DailyRewardBasis>();
    basis.label = &c.ui.Label(&daily, "Basis", {24, 164, 632, 34}, "", 22);
    const LocalText& atStreak = c.UiText("daily_basis");
    const LocalText& withBoost = c.UiText("daily_basis_boost");
    // Polish first, then English, as in the other wordings; Write, called by the strip's tap,
    // fills the label.
    basis.atStreak = {atStreak.pl, atStreak.en};
    basis.withBoost = {withBoost.pl, withBoost.en};
    missions.DMissionProgressPanel = &daily;
}

// The OK button uses the PanelSwitch that PopUp puts on the notice, so the notice must come from
// PopUp.
void BuildDailyNotice(BuildContext& c) {
    SceneObject& notice = c.PopUp("DailyDone", {60, 460, 600, 320});
    c.Caption(&notice, "Text", {30, 30, 540, 150}, "daily_done", 30, TextLabel::Align::Center);
    c.CaptionButton(&notice, scenepaths::kOk, {190, 196, 220, 104}, "ok")
        .onClick.Bind(*notice.Get<PanelSwitch>(), &PanelSwitch::Hide);
    notice.Add<ActiveFalse_timer>();
    c.missions->DmissionDone = &notice;
}

}  // namespace

void BuildMissionWorld(BuildContext& c) {
    SceneObject& root = c.scene.Create("MissionWorld");
    auto& world = root.Add<MissionWorld>();
    // Sized first, as the lands may list the persons in any order. A person whom no land lists
    // keeps a null mark.
    world.marks.assign(kPersons, nullptr);
    world.offerMark = "mark_offer";
    world.rewardMark = "mark_reward";
    world.laterTint = {1, 1, 1, 0.45f};
    for (const LandDef& land : c.content.lands) {
        for (const PersonDef& person : land.persons) {
            SceneObject& standing = *c.persons.at(person.person);
            SceneObject& mark = c.scene.Create("Mark", "", &standing);
            // Both are world positions: a person at height 3 has the mark at 4.
            mark.position = {standing.position.x, standing.position.y + kMarkRise, 0};
            auto& look = mark.Add<SpriteRenderer>();
            look.sprite = "mark_offer";
            look.layer = kMarkLayer;
            mark.SetActive(false);
            world.marks[person.person] = &mark;
        }
    }
    // Deed spots are copied from these; under a hidden root they never act themselves.
    SceneObject& templates = c.scene.Create("MissionTemplates");
    templates.SetActive(false);
    for (const MissionPlaceDef& place : c.content.missionPlaces)
        world.missionPlaces.push_back(&BuildPlace(c, templates, place));
}

// Makes the strip and keeps its button in c.missionStrip; the button does nothing until
// BuildMissionPanels binds it.
void BuildMissionStrip(BuildContext& c) {
    // Across the canvas from the land's band down to the panel buttons, its words clear of the
    // action button that rises over its end: the lands' arrivals lie just under the HUD, where a
    // strip would hide the player.
    Image& back = c.ui.Fill(c.canvas, "MissionStrip",
                            {0, playfield::Bottom, 720, 98, Anchor::Bottom}, palette::Panel);
    c.missionStrip = &back.object().Add<Button>();
    auto& strip = back.object().Add<MissionStrip>();
    // Ends at 532 of the strip's 720, which leaves 188 for the action button.
    strip.label = &c.ui.Label(&back.object(), "Text", {12, 4, 520, 88}, "", 24);
    auto wording = [&c](const char* key) {
        const LocalText& text = c.UiText(key);
        return MissionStrip::Wording{text.pl, text.en};
    };
    strip.noMission = wording("strip_no_mission");
    strip.today = wording("strip_today");
    strip.paid = wording("strip_paid");
}

void BuildMissionPanels(BuildContext& c) {
    MissionSystem& missions = *c.missions;
    missions.eqSys = c.inventory;
    // These lists are written by index while the persons' panels are built, so they must have
    // their full size before the loop below. Slots left null are possible, and BuildFadingNotices
    // drops them from its copy of the persons' panels.
    missions.PersonalMissions.assign(kPersons, nullptr);
    missions.thanking.assign(kPersons, nullptr);
    missions.MissionById.assign(kMissionOffers, nullptr);
    missions.claimReward.assign(kMissionOffers, nullptr);
    for (const MissionPersonDef& person : c.content.missionPersons)
        BuildPersonPanel(c, person);

    SceneObject& view = c.PopUp("MissionProgress", kPanel);
    c.uiController->overLand.push_back(&view);
    BuildProgressView(c, view);
    Button& strip = *c.missionStrip;
    // The view is opened first, then the MissionSystem brings it up to date, and the two parts
    // come last.
    strip.onClick.Bind(*view.Get<PanelSwitch>(), &PanelSwitch::Show);
    strip.onClick.Bind(missions, &MissionSystem::ShowMissionProgress);
    strip.onClick.Bind(*view.FindChild("Personal")->Get<AcceptedMissionPart>(),
                       &AcceptedMissionPart::Follow);
    strip.onClick.Bind(*view.FindChild("Daily")->Get<DailyRewardBasis>(), &DailyRewardBasis::Write);
    BuildDailyNotice(c);
}

}  // namespace brivell
