// The way into the last land: the gate and the boss place button follow the gatekeeper's chain,
// the button takes the player through the gate, and the realm's lord leaves the ending behind.

#include <gtest/gtest.h>

#include <algorithm>

#include "combat/enymieStats.h"
#include "missions/MissionChains.h"
#include "support/GameFixture.h"
#include "world/TravelPreparations.h"

namespace brivell {
namespace {

constexpr int kGateLand = 4;
constexpr int kRealm = 5;
constexpr float kWayBack = 240;

// The test world with the gatekeeper in land 4 and the realm's lord in land 5, whose road leads
// back to land 4.
const Content& GateWorld() {
    static const Content world = [] {
        Content content = test::TestContent();
        content.lands[kGateLand].persons.push_back({kBossPerson, {10, 5, 0}, "person"});
        content.lands[kRealm].roads.push_back({kGateLand, kWayBack, {10, 2, 0}, "road_sign"});
        CreatureDef lord = content.creatures.front();
        lord.tag = "deparn";
        lord.land = kRealm;
        lord.stats.enyId = kBossId;
        lord.stats.FightPlaceId = kRealm;
        content.creatures.push_back(lord);
        return content;
    }();
    return world;
}

class GateTest : public test::GameFixture {
protected:
    GateTest() : GameFixture(GateWorld(), test::kPolish) {
        NothingPending();
        scene.Begin();
    }

    SceneObject& Gate() { return *scene.FindByPath("World/Land4/Gate"); }
    Button& Way() { return *missions.BossPlaceButton; }
    void GatekeeperAt(int entry) {
        missions.missionsProgress[kBossPerson] = entry;
        scene.RunFrame(0.02f);
    }
};

TEST_F(GateTest, TheGateStandsBehindItsKeeperAndOpensWithTheLastChain) {
    ASSERT_EQ(missions.Brama, &Gate());
    const Vec3 keeper = scene.FindByPath("World/Land4/Person10")->position;
    EXPECT_EQ(Gate().position.x, keeper.x);
    EXPECT_GT(Gate().position.y, keeper.y);
    struct Case {
        int entry;
        bool gateStands, wayOpen;
    };
    // Before the chain is claimed, once it is, and once the lord has fallen.
    for (const Case& c :
         {Case{kChainStarts[kBossPerson], true, false},
          Case{kChainLimits[kBossPerson], false, true}, Case{kAfterBossMission, false, false}}) {
        SCOPED_TRACE(c.entry);
        GatekeeperAt(c.entry);
        EXPECT_EQ(Gate().activeSelf(), c.gateStands);
        EXPECT_EQ(Way().interactable, c.wayOpen);
    }
}

TEST_F(GateTest, TheWayIsOnTheGateLandsJourneyPageAndSetsOffForTheRealm) {
    EXPECT_EQ(Way().object().parent(), timers.TravelPanels[kGateLand]);
    timers.MoveToWorld(kGateLand);
    GatekeeperAt(kChainLimits[kBossPerson]);
    ui.OpenClose(panels::Journey);
    Way().Click();

    EXPECT_EQ(timers.CurrentWorld, kRealm);
    EXPECT_EQ(playerObject.position, build.arrivals[kRealm]->position);
    EXPECT_FALSE(timers.isDone);
    // As long as the realm's road back, at the player's speed of 0.
    EXPECT_EQ((timers.DK_podroz - timers.DP_podroz).TotalSeconds(), kWayBack);
    // Nothing is left open over the journey.
    EXPECT_FALSE(scene.FindByPath("Canvas/JourneyConfirmation")->activeSelf());
    EXPECT_FALSE(ui.Podroz->activeSelf());
}

// The ending follows the victory's reward list.
TEST_F(GateTest, TheLordsFallShowsTheEndingAfterTheRewardsAndItCloses) {
    SceneObject& realm = *scene.FindByPath("World/Land5");
    SceneObject& lord = scene.Instantiate(*build.creatureTemplates.at("deparn"), realm);
    SceneObject& ending = *scene.FindByPath("Canvas/Ending");
    ASSERT_FALSE(ending.activeSelf());

    fight.rewards->SetActive(true);
    lord.Get<enymieStats>()->Reward();
    scene.RunFrame(0.02f);
    EXPECT_EQ(missions.missionsProgress[kBossPerson], kAfterBossMission);
    EXPECT_FALSE(ending.activeSelf());
    fight.rewards->SetActive(false);
    scene.RunFrame(0.02f);
    EXPECT_TRUE(ending.activeSelf());

    scene.FindByPath("Canvas/Ending/Close")->Get<Button>()->Click();
    EXPECT_FALSE(ending.activeSelf());
}

// The rune of return carries the player to any land but the realm.
TEST_F(GateTest, TheTeleportRuneOffersEveryLandButTheRealm) {
    const Dropdown& lands = *fight.TeleportPanel->FindChild("Land")->Get<Dropdown>();
    EXPECT_EQ(lands.options.size(), static_cast<size_t>(kRealm));
}

class GateInEnglishTest : public test::GameFixture {
protected:
    GateInEnglishTest() : GameFixture(GateWorld(), test::kEnglish) {}
};

TEST_F(GateInEnglishTest, TheTeleportRuneNamesTheLandsBeforeTheRealmInEnglish) {
    const Dropdown& lands = *fight.TeleportPanel->FindChild("Land")->Get<Dropdown>();
    EXPECT_EQ(lands.options,
              (std::vector<std::string>{"land0", "land1", "land2", "land3", "land4"}));
}

// In the default world the realm is reached only through the gate, and a road leads back.
TEST(GateWorldTest, TheRealmIsBehindTheGateWithARoadBack) {
    const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    const auto lord = std::find_if(content.creatures.begin(), content.creatures.end(),
                                   [](const CreatureDef& c) { return c.stats.enyId == kBossId; });
    ASSERT_NE(lord, content.creatures.end());
    int gateLand = -1;
    for (const LandDef& land : content.lands) {
        for (const PersonDef& person : land.persons)
            if (person.person == kBossPerson) gateLand = land.id;
        for (const RoadDef& road : land.roads)
            EXPECT_NE(road.to, lord->land) << "a road from land " << land.id;
    }
    ASSERT_GE(gateLand, 0);
    const auto& back = content.lands[lord->land].roads;
    EXPECT_TRUE(std::any_of(back.begin(), back.end(),
                            [&](const RoadDef& road) { return road.to == gateLand; }));
}

}  // namespace
}  // namespace brivell
