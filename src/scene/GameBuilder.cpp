/*
 * Turns the loaded content into scene objects, with one call of Build running the steps in a fixed
 * order. Early steps leave pointers in members that later steps read: item prototypes feed the
 * creature templates' drops, the templates feed the spawners, and the arrival and fight places
 * feed the roads, the player and the fight. The place lists are indexed by a land's position in
 * the content, so a land's number must equal that position. Objects belong to worlds, lands or
 * hidden roots as they are made, and the interface is laid over them on one canvas afterwards.
 */
#include "scene/GameBuilder.h"

#include "combat/Fight.h"
#include "combat/enymieStats.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "player/PlayerStats.h"
#include "shell/MapSizeSystem.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"
#include "world/AnimationController.h"
#include "world/NPC_spawner.h"
#include "world/OnTriggerAction.h"
#include "world/PlayerWalker.h"

namespace brivell {
namespace {

// One radius for creatures, road signs, deeds and persons alike, since Zone gives it to each of
// them.
constexpr float kZoneRadius = 1.1f;
// No mission has this number, so the world's spawners never wait for one.
constexpr int kNoMission = -1;

// Where each person's chain starts: the first mission number of the chain.
constexpr int kChainStarts[kPersons] = {1, 6, 13, 23, 33, 43, 53, 63, 73, 83, 93};

// Daily goals: experience, coins, then so many victories over one kind.
float DailyGoal(int id) {
    // Ids 0 and 1 have goals of their own, and any other id falls through to 6. BuildController
    // asks in id order, so the goals begin 250, 60, 6.
    if (id == 0) return 250;
    if (id == 1) return 60;
    return 6;
}

}  // namespace

// Scene and content are held by reference, so both must outlive the builder.
GameBuilder::GameBuilder(Scene& scene, const Content& content)
    : scene_(scene), content_(content), ui_(scene) {}

void GameBuilder::Build() {
    // The steps up to the fight object depend on each other: the world looks up item prototypes,
    // and the player and the fight take their places from the world. Moving one earlier would find
    // empty lists or maps.
    BuildController();
    BuildItemCatalogue();
    BuildWorld();
    BuildPlayer();
    BuildFightObject();
    // canvas_ is null until this line, so a step that parents something to it must come later.
    canvas_ = &ui_.Rect(nullptr, "Canvas", {0, 0, 720, 1280});
    BuildHud();
    BuildProfilePanel();
    BuildInventoryPanel();
    BuildJourneyPanel();
    BuildEmptyMainPanels();
    BuildActionButton();
    BuildMainButtons();
    BuildJourneyConfirmation();
    // After the panels and main buttons, because the interface is drawn in building order and the
    // fight has to lie over them.
    BuildFightDisplay();
    BuildTimedScreens();
    BuildNotices();
    WireTexts();
    // Last, once the captions exist: they are made in Polish, and switching the language changes
    // the labels already built.
    ApplyStoredLanguage();
}

void GameBuilder::BuildController() {
    controller_ = &scene_.Create("Controller", "controller");
    settings_ = &controller_->Add<SettingsSystem>();
    timers_ = &controller_->Add<TimeCountingSystem>();
    missions_ = &controller_->Add<MissionSystem>();
    translation_ = &controller_->Add<TranslationSystem>();
    uiController_ = &controller_->Add<UiController>();

    map_ = &scene_.Create("Map");
    auto& map = map_->Add<MapSizeSystem>();
    map.knownPlaces.assign(kLandCount, 0);
    map.knownItems.assign(kKnownItemsLength, 0);
    // Three systems share this one map object, so it must exist before they are linked to it.
    settings_->MapSystem = map_;
    timers_->mapSystem = map_;
    missions_->MapScript = map_;

    missions_->progress.assign(kMissionCounters, 0);
    // Each person begins at the first mission of their own chain, by index: person 0 at mission 1,
    // person 1 at 6, person 2 at 13.
    missions_->missionsProgress.assign(std::begin(kChainStarts), std::end(kChainStarts));
    missions_->missionDayliProgress.assign(kDailyMissions, 0);
    for (int id = 0; id < kDailyMissions; ++id)
        missions_->missionGoal.push_back(DailyGoal(id));
}

void GameBuilder::BuildItemCatalogue() {
    // Prototypes are read, never shown: a hidden root keeps them out of every tick.
    SceneObject& catalogue = scene_.Create("ItemCatalogue");
    catalogue.SetActive(false);
    for (const ItemDef& item : content_.items) {
        SceneObject& prototype =
            scene_.Create("Item" + std::to_string(item.parameters.Id), "", &catalogue);
        prototype.Add<itemParameters>(item.parameters);
        prototype.Add<Image>().sprite = item.icon;
        // Keyed by the item's own id, not its place in the list. If two items shared an id, the
        // later one would take the entry while the earlier object stayed in the scene.
        prototypes_[item.parameters.Id] = &prototype;
    }
}

void GameBuilder::BuildWorld() {
    SceneObject& world = scene_.Create("World");
    for (const LandDef& land : content_.lands) {
        SceneObject& arrival = scene_.Create("Arrival" + std::to_string(land.id), "", &world);
        arrival.position = land.World(land.arrival);
        // Appended once per land, in step with the two fight place lists, so the same index means
        // the same land in all three.
        arrivals_.push_back(&arrival);
        SceneObject& playerPlace =
            scene_.Create("FightPlayer" + std::to_string(land.id), "", &world);
        playerPlace.position = land.World(land.fightPlayer);
        fightPlayerPlaces_.push_back(&playerPlace);
        SceneObject& creaturePlace =
            scene_.Create("FightCreature" + std::to_string(land.id), "", &world);
        creaturePlace.position = land.World(land.fightCreature);
        fightCreaturePlaces_.push_back(&creaturePlace);
    }
    // The point where the player stands in a fight; the fight moves it per fight place.
    SceneObject& fightPos = scene_.Create("FightPos", "fightPos", &world);
    // Starts at the first land's place, which requires at least one land in the content.
    fightPos.position = fightPlayerPlaces_.front()->position;
    // Lands are built in a second pass, when every arrival exists, so a road may lead to a land
    // listed later. The templates come before it because each spawner looks one up.
    BuildCreatureTemplates();
    for (const LandDef& land : content_.lands)
        BuildLand(land, world);
}

void GameBuilder::BuildLand(const LandDef& land, SceneObject& world) {
    SceneObject& ground = scene_.Create("Land" + std::to_string(land.id), "", &world);
    ground.position = land.origin;
    auto& tiles = ground.Add<TileMap>();
    tiles.rows = land.rows;
    tiles.legend = land.legend;
    for (const SpawnerDef& spawner : land.spawners)
        BuildSpawner(spawner, land, ground);
    for (const RoadDef& road : land.roads)
        BuildRoad(road, land, ground);
    for (const DeedDef& deed : land.deeds)
        BuildDeed(deed, land, ground);
    for (const PersonDef& person : land.persons)
        BuildPerson(person, land, ground);
}

// Makes an object react within a circle about it. The icons for all four kinds are set whatever
// the kind is, and the caller fills in what its own kind needs through the returned reference.
OnTriggerAction& GameBuilder::Zone(SceneObject& object, int kind) {
    auto& area = object.Add<Collider2D>();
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
OnTriggerAction& GameBuilder::ZoneAt(SceneObject& parent, std::string name, Vec3 position,
                                     const std::string& sprite, int kind) {
    SceneObject& object = scene_.Create(std::move(name), "", &parent);
    object.position = position;
    object.Add<SpriteRenderer>().sprite = sprite;
    return Zone(object, kind);
}

void GameBuilder::BuildCreatureTemplates() {
    // Spawners copy these; under a hidden root they never act themselves.
    SceneObject& root = scene_.Create("CreatureTemplates");
    root.SetActive(false);
    for (const CreatureDef& kind : content_.creatures) {
        SceneObject& creature = scene_.Create(kind.tag, kind.tag, &root);
        creature.Add<SpriteRenderer>().sprite = kind.sprite;
        auto& stats = creature.Add<enymieStats>(kind.stats);
        for (const DropDef& drop : kind.drops) {
            // Drops and rates are parallel lists, so both must grow together. An item id without a
            // prototype throws std::out_of_range here.
            stats.itemsDrop.push_back(prototypes_.at(drop.item));
            stats.itemDromRate.push_back(drop.rate);
        }
        // One empty slot per possible drop, at the same index: a creature with three drops starts
        // with three nulls.
        stats.droppedItems.assign(stats.itemsDrop.size(), nullptr);
        Zone(creature, OnTriggerAction::FightZone);
        creatureTemplates_[kind.tag] = &creature;
    }
}

void GameBuilder::BuildSpawner(const SpawnerDef& def, const LandDef& land, SceneObject& parent) {
    SceneObject& area = scene_.Create("Spawner_" + def.kind, "", &parent);
    auto& spawner = area.Add<NPC_spawner>();
    // Throws std::out_of_range when no creature has this tag.
    spawner.objToSpawn = creatureTemplates_.at(def.kind);
    spawner.StartSpawn = def.start;
    spawner.maxNpcs = def.max;
    spawner.TimeBetweenSpawns = def.every;
    spawner.spawnIfMIssionId = kNoMission;
    for (size_t i = 0; i < def.points.size(); ++i) {
        SceneObject& point = scene_.Create("Point" + std::to_string(i), "", &area);
        point.position = land.World(def.points[i]);
        spawner.spawnPoints.push_back(&point);
    }
}

void GameBuilder::BuildRoad(const RoadDef& road, const LandDef& land, SceneObject& parent) {
    auto& zone = ZoneAt(parent, "RoadTo" + std::to_string(road.to), land.World(road.at),
                        road.sprite, OnTriggerAction::TravelZone);
    zone.TimeInSec = road.time;
    zone.NewWorldId = road.to;
    // The land number is used as an index, so a road to 2 gets the third land's arrival, and a
    // number outside the list throws.
    zone.travelDest = arrivals_.at(road.to);
    journeyZones_.push_back(&zone);
}

void GameBuilder::BuildDeed(const DeedDef& deed, const LandDef& land, SceneObject& parent) {
    auto& zone = ZoneAt(parent, "Deed" + std::to_string(deed.counter), land.World(deed.at),
                        deed.sprite, OnTriggerAction::OtherActionZone);
    zone.whitchProgress = deed.counter;
    zone.isToDestroy = deed.destroy;
}

void GameBuilder::BuildPerson(const PersonDef& person, const LandDef& land, SceneObject& parent) {
    ZoneAt(parent, "Person" + std::to_string(person.person), land.World(person.at), person.sprite,
           OnTriggerAction::TalkZone)
        .Person = person.person;
}

void GameBuilder::BuildPlayer() {
    player_ = &scene_.Create("Player", "Player");
    player_->position = arrivals_.front()->position;
    player_->Add<SpriteRenderer>().sprite = "player";
    auto& body = player_->Add<Collider2D>();
    // Smaller than a tile, leaving 0.15 on either side in a gap one tile wide.
    body.width = 0.7f;
    body.height = 0.7f;
    stats_ = &player_->Add<PlayerStats>();
    PlayerStats& s = *stats_;
    // A new player: strong enough for the valley's earthworms and ants.
    s.HP = s.maxHP = 100;
    s.Energy = s.maxEnergy = 50;
    s.AD = 5;
    s.MD = 2;
    s.Armor = 1;
    s.MagicBarier = 1;
    s.bariera = 1;
    s.Dodge = 3;
    s.escape = 30;
    s.critChance = 5;
    s.maxXP = 100;
    s.Level = 1;
    s.coins = 10;
    // Four lists of ten entries that belong together by index: level 0 of 10, one point for a
    // step. MaxLevel and maxLevel are separate fields differing only in case, and both are filled.
    s.CurrentLevel.assign(10, 0);
    s.MaxLevel.assign(10, 10);
    s.maxLevel.assign(10, 10);
    s.RequirePoints.assign(10, 1);
    s.DeathSound = "death";
    s.LevelUpSound = "levelup";
    s.SFXsource = &player_->Add<SoundSource>();
    // The right side of an assignment runs first since C++17, so the Animator is added before the
    // AnimationController that points to it.
    player_->Add<AnimationController>().playerAni = &player_->Add<Animator>();
    auto& walker = player_->Add<PlayerWalker>();
    // One rectangle per land, in land order, as left, low, right and high edges. A land 20 wide
    // with its origin at x 40 allows x from 40.5 to 59.5.
    for (const LandDef& land : content_.lands) {
        // Half a tile of margin keeps the player off the border trees.
        walker.landBounds.push_back({land.origin.x + 0.5f, land.origin.y + 0.5f,
                                     land.origin.x + land.Width() - 0.5f,
                                     land.origin.y + land.Height() - 0.5f});
    }
}

void GameBuilder::BuildFightObject() {
    SceneObject& fightObject = scene_.Create("Fight", "enymieBattle");
    fightObject.Add<SpriteRenderer>();
    fight_ = &fightObject.Add<Fight>();
    // The lists are handed over as they stand, so BuildWorld must have filled them already.
    fight_->enyPlacesById = fightCreaturePlaces_;
    fight_->playerPlaceById = fightPlayerPlaces_;
    fight_->placesForEachLand = arrivals_;
    fight_->hitSounds = {"hit", "hit2"};
    fight_->blockSound = "dodge";
    fight_->SFXsource = &fightObject.Add<SoundSource>();
}

}  // namespace brivell
