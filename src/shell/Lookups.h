#pragma once

// How components find each other: every lookup of a shared system goes through these, so the
// tags and reference fields they follow are named in one place.

namespace brivell {

class CreatureCaption;
class EqSystem;
class FadingNotices;
class Fight;
class MapSizeSystem;
class MissionSystem;
class PlayerStats;
class Scene;
class SceneObject;
class SettingsSystem;
class TimeCountingSystem;
class TranslationSystem;
class UiController;

// The controller object (tags::Controller): settings, timed states, missions, texts and the
// interface.
SceneObject& FindController(const Scene& scene);
SettingsSystem& FindSettings(const Scene& scene);
TimeCountingSystem& FindTimers(const Scene& scene);
MissionSystem& FindMissions(const Scene& scene);
TranslationSystem& FindTexts(const Scene& scene);
UiController& FindUi(const Scene& scene);
// The notices that tell what an action did, on the controller too.
FadingNotices& FindNotices(const Scene& scene);
// What the creature whose zone the player stands in, or fights, is called and how dangerous it is.
CreatureCaption& FindCreatureCaption(const Scene& scene);
// The statistics on the player object (tags::Player); its object's position is the player's place.
PlayerStats& FindPlayer(const Scene& scene);
SceneObject& FindPlayerObject(const Scene& scene);
// The inventory panel's EqSystem, as the interface holds it.
EqSystem& FindInventory(const Scene& scene);
// The fight on the fight object (tags::FightObject).
Fight& FindFight(const Scene& scene);
// The map, as the settings hold it.
MapSizeSystem& FindMap(const Scene& scene);

// Every change worth keeping ends with a save request.
void RequestSave(const Scene& scene);

}  // namespace brivell
