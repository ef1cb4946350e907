/*
 * Resolves the shared components of a scene by starting from a tagged object and, for the
 * inventory and the map, following one more reference field. Nothing is cached here, so a call
 * repeats its lookup and frequent callers keep the result themselves. The pointers are followed
 * unchecked: the tagged object, its component and the reference field must be in place before a
 * call.
 */
#include "shell/Lookups.h"

#include "combat/CreatureCaption.h"
#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "player/PlayerStats.h"
#include "shell/FadingNotices.h"
#include "shell/GameIds.h"
#include "shell/MapSizeSystem.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {

SceneObject& FindController(const Scene& scene) {
    return *scene.FindWithTag(tags::Controller);
}

SettingsSystem& FindSettings(const Scene& scene) {
    return *FindController(scene).Get<SettingsSystem>();
}

TimeCountingSystem& FindTimers(const Scene& scene) {
    return *FindController(scene).Get<TimeCountingSystem>();
}

MissionSystem& FindMissions(const Scene& scene) {
    return *FindController(scene).Get<MissionSystem>();
}

TranslationSystem& FindTexts(const Scene& scene) {
    return *FindController(scene).Get<TranslationSystem>();
}

UiController& FindUi(const Scene& scene) {
    return *FindController(scene).Get<UiController>();
}

FadingNotices& FindNotices(const Scene& scene) {
    return *FindController(scene).Get<FadingNotices>();
}

CreatureCaption& FindCreatureCaption(const Scene& scene) {
    return *FindController(scene).Get<CreatureCaption>();
}

SceneObject& FindPlayerObject(const Scene& scene) {
    return *scene.FindWithTag(tags::Player);
}

PlayerStats& FindPlayer(const Scene& scene) {
    return *FindPlayerObject(scene).Get<PlayerStats>();
}

// Goes through the interface's panel reference instead of a tag, so UiController must already hold
// its inventory panel.
EqSystem& FindInventory(const Scene& scene) {
    return *FindUi(scene).Ekwipunek->Get<EqSystem>();
}

// Code that may run in a scene without a fight must look for the tag itself, as EndDefeatDisplay
// of the timers does.
Fight& FindFight(const Scene& scene) {
    return *scene.FindWithTag(tags::FightObject)->Get<Fight>();
}

// Two steps: the settings on the controller, then the map object they refer to.
MapSizeSystem& FindMap(const Scene& scene) {
    return *FindSettings(scene).MapSystem->Get<MapSizeSystem>();
}

void RequestSave(const Scene& scene) {
    FindSettings(scene).SaveGame();
}

}  // namespace brivell
