#include "shell/MapSizeSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/CombatFixture.h"

namespace brivell {
namespace {

using test::CombatFixture;

// The map with every view it switches. The bestiary's first label lists two
// kinds (a worm dropping items 10 and 11, an ant dropping 12), the second one
// kind, the third five; the kinds' templates sit under a hidden root, as the
// game keeps them.
class MapSizeSystemTest : public CombatFixture {
protected:
    SceneObject& templates = Hidden("templates");
    SceneObject& land = scene.Create("land");
    Button& plus = Child<Button>("plus", map);
    Button& minus = Child<Button>("minus", map);
    std::map<int, SceneObject*> items = Catalogue({10, 11, 12, 13, 14});
    SceneObject& worm = Kind("worm", {10, 11});

    MapSizeSystemTest() {
        mapSize.PlusButton = &plus.object();
        mapSize.MinusButton = &minus.object();
        mapSize.SmallMap = &Hidden("small", &map);
        mapSize.NormalMap = &Hidden("normal", &map);
        mapSize.BigMap = &Hidden("big", &map);
        const auto views = {&mapSize.NPCs,       &mapSize.NPCsUnknown,    &mapSize.EnymiesPl,
                            &mapSize.EnymiesEng, &mapSize.EnymiesUnknown, &mapSize.k1Markers,
                            &mapSize.k2Markers,  &mapSize.k3Markers,      &mapSize.k4Markers,
                            &mapSize.k5Markers,  &mapSize.k6Markers};
        for (auto* list : views)
            list->clear();
        mapSize.ItemsFromEny.clear();
        for (int n = 0; n < LandCount; ++n) {
            // Every view starts shown, so that what the map leaves alone shows as
            // shown.
            for (auto* views : {&mapSize.NPCs, &mapSize.NPCsUnknown, &mapSize.EnymiesPl,
                                &mapSize.EnymiesEng, &mapSize.EnymiesUnknown})
                views->push_back(&scene.Create("view", "", &map));
            for (auto* markers : {&mapSize.k1Markers, &mapSize.k2Markers, &mapSize.k3Markers,
                                  &mapSize.k4Markers, &mapSize.k5Markers, &mapSize.k6Markers})
                markers->push_back(&Hidden("marker", &map));
            mapSize.ItemsFromEny.push_back(&Child<TextLabel>("drops", map));
        }
        mapSize.creatureKinds = {{&worm, &Kind("ant", {12})}, {&Kind("boss", {13})}, {}};
        for (const char* tag : {"a", "b", "c", "d", "e"})
            mapSize.creatureKinds[2].push_back(&Kind(tag, {14}));
        mapSize.creatureKinds.resize(LandCount);
        map.SetActive(true);
        Step();  // the map starts; its physics ticks begin with the next step
    }

    std::map<int, SceneObject*> Catalogue(const std::vector<int>& ids) {
        std::map<int, SceneObject*> prototypes;
        for (int id : ids)
            prototypes[id] = &Prototype(id);
        return prototypes;
    }

    // A creature kind's template; every drop is certain.
    SceneObject& Kind(const std::string& tag, const std::vector<int>& drops) {
        SceneObject& kind = scene.Create(tag, tag, &templates);
        auto& stats = kind.Add<enymieStats>();
        for (int id : drops) {
            stats.itemsDrop.push_back(items.at(id));
            stats.itemDromRate.push_back(100);
        }
        stats.droppedItems.assign(drops.size(), nullptr);
        return kind;
    }

    // Runs one physics step, after which the map view is rebuilt.
    void Step() { scene.RunFrame(Scene::PhysicsStep); }

    std::string Drops(int label) const { return mapSize.ItemsFromEny[label]->text; }
    static bool Shown(const std::vector<SceneObject*>& views, int n) {
        return views[n]->activeSelf();
    }
};

TEST_F(MapSizeSystemTest, TheSizeShowsOneMapAndDisablesTheButtonThatWouldLeaveTheRange) {
    Step();
    EXPECT_TRUE(mapSize.NormalMap->activeSelf());
    mapSize.Plus();
    Step();
    EXPECT_EQ(mapSize.currentSize, MapSizeSystem::Big);
    EXPECT_TRUE(mapSize.BigMap->activeSelf());
    EXPECT_FALSE(mapSize.NormalMap->activeSelf());
    EXPECT_FALSE(plus.interactable);
    mapSize.Minus();
    Step();
    EXPECT_TRUE(plus.interactable);
    EXPECT_TRUE(minus.interactable);
    mapSize.Minus();
    Step();
    EXPECT_TRUE(mapSize.SmallMap->activeSelf());
    EXPECT_FALSE(mapSize.NormalMap->activeSelf());
    EXPECT_FALSE(minus.interactable);

    // A size outside the three leaves everything as it was; the default is the
    // normal one.
    mapSize.Minus();
    Step();
    EXPECT_TRUE(mapSize.SmallMap->activeSelf());
    mapSize.SetToDefault();
    Step();
    EXPECT_TRUE(mapSize.NormalMap->activeSelf());
}

TEST_F(MapSizeSystemTest, AJourneyAndADropMakeTheirLandAndItemKnown) {
    SceneObject& live = scene.Instantiate(worm, land);
    Step();
    // The land of the start is known; the forest is not.
    EXPECT_TRUE(Shown(mapSize.NPCs, 0));
    EXPECT_FALSE(Shown(mapSize.NPCsUnknown, 0));
    EXPECT_TRUE(Shown(mapSize.EnymiesEng, 0));
    EXPECT_FALSE(Shown(mapSize.EnymiesPl, 0));
    EXPECT_FALSE(Shown(mapSize.EnymiesUnknown, 0));
    EXPECT_FALSE(Shown(mapSize.NPCs, 1));
    EXPECT_TRUE(Shown(mapSize.NPCsUnknown, 1));
    EXPECT_FALSE(Shown(mapSize.EnymiesEng, 1));
    EXPECT_TRUE(Shown(mapSize.EnymiesPl, 1));  // the other language's view is not touched
    EXPECT_TRUE(Shown(mapSize.EnymiesUnknown, 1));
    EXPECT_TRUE(Shown(mapSize.k1Markers, 0));
    EXPECT_EQ(Drops(0), "-???\n-???\n<color=white>-???\n</color>");

    SceneObject& arrival = scene.Create("arrival");
    timers.Travel(&arrival, 60);
    timers.MoveToWorld(1);
    device.clock.Advance(61);
    Step();  // the journey ends in the frame tick, after the step's physics
    EXPECT_EQ(mapSize.knownPlaces[1], 1);
    Step();
    EXPECT_TRUE(Shown(mapSize.NPCs, 1));
    EXPECT_FALSE(Shown(mapSize.NPCsUnknown, 1));
    EXPECT_TRUE(Shown(mapSize.EnymiesEng, 1));
    EXPECT_FALSE(Shown(mapSize.EnymiesPl, 1));
    EXPECT_FALSE(Shown(mapSize.EnymiesUnknown, 1));
    EXPECT_FALSE(Shown(mapSize.k1Markers, 0));
    EXPECT_TRUE(Shown(mapSize.k2Markers, 0));
    EXPECT_TRUE(Shown(mapSize.NPCsUnknown, 2));

    // The worm drops item 10 and not 11; the victory removes it, and its kind
    // stays listed.
    live.Get<enymieStats>()->itemDromRate[1] = 50;
    device.random.Push({0.5f, 1.0f, 0, 0});
    live.Get<enymieStats>()->Reward();
    Step();
    EXPECT_EQ(mapSize.knownItems[10], 1);
    EXPECT_EQ(scene.FindWithTag("worm"), nullptr);
    EXPECT_EQ(Drops(0), "-en10\n-???\n<color=white>-???\n</color>");

    // The names follow the language.
    settings.languageId = 0;
    Step();
    EXPECT_EQ(Drops(0), "-pl10\n-???\n<color=white>-???\n</color>");
    EXPECT_TRUE(Shown(mapSize.EnymiesPl, 1));
}

TEST_F(MapSizeSystemTest, TheBestiaryListsEveryKindWhetherOrNotOneIsAbout) {
    mapSize.knownItems[12] = 1;
    mapSize.knownItems[14] = 1;
    Step();
    const std::vector<std::string> expected = {
        "-???\n-???\n<color=white>-en12\n</color>",
        "-???\n",  // a single kind: no colours
        "-en14\n<color=white>-en14\n</color><color=black>-en14\n</"
        "color><color=white>-en14\n"
        "</color><color=black>-en14\n</color>",
        "",
        "",
        ""};
    for (int label = 0; label < LandCount; ++label)
        EXPECT_EQ(Drops(label), expected[label]) << "label " << label;

    SceneObject& live = scene.Instantiate(worm, land);
    Step();
    EXPECT_EQ(Drops(0), expected[0]);
    scene.Destroy(live);
    Step();
    Step();
    EXPECT_EQ(Drops(0), expected[0]);
}

TEST_F(MapSizeSystemTest, WithEveryItemKnownEveryLandAndItemBecomesKnownForGood) {
    settings.areItemsKnown = 1;
    Step();
    EXPECT_EQ(mapSize.knownPlaces, std::vector<int>(LandCount, 1));
    EXPECT_EQ(mapSize.knownItems, std::vector<int>(kKnownItemsLength, 1));
    EXPECT_EQ(Drops(1), "-en13\n");
    for (int n = 0; n < LandCount; ++n)
        EXPECT_TRUE(Shown(mapSize.NPCs, n)) << n;

    settings.areItemsKnown = 0;
    Step();
    EXPECT_EQ(mapSize.knownItems[13], 1);
}

TEST_F(MapSizeSystemTest, AnUnchangedMapIsNotRebuiltAndAChangedOneIs) {
    Step();
    mapSize.ItemsFromEny[1]->text = "stale";
    Step();
    EXPECT_EQ(Drops(1), "stale");  // nothing it reads changed
    mapSize.knownItems[13] = 1;
    Step();
    EXPECT_EQ(Drops(1), "-en13\n");
    timers.CurrentWorld = 9;  // no land: the markers stay as they were
    Step();
    EXPECT_TRUE(Shown(mapSize.k1Markers, 0));
}

}  // namespace
}  // namespace brivell
