/*
 * Builds the lands in two passes. The first makes the arrival and fight places of all lands, the
 * second their ground, spawners, roads, deeds and persons, because a road needs the arrival place
 * of the land it leads to. Between the passes the creature templates are made, which the spawners
 * point to. The results go into lists in the context, indexed by land or person number, and later
 * builders read them from there.
 */
#include "scene/WorldBuilder.h"

#include "combat/enymieStats.h"
#include "platform/Collider2D.h"
#include "shell/GameIds.h"
#include "world/NPC_spawner.h"
#include "world/OnTriggerAction.h"

namespace brivell {
namespace {

constexpr float kZoneRadius = 1.1f;
// No mission has this number, so the world's spawners never wait for one.
constexpr int kNoMission = -1;

using CreatureTemplates = std::map<std::string, SceneObject*, std::less<>>;  // by creature tag

}  // namespace

// Adds the collider and the action together, so the object must not have been given a zone
// already. The icons of all kinds are set whatever the kind, and the caller fills in the fields
// its kind needs.
OnTriggerAction& Zone(SceneObject& object, int kind) {
    auto& area = object.Add<Collider2D>();
    // A trigger reports contact without blocking the way.
    area.isTrigger = true;
    area.shape = Collider2D::Shape::Circle;
    area.radius = kZoneRadius;
    auto& zone = object.Add<OnTriggerAction>();
    zone.whatTrigger = kind;
    zone.talkSprite = "icon_talk";
    zone.fightSprite = "icon_fight";
    zone.travelSprite = "icon_travel";
    zone.otherActionSprite = "icon_other";
    return zone;
}

// A road sign, a deed's spot or a person: something standing in a land with a zone about it.
OnTriggerAction& ZoneAt(BuildContext& c, SceneObject& parent, std::string name, Vec3 position,
                        const std::string& sprite, int kind) {
    SceneObject& object = c.scene.Create(std::move(name), "", &parent);
    // The callers here pass positions already converted by land.World, although the parent ground
    // has the land's origin as its own position. A raw local position would be measured from a
    // different point.
    object.position = position;
    object.Add<SpriteRenderer>().sprite = sprite;
    return Zone(object, kind);
}

namespace {

// Makes an empty marker under the world rather than under a ground, since the grounds do not exist
// yet in the first pass. The land's id is added to the name: "Arrival2".
SceneObject& Place(BuildContext& c, SceneObject& world, const std::string& name,
                   const LandDef& land, Vec3 local) {
    SceneObject& place = c.scene.Create(name + std::to_string(land.id), "", &world);
    place.position = land.World(local);
    return place;
}

CreatureTemplates BuildCreatureTemplates(BuildContext& c) {
    // Spawners copy these; under a hidden root they never act themselves.
    CreatureTemplates templates;
    SceneObject& root = c.scene.Create("CreatureTemplates");
    // Hidden before the first template is added, so none is active even while it is being built.
    root.SetActive(false);
    for (const CreatureDef& kind : c.content.creatures) {
        SceneObject& creature = c.scene.Create(kind.tag, kind.tag, &root);
        creature.Add<SpriteRenderer>().sprite = kind.sprite;
        auto& stats = creature.Add<enymieStats>(kind.stats);
        for (const DropDef& drop : kind.drops) {
            // The drops and their rates are parallel lists, so both pushes must stay together. An
            // item missing from the catalogue makes at() throw.
            stats.itemsDrop.push_back(c.prototypes.at(drop.item));
            stats.itemDromRate.push_back(drop.rate);
        }
        // One empty entry per possible drop: a kind with three drops gets three null pointers.
        stats.droppedItems.assign(stats.itemsDrop.size(), nullptr);
        Zone(creature, OnTriggerAction::FightZone);
        // The tag is the key that spawner definitions use, so it must be unique; a second kind
        // with the same tag would replace the first in this map.
        templates[kind.tag] = &creature;
    }
    return templates;
}

// Creates an area with one child object per spawn point and gives the spawner pointers to them. A
// kind without a template makes at() throw here, while the world is built, not later in play.
void BuildSpawner(BuildContext& c, const SpawnerDef& def, const LandDef& land, SceneObject& parent,
                  const CreatureTemplates& templates) {
    SceneObject& area = c.scene.Create("Spawner_" + def.kind, "", &parent);
    auto& spawner = area.Add<NPC_spawner>();
    spawner.objToSpawn = templates.at(def.kind);
    spawner.StartSpawn = def.start;
    spawner.maxNpcs = def.max;
    spawner.TimeBetweenSpawns = def.every;
    spawner.spawnIfMIssionId = kNoMission;
    for (size_t i = 0; i < def.points.size(); ++i) {
        SceneObject& point = c.scene.Create("Point" + std::to_string(i), "", &area);
        point.position = land.World(def.points[i]);
        spawner.spawnPoints.push_back(&point);
    }
}

void BuildRoad(BuildContext& c, const RoadDef& road, const LandDef& land, SceneObject& parent) {
    auto& zone = ZoneAt(c, parent, "RoadTo" + std::to_string(road.to), land.World(road.at),
                        road.sprite, OnTriggerAction::TravelZone);
    zone.TimeInSec = road.time;
    zone.NewWorldId = road.to;
    // Needs the arrival places of all lands: a road from land 0 to land 2 reads the third entry
    // before land 2 has its ground.
    zone.travelDest = c.arrivals.at(road.to);
    // Collected so that BuildJourneyConfirmation can give each road the shared question panel.
    c.journeyZones.push_back(&zone);
}

void BuildDeed(BuildContext& c, const DeedDef& deed, const LandDef& land, SceneObject& parent) {
    auto& zone = ZoneAt(c, parent, "Deed" + std::to_string(deed.counter), land.World(deed.at),
                        deed.sprite, OnTriggerAction::OtherActionZone);
    zone.whitchProgress = deed.counter;
    zone.isToDestroy = deed.destroy;
}

void BuildPerson(BuildContext& c, const PersonDef& person, const LandDef& land,
                 SceneObject& parent) {
    OnTriggerAction& zone = ZoneAt(c, parent, "Person" + std::to_string(person.person),
                                   land.World(person.at), person.sprite, OnTriggerAction::TalkZone);
    zone.Person = person.person;
    // The person's number is an index below kPersons; at() throws outside that range. If two
    // definitions share a number, the later one stays in the list.
    c.persons.at(person.person) = &zone.object();
}

void BuildLand(BuildContext& c, const LandDef& land, SceneObject& world,
               const CreatureTemplates& templates) {
    SceneObject& ground = c.scene.Create("Land" + std::to_string(land.id), "", &world);
    ground.position = land.origin;
    // Appended in content order; the shops later look up the ground here by land id.
    c.lands.push_back(&ground);
    auto& tiles = ground.Add<TileMap>();
    tiles.rows = land.rows;
    tiles.legend = land.legend;
    for (const SpawnerDef& spawner : land.spawners)
        BuildSpawner(c, spawner, land, ground, templates);
    for (const RoadDef& road : land.roads)
        BuildRoad(c, road, land, ground);
    for (const DeedDef& deed : land.deeds)
        BuildDeed(c, deed, land, ground);
    for (const PersonDef& person : land.persons)
        BuildPerson(c, person, land, ground);
}

}  // namespace

void BuildWorld(BuildContext& c) {
    SceneObject& world = c.scene.Create("World");
    for (const LandDef& land : c.content.lands) {
        c.arrivals.push_back(&Place(c, world, "Arrival", land, land.arrival));
        c.fightPlayerPlaces.push_back(&Place(c, world, "FightPlayer", land, land.fightPlayer));
        c.fightCreaturePlaces.push_back(
            &Place(c, world, "FightCreature", land, land.fightCreature));
    }
    // The point where the player stands in a fight; the fight moves it per fight place.
    SceneObject& fightPos = c.scene.Create("FightPos", std::string(tags::FightPosition), &world);
    // Starts at the first land's place, so the content must hold at least one land.
    fightPos.position = c.fightPlayerPlaces.front()->position;
    const CreatureTemplates templates = BuildCreatureTemplates(c);
    // Copies the map, not the creatures: both maps point to the same template objects in the
    // scene.
    c.creatureTemplates = templates;
    // Must come before the lands are built, because BuildPerson writes into existing entries and
    // does not add any. A number nobody uses stays null.
    c.persons.assign(kPersons, nullptr);
    for (const LandDef& land : c.content.lands)
        BuildLand(c, land, world, templates);
}

}  // namespace brivell
