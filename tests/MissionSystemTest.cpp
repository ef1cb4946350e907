// Personal missions: talking, accepting, the frame check, claiming, cancelling, the gate.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/MissionFixture.h"

namespace brivell {
namespace {

using test::MissionFixture;

// Puts the mission system into a state, runs frames and reads back the flags, counters, buttons
// and rewards. A test accepts an offer through Take or a click, raises counters in
// missions.progress through Defeat or held items, and then calls Frame, because the check that
// marks a mission done runs with the frame. Claiming or cancelling ends the mission. Mission ids
// run from 1 across all persons, while persons and counters are indexed from 0, so
// missionsProgress[person] holds a mission id and progress[counter] a tally.
constexpr int HerbsMission = 6;  // person 1: five herbs, counter 5
constexpr int HerbCounter = 5;
constexpr int HerbItem = 4;
constexpr int LastMission = kMissionOffers;

class MissionSystemTest : public MissionFixture {
protected:
    // Claiming and cancelling must both leave this true, so that no deed is carried over into the
    // next mission.
    bool AllZero() const {
        return std::all_of(missions.progress.begin(), missions.progress.end(),
                           [](int c) { return c == 0; });
    }
    void DefeatEveryKind() {
        for (int counter : kAllKinds)
            Defeat(counter);
    }
};

TEST_F(MissionSystemTest, TalkingShowsThePersonsNextOfferOrTheirThanksOnceTheChainIsClaimed) {
    // A chain's entry is the id of the person's next offer: with 8 here, offer 8 shows and the
    // earlier offer 7 stays hidden.
    missions.missionsProgress[1] = 8;
    missions.ShowMissionPanel(1);
    EXPECT_TRUE(missions.PersonalMissions[1]->activeSelf());
    EXPECT_TRUE(Offer(8).activeSelf());
    EXPECT_FALSE(Offer(7).activeSelf());
    EXPECT_FALSE(missions.thanking[1]->activeSelf());

    // At its limit a chain has no offer left, so the thanks take the place even of offer 5, the
    // last one of person 0.
    missions.missionsProgress[0] = kChainLimits[0];
    missions.ShowMissionPanel(0);
    EXPECT_TRUE(missions.thanking[0]->activeSelf());
    EXPECT_FALSE(Offer(5).activeSelf());

    missions.HideMissionsPanel();
    for (const SceneObject* panel : missions.PersonalMissions)
        EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MissionSystemTest, AChainRunsFromAcceptingThroughTheGoalToTheClaim) {
    // Ties the item to the counter before any herb is added, so that herbs in the bag can count
    // towards the mission.
    FindableItem(HerbItem, HerbCounter);
    eq.AddItem(HerbItem);
    eq.AddItem(HerbItem);
    eq.AddItem(HerbItem);
    missions.progress[0] = 4;  // deeds before the mission do not count
    missions.missionsProgress[1] = HerbsMission;
    player.currentXP = 10;
    player.coins = 5;

    // Accepting starts the counters afresh: the 4 in counter 0 drops to 0, while counter 5 starts
    // at 3 for the herbs in hand. Two more herbs then reach the goal of five.
    Take(HerbsMission);
    EXPECT_TRUE(missions.isOnMission);
    EXPECT_EQ(missions.currentMissionId, HerbsMission);
    EXPECT_EQ(missions.progress[0], 0);
    EXPECT_EQ(missions.progress[HerbCounter], 3);  // the herbs already held
    EXPECT_FALSE(missions.isMissionDone);
    EXPECT_FALSE(Claim(HerbsMission).interactable);
    // Offer 1 belongs to another person, yet it is blocked too: one mission at a time holds across
    // all the chains.
    EXPECT_FALSE(Accept(1).interactable);

    Accept(1).interactable = true;  // a second accept is ignored even if it gets through
    Accept(1).Click();
    EXPECT_EQ(missions.currentMissionId, HerbsMission);
    EXPECT_EQ(missions.progress[HerbCounter], 3);

    eq.AddItem(HerbItem);
    eq.AddItem(HerbItem);
    Frame();
    EXPECT_TRUE(missions.isMissionDone);
    EXPECT_TRUE(Claim(HerbsMission).interactable);
    // Only the running mission can be claimed; the next offer of the same chain stays shut
    // although the done flag is set.
    EXPECT_FALSE(Claim(HerbsMission + 1).interactable);

    // A text is put in first, so that the empty label after the claim shows it was cleared and not
    // merely never written.
    missions.progressText->text = "shown";
    Claim(HerbsMission).Click();
    EXPECT_FALSE(missions.isOnMission);
    EXPECT_FALSE(missions.isMissionDone);
    EXPECT_EQ(missions.currentMissionId, MissionSystem::AfterClaim);
    EXPECT_TRUE(AllZero());
    EXPECT_EQ(missions.progressText->text, "");
    EXPECT_FLOAT_EQ(player.currentXP, 10 + 75);
    EXPECT_FLOAT_EQ(player.coins, 5 + 25);
    EXPECT_EQ(missions.missionsProgress[1], HerbsMission + 1);
    // Person 0 keeps the starting offer: a claim moves the chain of one person only.
    EXPECT_EQ(missions.missionsProgress[0], kChainStarts[0]);

    Frame();
    EXPECT_TRUE(Accept(1).interactable);
    EXPECT_FALSE(Claim(HerbsMission).interactable);
}

TEST_F(MissionSystemTest, ClaimingMovesTheChainOfThePersonWhoseMissionItIs) {
    // Pairs of mission id and owner, mostly at the edges of the chains: 5 is the last of person 0
    // and 6 the first of person 1. Id 0 falls to person 0 as well.
    const int cases[][2] = {{0, 0},  {1, 0},  {5, 0},  {6, 1},  {12, 1}, {13, 2}, {42, 4},
                            {43, 5}, {62, 6}, {72, 7}, {82, 8}, {83, 9}, {92, 9}, {93, 10}};
    for (const auto& [mission, person] : cases) {
        // A copy, not a reference, because FinishMission changes the vector it is compared with.
        const std::vector<int> before = missions.missionsProgress;
        missions.FinishMission(mission);
        // The comparison adds 1 for the owner and 0 for the others, so one loop checks both that
        // the right chain moved by one and that the rest stood still.
        for (int p = 0; p < kPersons; ++p)
            EXPECT_EQ(missions.missionsProgress[p], before[p] + (p == person)) << mission;
    }
    const std::vector<int> before = missions.missionsProgress;
    missions.FinishMission(LastMission + 1);
    EXPECT_EQ(missions.missionsProgress, before);
}

TEST_F(MissionSystemTest, CancellingPaysNothingAndLeavesTheChainWhereItWas) {
    player.currentXP = 10;
    player.coins = 5;
    Take(3);
    // Mission 3 asks for ten in each of counters 0 and 2. It is brought to done before the cancel,
    // so the test covers a reward that was ready and is still not paid.
    Defeat(0, 10);
    Defeat(2, 10);
    Frame();
    ASSERT_TRUE(missions.isMissionDone);

    missions.CancelMission();
    EXPECT_FALSE(missions.isOnMission);
    EXPECT_FALSE(missions.isMissionDone);
    EXPECT_EQ(missions.currentMissionId, MissionSystem::AfterCancel);
    EXPECT_TRUE(AllZero());
    EXPECT_FLOAT_EQ(player.currentXP, 10);
    EXPECT_FLOAT_EQ(player.coins, 5);
    EXPECT_EQ(missions.missionsProgress[0], kChainStarts[0]);
    Frame();
    EXPECT_FALSE(Claim(3).interactable);
    EXPECT_TRUE(Accept(3).interactable);
}

// A record may say "done" while no mission is accepted: nothing waits to be claimed.
TEST_F(MissionSystemTest, ADoneStateWithoutAMissionEnablesNoClaim) {
    // Both flags are forced on, which leaves the mission id as the only sign that nothing was
    // accepted. The claim buttons must therefore go by the id as well as by the flags.
    for (int idle : {0, MissionSystem::AfterClaim, MissionSystem::AfterCancel}) {
        missions.isOnMission = true;
        missions.isMissionDone = true;
        missions.currentMissionId = idle;
        Frame();
        EXPECT_TRUE(std::none_of(claim.begin(), claim.end(), [](const Button* b) {
            return b->interactable;
        })) << idle;
    }
}

TEST_F(MissionSystemTest, AMissionIsDoneOnlyWhenEveryTermOfItsGoalHolds) {
    Take(27);  // magpies 15, sparrows 20, lizards 20
    Defeat(20, 15);
    Defeat(18, 20);
    // One lizard short: two full terms out of three must not be enough, and the single victory
    // added below completes the goal.
    Defeat(19, 19);
    Frame();
    EXPECT_FALSE(missions.isMissionDone);
    Defeat(19);
    Frame();
    EXPECT_TRUE(missions.isMissionDone);
}

TEST_F(MissionSystemTest, AReachedGoalStaysDoneWhenItsCounterFallsAgain) {
    player.coins = 100;
    Take(20);
    Frame();  // the player's upkeep writes the coin counter after the mission check
    EXPECT_TRUE(missions.isMissionDone);
    // Two frames are needed. The first still checks the old coin count and then writes 40 to the
    // counter, so only the second check sees the lower number.
    player.coins = 40;
    Frame();
    Frame();
    EXPECT_TRUE(missions.isMissionDone);
    EXPECT_TRUE(Claim(20).interactable);
}

class DoneAtOnce : public MissionSystemTest, public testing::WithParamInterface<int> {};

// The last mission of each chain, and the level missions for a player at level 30.
TEST_P(DoneAtOnce, OnTheFirstFrameAfterAccepting) {
    player.Level = 30;
    // A click accepts without running a frame, so the mission is seen as not yet done before the
    // first check and done right after it.
    Accept(GetParam()).Click();
    EXPECT_FALSE(missions.isMissionDone);
    Frame();
    EXPECT_TRUE(missions.isMissionDone);
    EXPECT_TRUE(Claim(GetParam()).interactable);
}

INSTANTIATE_TEST_SUITE_P(Missions, DoneAtOnce,
                         testing::Values(5, 12, 22, 32, 42, 52, 62, 72, 82, 92, 9, 16, 76, 91));

TEST_F(MissionSystemTest, ALevelMissionWaitsForItsLevel) {
    player.Level = 29;
    Take(91);
    EXPECT_FALSE(missions.isMissionDone);
    // The counter holds the player's level itself, not the levels gained since accepting. Mission
    // 91 stays open at 29, whereas the cases above complete it at 30.
    EXPECT_EQ(missions.progress[counters::Level], 29);
}

TEST_F(MissionSystemTest, TheLastMissionNeedsAVictoryOverEveryKindFliesIncluded) {
    Take(LastMission);
    DefeatEveryKind();
    missions.progress[3] = 0;  // flies: no other mission asks for them
    Frame();
    EXPECT_FALSE(missions.isMissionDone);
    // The tally of kinds is back at 0 after a check that fails, and below also after one that
    // succeeds, so a later check cannot add to an old count.
    EXPECT_EQ(missions.progress[counters::KindsDone], 0);

    Defeat(3);
    Frame();
    EXPECT_TRUE(missions.isMissionDone);
    EXPECT_EQ(missions.progress[counters::KindsDone], 0);
}

TEST_F(MissionSystemTest, TheKindsAreCountedOnlyDuringTheLastMission) {
    Take(1);
    DefeatEveryKind();
    Frame();
    EXPECT_EQ(missions.progress[counters::KindsDone], 0);
    // Opening the progress view must not leave a tally behind either.
    missions.ShowMissionProgress();
    EXPECT_EQ(missions.progress[counters::KindsDone], 0);
}

TEST_F(MissionSystemTest, TheGateOpensWithTheLastClaimAndTheWayBehindItClosesWithTheLord) {
    Frame();
    EXPECT_TRUE(gate.activeSelf());
    EXPECT_FALSE(bossPlace.interactable);

    Take(LastMission);
    DefeatEveryKind();
    Frame();
    Claim(LastMission).Click();
    // The boss person's chain entry steers both the gate and the place behind it. Below the limit
    // the gate stands and the place is shut; at the limit the gate is gone and the place can be
    // used.
    EXPECT_EQ(missions.missionsProgress[kBossPerson], kChainLimits[kBossPerson]);
    Frame();
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_TRUE(bossPlace.interactable);

    // The reward for this creature moves the entry on to kAfterBossMission. The gate stays away,
    // but the place is shut again, so the two do not simply mirror each other.
    creature.enyId = kBossId;
    creature.Reward();
    Frame();
    EXPECT_EQ(missions.missionsProgress[kBossPerson], kAfterBossMission);
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_FALSE(bossPlace.interactable);
}

TEST_F(MissionSystemTest, TheWalkingStickIsForSaleOnlyDuringItsMission) {
    Frame();
    EXPECT_FALSE(stickBuy.interactable);
    Take(MissionSystem::StickMission);
    EXPECT_TRUE(stickBuy.interactable);
    // Cancelling ends the sale just as never having accepted does; the frame after it brings the
    // button up to date.
    missions.CancelMission();
    Frame();
    EXPECT_FALSE(stickBuy.interactable);
}

TEST_F(MissionSystemTest, TheExperienceBoostRaisesWhatAMissionPays) {
    player.xpBoost = 20;
    player.currentXP = 0;
    // FinishMission pays without the mission having been accepted. Both missions are worth 75
    // before the boost: 75 x 1.2 = 90, and 75 x 1.125 = 84.375.
    missions.FinishMission(1);
    EXPECT_FLOAT_EQ(player.currentXP, 90);
    player.xpBoost = 12.5f;
    missions.FinishMission(2);
    EXPECT_FLOAT_EQ(player.currentXP, 90 + 84.38f);  // 84.375, rounded to two decimals
}

}  // namespace
}  // namespace brivell
