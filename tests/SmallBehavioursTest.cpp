// The spawner, the walk direction of the player's sprite and the link button.

#include <gtest/gtest.h>

#include <set>

#include "combat/enymieStats.h"
#include "missions/MissionSystem.h"
#include "platform/Animator.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "shell/GameIds.h"
#include "world/AnimationController.h"
#include "world/DownloadUpdate.h"
#include "world/NPC_spawner.h"

namespace brivell {
namespace {

// The spawner reads only the mission number; the mission check needs a whole game around it.
class MissionNumber : public MissionSystem {
public:
    void OnFrame() override {}
};

class SpawnerTest : public testing::Test {
protected:
    HeadlessPlatform device;
    Scene scene{device.platform()};
    MissionSystem& missions =
        scene.Create("controller", std::string(tags::Controller)).Add<MissionNumber>();
    SceneObject& templates = scene.Create("templates");
    SceneObject& wolf = scene.Create("wolf", "wilk", &templates);
    SceneObject& area = scene.Create("area");
    SceneObject& button = scene.Create("button");
    NPC_spawner& spawner = area.Add<NPC_spawner>();

    SpawnerTest() {
        templates.SetActive(false);
        wolf.Add<enymieStats>();
        button.SetActive(false);
        spawner.objToSpawn = &wolf;
        spawner.ButtonToActive = &button;
        spawner.spawnIfMIssionId = -1;
        spawner.TimeBetweenSpawns = 10;
    }
    void AddPoints(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& point = scene.Create("point", "", &area);
            point.position = {static_cast<float>(i), 0, 0};
            spawner.spawnPoints.push_back(&point);
        }
    }
    int Wolves() { return static_cast<int>(scene.FindAllWithTag("wilk").size()); }
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f)
            scene.RunFrame(0.5f);
    }
};

TEST_F(SpawnerTest, StartPlacesCopiesAtDifferentPointsDrawnAtRandom) {
    AddPoints(5);
    spawner.StartSpawn = 3;
    // Point 2 is drawn twice; the second time it is taken, so the search draws again.
    device.random.Push({0.5f, 0.5f, 0.1f, 0.9f});
    scene.Begin();
    EXPECT_EQ(Wolves(), 3);
    std::set<float> at;
    for (const SceneObject* w : scene.FindAllWithTag("wilk")) {
        at.insert(w->position.x);
        EXPECT_EQ(w->position.x, w->parent()->position.x);
    }
    EXPECT_EQ(at, (std::set<float>{2, 0, 4}));
}

TEST_F(SpawnerTest, AnAttemptPlacesOneWhileTheCountIsAtMostTheLimit) {
    AddPoints(8);
    spawner.StartSpawn = 4;
    spawner.maxNpcs = 4;
    scene.Begin();
    EXPECT_EQ(Wolves(), 4);
    Frames(10);
    EXPECT_EQ(Wolves(), 5);
    Frames(10);
    EXPECT_EQ(Wolves(), 5);
    // A defeated creature frees its place, and the next attempt fills it again.
    scene.Destroy(*scene.FindWithTag("wilk"));
    Frames(10);
    EXPECT_EQ(Wolves(), 5);
}

// No count is at most a limit below zero, not even an empty area's.
TEST_F(SpawnerTest, ALimitBelowZeroPlacesNothing) {
    AddPoints(3);
    spawner.maxNpcs = -1;
    scene.Begin();
    Frames(30);
    EXPECT_EQ(Wolves(), 0);
}

// A land's spawner waits for no mission and has no sign: a loaded record whose mission number
// happens to be its own neither starts it twice nor shows a sign it lacks.
TEST_F(SpawnerTest, ASpawnerWithoutASignWaitsForNoMission) {
    AddPoints(4);
    spawner.StartSpawn = 1;
    spawner.ButtonToActive = nullptr;
    missions.currentMissionId = spawner.spawnIfMIssionId;
    scene.Begin();
    EXPECT_EQ(Wolves(), 1);
}

TEST_F(SpawnerTest, WithEveryPointTakenNothingIsPlacedAndNothingHangs) {
    AddPoints(2);
    spawner.StartSpawn = 3;
    spawner.maxNpcs = 9;
    scene.Begin();
    EXPECT_EQ(Wolves(), 2);
    Frames(10);
    EXPECT_EQ(Wolves(), 2);
}

TEST_F(SpawnerTest, AMissionSpawnerStartsOnlyWithItsMissionAndShowsItsButton) {
    AddPoints(3);
    spawner.StartSpawn = 1;
    spawner.ShouldSpawnImidietly = false;
    spawner.spawnIfMIssionId = 8;
    missions.currentMissionId = 8;
    scene.Begin();
    EXPECT_EQ(Wolves(), 1);
    EXPECT_TRUE(button.activeSelf());

    HeadlessPlatform other;
    Scene quiet(other.platform());
    quiet.Create("controller", std::string(tags::Controller))
        .Add<MissionNumber>()
        .currentMissionId = 7;
    auto& idle = quiet.Create("area").Add<NPC_spawner>();
    idle.ShouldSpawnImidietly = false;
    idle.spawnIfMIssionId = 8;
    idle.StartSpawn = 1;
    quiet.Begin();
    quiet.RunFrame(20);
    EXPECT_TRUE(quiet.FindAllWithTag("wilk").empty());
}

TEST(AnimationControllerTest, TheWalkDirectionFollowsTheLargerMove) {
    struct Case {
        Vec3 move;
        int direction;
    };
    const Case cases[] = {
        {{0.3f, 0.1f, 0}, 3}, {{0, -0.2f, 0}, 1},   {{-0.2f, 0.1f, 0}, 2},
        {{0.1f, 0.4f, 0}, 4}, {{0.5f, 0.5f, 0}, 0}, {{0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        HeadlessPlatform device;
        Scene scene(device.platform());
        SceneObject& player = scene.Create("player", std::string(tags::Player));
        auto& animator = player.Add<Animator>();
        scene.Create("animation").Add<AnimationController>().playerAni = &animator;
        scene.Begin();
        player.position = {player.position.x + c.move.x, player.position.y + c.move.y, 0};
        scene.RunFrame(0.02f);
        EXPECT_EQ(animator.GetInteger("transition"), c.direction) << c.move.x << "," << c.move.y;
    }
}

TEST(DownloadUpdateTest, OpensItsAddress) {
    HeadlessPlatform device;
    Scene scene(device.platform());
    scene.Create("link").Add<DownloadUpdate>().UrlOpener("https://example.org/brivell");
    EXPECT_EQ(device.system.openedUrls, std::vector<std::string>{"https://example.org/brivell"});
}

}  // namespace
}  // namespace brivell
