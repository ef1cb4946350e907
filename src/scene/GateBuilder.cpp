/*
 * Joins the gatekeeper's land to the land of the boss creature with a gate sprite, a button that
 * starts the journey, and an ending pop-up. BuildGate looks up both ends in the content and builds
 * what they allow: without a boss just the gate, without a gatekeeper just the ending. The
 * finished objects are handed to the mission system, the boss's template and the pop-up order.
 * Lands, arrivals, journey pages and creature templates are read from the build context, so they
 * have to be filled beforehand.
 */
#include "scene/GateBuilder.h"

#include "combat/enymieStats.h"
#include "missions/MissionSystem.h"
#include "platform/PanelSwitch.h"
#include "shell/GameIds.h"
#include "shell/PopUpOrder.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"
#include "world/OnTriggerAction.h"
#include "world/TravelPreparations.h"

namespace brivell {
namespace {

// The gate stands a few steps behind its keeper.
constexpr float kGateRise = 2.6f;

const CreatureDef* FindBoss(const Content& content) {
    for (const CreatureDef& kind : content.creatures) {
        if (kind.stats.enyId == kBossId) return &kind;
    }
    return nullptr;
}

// The land where the gatekeeper stands, and where in it.
const LandDef* FindGateLand(const Content& content, Vec3& keeper) {
    // Writes the keeper's position only on a match; when nullptr comes back, the caller's vector
    // is untouched and must not be used.
    for (const LandDef& land : content.lands) {
        for (const PersonDef& person : land.persons) {
            if (person.person != kBossPerson) continue;
            keeper = person.at;
            return &land;
        }
    }
    return nullptr;
}

// Through the gate takes as long as the realm's road back.
float JourneyTime(const LandDef& realm, int gateLand) {
    // The first road to the gate land decides; a realm without one gives a time of 0.
    for (const RoadDef& road : realm.roads) {
        if (road.to == gateLand) return road.time;
    }
    return 0;
}

void BuildGateObject(BuildContext& c, const LandDef& land, Vec3 keeper) {
    SceneObject& ground = *c.lands.at(land.id);
    SceneObject& gate = c.scene.Create("Gate", "", &ground);
    // The keeper's position is relative to the land, so the rise is added first and World converts
    // the sum: a keeper at y 4 puts the gate at 6.6 within the land.
    gate.position = land.World({keeper.x, keeper.y + kGateRise, 0});
    gate.Add<SpriteRenderer>().sprite = "gate";
    c.missions->Brama = &gate;
}

// A journey zone that no one walks into: the button runs its action, which prepares the journey
// as a road does, and confirms it at once.
void BuildBossPlaceButton(BuildContext& c, const LandDef& gateLand, const LandDef& realm) {
    SceneObject& ground = *c.lands.at(gateLand.id);
    SceneObject& way = c.scene.Create("WayThroughTheGate", "", &ground);
    auto& zone = way.Add<OnTriggerAction>();
    zone.whatTrigger = OnTriggerAction::TravelZone;
    zone.TimeInSec = JourneyTime(realm, gateLand.id);
    zone.NewWorldId = realm.id;
    zone.travelDest = c.arrivals.at(realm.id);
    SceneObject& confirmation = *c.journeyConfirmation;
    zone.travelPreparation = &confirmation;

    SceneObject* page = c.timers->TravelPanels.at(gateLand.id);
    Button& button = c.CaptionButton(page, "GateButton", {0, 290, 420, 100}, "gate_pass");
    button.interactable = false;
    // The bindings follow the order the steps need: Action must fill the confirmation before
    // Travel sets off with it, and only then are the confirmation and the journey panel dealt
    // with.
    button.onClick.Bind(zone, &OnTriggerAction::Action);
    button.onClick.Bind(*confirmation.Get<TravelPreparations>(), &TravelPreparations::Travel);
    button.onClick.Bind(*confirmation.Get<PanelSwitch>(), &PanelSwitch::Hide);
    button.onClick.Bind(*c.uiController, &UiController::OpenClose, panels::Journey);
    c.missions->BossPlaceButton = &button;
}

SceneObject& BuildEnding(BuildContext& c) {
    SceneObject& ending = c.PopUp("Ending", {40, 250, 640, 740});
    c.Caption(&ending, "Title", {30, 30, 580, 60}, "ending_title", 40, TextLabel::Align::Center);
    c.Caption(&ending, "Text", {40, 120, 560, 460}, "ending_text", 28);
    c.CaptionButton(&ending, "Close", {170, 606, 300, 104}, "ending_close")
        .onClick.Bind(*ending.Get<PanelSwitch>(), &PanelSwitch::Hide);
    return ending;
}

}  // namespace

int RealmOf(const Content& content) {
    const CreatureDef* boss = FindBoss(content);
    // No land has the id -1, so the teleport list, which stops at the realm, then runs through all
    // the lands.
    return boss != nullptr ? boss->land : -1;
}

void BuildGate(BuildContext& c) {
    Vec3 keeper;
    const LandDef* gateLand = FindGateLand(c.content, keeper);
    if (gateLand != nullptr) BuildGateObject(c, *gateLand, keeper);
    const CreatureDef* boss = FindBoss(c.content);
    if (boss == nullptr) return;
    // Lands are looked up by id as an index here, so a land's id has to equal its position in the
    // list.
    const LandDef& realm = c.content.lands.at(boss->land);
    if (gateLand != nullptr) BuildBossPlaceButton(c, *gateLand, realm);
    SceneObject& ending = BuildEnding(c);
    c.creatureTemplates.at(boss->tag)->Get<enymieStats>()->toShowAfterBoss.push_back(&ending);
    // After the victory's reward list.
    c.controller->Get<PopUpOrder>()->order.push_back({&ending});
}

}  // namespace brivell
