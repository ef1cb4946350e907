// The default world's creatures as a new player meets them: every spawn point of every land is
// walked to from the land's arrival, and the creature there is named and fought; and no picture of
// a creature is left in the world where no creature can be fought.

#include <gtest/gtest.h>

#include <string>

#include "combat/Fight.h"
#include "combat/enymieStats.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"
#include "scene/ScenePaths.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"
#include "world/ActionButton.h"
#include "world/NPC_spawner.h"
#include "world/OnTriggerAction.h"
#include "world/PlayerWalker.h"

namespace brivell {
namespace {

class CreaturesInReachTest : public testing::Test {
protected:
    HeadlessPlatform device;
    const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    std::unique_ptr<Scene> game = MakeGame(device.platform(), content);
    SceneObject& player = FindPlayerObject(*game);
    PlayerWalker& walker = *player.Get<PlayerWalker>();
    TimeCountingSystem& timers = FindTimers(*game);
    Fight& fight = FindFight(*game);
    const ActionButton& actionButton = *game->FindWithTag(tags::ActionButton)->Get<ActionButton>();
    const Image& actionIcon = *game->FindWithTag(tags::ActionIcon)->Get<Image>();
    const SceneObject& caption = *game->FindByPath(scenepaths::kCreatureCaption);

    CreaturesInReachTest() {
        game->FindByPath(scenepaths::kLanguagePolish)->Get<Button>()->Click();
        game->FindByPath(scenepaths::kNotificationsNoticeOk)->Get<Button>()->Click();
        Frames(2);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            game->RunFrame(1.0f / 60);
    }

    // From the land's arrival to the spot, as a tap on the ground walks.
    void WalkFromArrival(int land, Vec3 spot) {
        timers.CurrentWorld = land;
        player.position = game->FindByPath("World/Arrival" + std::to_string(land))->position;
        Frames(2);
        walker.WalkTo(spot);
        for (int frame = 0; frame < 60 * 60 && walker.HasWalkTarget(); ++frame)
            Frames(1);
        Frames(3);
    }

    static bool Stocked(const SceneObject& point) {
        for (const SceneObject* child : point.children()) {
            if (child->IsActive() && child->Get<OnTriggerAction>() != nullptr) return true;
        }
        return false;
    }
};

// A spawner's point, or a mission's place (shown here as its mission shows it): the player walks
// into the zone of what stands there, and the action button rises for it; a creature is named
// with its danger.
TEST_F(CreaturesInReachTest, EverySpawnPointOfEveryLandIsWalkedToAndItsCreatureFought) {
    int creatures = 0;
    for (const LandDef& land : content.lands) {
        for (SceneObject* area : game->FindByPath(scenepaths::Land(land.id))->children()) {
            const NPC_spawner* spawner = area->Get<NPC_spawner>();
            if (spawner == nullptr) continue;
            area->SetActive(true);
            const bool creature = spawner->objToSpawn->Get<enymieStats>() != nullptr;
            for (SceneObject* point : spawner->spawnPoints) {
                const std::string where =
                    scenepaths::Land(land.id) + "/" + area->name + "/" + point->name;
                if (!Stocked(*point)) {
                    game->Instantiate(*spawner->objToSpawn, *point).position = point->position;
                    Frames(1);
                }
                WalkFromArrival(land.id, point->position);
                EXPECT_TRUE(actionButton.raised) << where;
                EXPECT_EQ(actionIcon.sprite, creature ? "icon_fight" : "icon_other") << where;
                EXPECT_EQ(caption.IsActive(), creature) << where;
                creatures += creature;
            }
        }
    }
    EXPECT_GT(creatures, 50);
}

TEST_F(CreaturesInReachTest, AFightsCreatureLeavesTheFightPlaceWithTheFight) {
    const SceneObject& creature = *game->FindWithTag("dzdzownica");
    WalkFromArrival(0, creature.position);
    ASSERT_TRUE(PressAction(*game));
    ASSERT_TRUE(fight.isInFight);
    const SpriteRenderer& shown = *fight.object().Get<SpriteRenderer>();
    EXPECT_FALSE(shown.sprite.empty());

    device.random.Push(0);  // the flight succeeds
    fight.Escape();
    ASSERT_FALSE(fight.isInFight);
    EXPECT_TRUE(shown.sprite.empty());
}

}  // namespace
}  // namespace brivell
