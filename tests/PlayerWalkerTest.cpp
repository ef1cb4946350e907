/*
 * Steps a simulated game and checks where the player ends up. Walk holds a direction for a number
 * of fixed steps, while WalkTo sets a target that the steps then carry him towards until
 * HasWalkTarget turns false. PlayerWalkerTest puts him at (5, 5) on open ground and PondTest adds
 * a patch of solid tiles on top. Both share the fixture's timers, fight, input and clock, so a
 * test changes that state first, steps the game, and only then reads the position.
 */
#include "world/PlayerWalker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "support/TimersFixture.h"
#include "world/ActionButton.h"

namespace brivell {
namespace {

using test::TimersFixture;

// Turns seconds into steps, so it has to agree with the length of the fixture's Step. At the
// normal pace 50 steps cover 4 units, or 0.08 a step, the figure behind most distances and
// tolerances below.
constexpr int StepsPerSecond = 50;

class PlayerWalkerTest : public TimersFixture {
public:
    // Each land of the test world is 20 x 10, the next 100 further east.
    PlayerWalker& walker = *playerObject.Get<PlayerWalker>();

    PlayerWalkerTest() {
        playerObject.position = {5, 5, 0};
        Step();  // the walker starts
    }

    // The helpers are public because StillCase takes their addresses outside the class.
    void Fighting() { fight.isInFight = true; }
    void Travelling() {
        timers.isDone = false;
        timers.DK_podroz = device.clock.Now().AddSeconds(600);
    }
    void Dead() { timers.Killed(600); }
    void FightEnds() { fight.isInFight = false; }
    // One second past the 600 that Travelling and Dead ask for. The Step matters as much as the
    // clock, since it lets the game act on the new time before the test goes on.
    void TimeRunsOut() {
        device.clock.Advance(601);
        Step();
    }

    // Clears the direction at the end, so later bare Steps run without a key held. An empty
    // direction simply lets time pass, which is how the tests show that a walk does not resume.
    void Walk(Vec3 direction, int steps) {
        device.input.walkDirection = direction;
        for (int i = 0; i < steps; ++i)
            Step();
        device.input.walkDirection = {};
    }
};

struct WalkCase {
    const char* name;
    Vec3 direction;
    Vec3 reached;  // from (5, 5) after one second
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WalkCase; without it a failure would print raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name << ": (" << c.direction.x << ", " << c.direction.y << ") reaches (" << c.reached.x
        << ", " << c.reached.y << ")";
}

class WalkOneSecond : public PlayerWalkerTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(WalkOneSecond, MovesAtASteadySpeed) {
    Walk(GetParam().direction, StepsPerSecond);
    EXPECT_NEAR(playerObject.position.x, GetParam().reached.x, 1e-3);
    EXPECT_NEAR(playerObject.position.y, GetParam().reached.y, 1e-3);
}

// One second's 4 units shared between two equal axes, about 2.83 each, so a diagonal from (5, 5)
// ends near (7.83, 7.83) and not at (9, 9).
const float Diagonal = 4 / std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkOneSecond,
    testing::Values(WalkCase{"Right", {1, 0, 0}, {9, 5, 0}},
                    WalkCase{"Down", {0, -1, 0}, {5, 1, 0}},
                    WalkCase{"DiagonalNoFaster", {1, 1, 0}, {5 + Diagonal, 5 + Diagonal, 0}},
                    WalkCase{"HalfwayStickHalfSpeed", {-0.5f, 0, 0}, {3, 5, 0}},
                    WalkCase{"Standing", {0, 0, 0}, {5, 5, 0}},
                    WalkCase{"StopsAtTheLandsEdge", {0, 1, 0}, {5, 9, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerWalkerTest, StaysInsideTheCurrentLand) {
    // Ten seconds on the diagonal would cover about 28 units on each axis, more than the land has
    // either way, so both coordinates must stop at their own limit. Land 3 begins at x 300, which
    // is the lower limit in the second half.
    Walk({1, 1, 0}, 10 * StepsPerSecond);
    EXPECT_FLOAT_EQ(playerObject.position.x, 20);
    EXPECT_FLOAT_EQ(playerObject.position.y, 10);
    timers.CurrentWorld = 3;
    playerObject.position = {305, 5, 0};
    Walk({-1, -1, 0}, 10 * StepsPerSecond);
    EXPECT_FLOAT_EQ(playerObject.position.x, 300);
    EXPECT_FLOAT_EQ(playerObject.position.y, 0);
}

// A pond of land 0, the tiles from x 7.5 to 9.5 and y 3.5 to 6.5 (the land's tiles begin at
// -0.5, one a unit), which the player's feet may not step onto.
class PondTest : public PlayerWalkerTest {
public:
    PondTest() {
        SolidGround& ground = walker.solidGround.at(0);
        for (int row = 4; row <= 6; ++row) {
            // A row holds 21 tiles, centred on x 0 to 20, so row 4, column 8 is index 92. A change
            // to the land's width must change this factor too.
            for (int column = 8; column <= 9; ++column)
                ground.solid[row * 21 + column] = true;
        }
    }
};

TEST_F(PondTest, BlocksAWalkAtItsShore) {
    // Unhindered he would reach x 9, inside the pond. The tolerance is one step of 0.08, as he may
    // halt up to a step short, and the second check rules out any overlap.
    Walk({1, 0, 0}, StepsPerSecond);
    EXPECT_NEAR(playerObject.position.x, 7.5f - SolidGround::FeetHalfWidth, 0.08f);
    EXPECT_LE(playerObject.position.x, 7.5f - SolidGround::FeetHalfWidth);
    EXPECT_FLOAT_EQ(playerObject.position.y, 5);
    // From the north his feet, under his middle, stop at the pond's northern edge.
    playerObject.position = {8.5f, 9, 0};
    Walk({0, -1, 0}, StepsPerSecond);
    EXPECT_NEAR(playerObject.position.y, 6.5f + SolidGround::FeetDepth, 0.08f);
    EXPECT_GE(playerObject.position.y - SolidGround::FeetDepth, 6.5f);
}

TEST_F(PondTest, AWalkAgainstItSlidesAlongTheShore) {
    playerObject.position = {6.5f, 4, 0};
    // Two seconds' quarter of a diagonal: 25 steps take y from 4 to about 5.41, still beside the
    // pond, so x stays blocked while y moves at its usual diagonal share. The next 50 steps carry
    // y to about 8.24, clear of the edge at 6.5.
    Walk({1, 1, 0}, StepsPerSecond / 2);
    EXPECT_LE(playerObject.position.x, 7.5f - SolidGround::FeetHalfWidth);
    EXPECT_NEAR(playerObject.position.y, 4 + Diagonal / 2, 1e-3);  // the northward half goes on
    // Past the pond's northern edge the walk to the east goes on too.
    Walk({1, 1, 0}, StepsPerSecond);
    EXPECT_GT(playerObject.position.x, 7.5f);
}

// A tap walks the shortest way around the pond, never with a foot in it.
TEST_F(PondTest, ATapBeyondItWalksAroundIt) {
    const struct {
        Vec3 tap, end;
    } cases[] = {
        {{12, 5, 0}, {12, 5, 0}},  // beyond: to the spot itself
        {{9, 5, 0}, {10, 5, 0}},   // in it: to the nearest tile of the shore, here the far one
    };
    for (const auto& c : cases) {
        playerObject.position = {5, 5, 0};
        walker.WalkTo(c.tap);
        // The bound of 500 steps keeps a walk that never ends from hanging the test. Since a walk
        // that is given up also clears the target, the end position is checked as well.
        for (int step = 0; step < 10 * StepsPerSecond && walker.HasWalkTarget(); ++step) {
            Step();
            ASSERT_FALSE(walker.solidGround[0].UnderFeet(playerObject.position))
                << playerObject.position.x << ", " << playerObject.position.y;
        }
        EXPECT_FALSE(walker.HasWalkTarget());
        EXPECT_NEAR(playerObject.position.x, c.end.x, PlayerWalker::ArrivalDistance);
        EXPECT_NEAR(playerObject.position.y, c.end.y, PlayerWalker::ArrivalDistance);
    }
}

TEST_F(PondTest, OneStandingInItWalksOut) {
    playerObject.position = {8.5f, 5, 0};
    // The full 4 units from y 5 to 9 show that solid ground under his feet neither holds nor slows
    // him on the way out.
    Walk({0, 1, 0}, StepsPerSecond);
    EXPECT_NEAR(playerObject.position.y, 9, 1e-3);
    // Once out he is held at the shore like anyone.
    Walk({0, -1, 0}, StepsPerSecond);
    EXPECT_GE(playerObject.position.y - SolidGround::FeetDepth, 6.5f);
}

// Pairs what stops the player with what sets him free again, as member pointers, so one test body
// serves every kind of hold.
struct StillCase {
    const char* name;
    void (PlayerWalkerTest::*hold)();
    void (PlayerWalkerTest::*release)();
};

void PrintTo(const StillCase& c, std::ostream* os) {
    *os << c.name;
}

class NobodyWalks : public PlayerWalkerTest, public testing::WithParamInterface<StillCase> {};

TEST_P(NobodyWalks, WhileTheGameHoldsThePlayer) {
    (this->*GetParam().hold)();
    Walk({1, 0, 0}, StepsPerSecond);
    EXPECT_EQ(playerObject.position, (Vec3{5, 5, 0}));
    (this->*GetParam().release)();
    // Puts him back at the start, so the second half measures a full second's walk whatever the
    // release did to his position.
    playerObject.position = {5, 5, 0};
    Walk({1, 0, 0}, StepsPerSecond);
    EXPECT_NEAR(playerObject.position.x, 9, 1e-3);  // free again once it is over
}

INSTANTIATE_TEST_SUITE_P(Cases, NobodyWalks,
                         testing::Values(StillCase{"InAFight", &PlayerWalkerTest::Fighting,
                                                   &PlayerWalkerTest::FightEnds},
                                         StillCase{"OnAJourney", &PlayerWalkerTest::Travelling,
                                                   &PlayerWalkerTest::TimeRunsOut},
                                         StillCase{"WaitingForResurrection",
                                                   &PlayerWalkerTest::Dead,
                                                   &PlayerWalkerTest::TimeRunsOut}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerWalkerTest, WalksStraightToATappedSpotAndStopsThere) {
    // The spot is 3 east and 4 north, a distance of 5, so the first step of 0.08 splits into 0.6
    // and 0.8 of itself. The whole way takes about 63 steps, well within the limit of 200.
    walker.WalkTo({8, 9, 0});
    Step();
    EXPECT_NEAR(playerObject.position.x, 5 + 0.6f * 0.08f, 1e-5);
    EXPECT_NEAR(playerObject.position.y, 5 + 0.8f * 0.08f, 1e-5);
    for (int step = 0; step < 200 && walker.HasWalkTarget(); ++step)
        Step();
    EXPECT_FALSE(walker.HasWalkTarget());
    const Vec3 stop = playerObject.position;
    EXPECT_LT(std::hypot(stop.x - 8, stop.y - 9), PlayerWalker::ArrivalDistance);
    Walk({}, StepsPerSecond);
    EXPECT_EQ(playerObject.position, stop);
}

TEST_F(PlayerWalkerTest, AStepTooLongToStopNearTheSpotEndsTheWalkOnceItIsPassed) {
    walker.walkSpeed = 35;  // 0.7 units a step
    // From x 5 the steps lead to 5.7, 0.3 short, and 6.4, 0.4 beyond. The target outlives the
    // second step; the third drops it without moving him back.
    walker.WalkTo({6, 5, 0});
    Step();
    Step();  // at 6.4: past it
    EXPECT_TRUE(walker.HasWalkTarget());
    Step();
    EXPECT_FALSE(walker.HasWalkTarget());
    EXPECT_FLOAT_EQ(playerObject.position.x, 6.4f);
}

TEST_F(PlayerWalkerTest, AWalkingKeyTakesOverAndEndsTheWalk) {
    walker.WalkTo({15, 5, 0});
    // A single step with the key is enough: x stays at 5, so the tapped walk adds nothing to that
    // step, and the idle second afterwards shows it was dropped rather than paused.
    Walk({0, 1, 0}, 1);
    EXPECT_FALSE(walker.HasWalkTarget());
    EXPECT_NEAR(playerObject.position.x, 5, 1e-6);
    EXPECT_NEAR(playerObject.position.y, 5.08f, 1e-5);
    Walk({}, StepsPerSecond);
    EXPECT_NEAR(playerObject.position.y, 5.08f, 1e-5);
}

// Held in a fight, or pressed against the land's edge, he does not move: the walk is given up.
TEST_F(PlayerWalkerTest, AWalkEndsWhenThePlayerStandsStill) {
    Fighting();
    walker.WalkTo({15, 5, 0});
    // Pins the limit exactly: the target survives StuckSteps - 1 motionless steps and goes on the
    // next.
    Walk({}, PlayerWalker::StuckSteps - 1);
    EXPECT_TRUE(walker.HasWalkTarget());
    Step();
    EXPECT_FALSE(walker.HasWalkTarget());
    FightEnds();
    Walk({}, StepsPerSecond);
    EXPECT_EQ(playerObject.position, (Vec3{5, 5, 0}));

    playerObject.position = {19.5f, 5, 0};
    // The spot lies beyond the land's edge at x 20 and can't be reached, so the walk must end
    // there by itself.
    walker.WalkTo({30, 5, 0});
    Walk({}, StepsPerSecond);
    EXPECT_FALSE(walker.HasWalkTarget());
    EXPECT_NEAR(playerObject.position.x, 20, PlayerWalker::ArrivalDistance);
}

TEST_F(PlayerWalkerTest, AWalkEndsWhenThePlayerIsCarriedOff) {
    walker.WalkTo({15, 5, 0});
    Step();
    // Sets the position from outside between two steps. The exact comparison below shows that the
    // next step drops the target before moving him at all.
    playerObject.position = {12, 9, 0};  // to a fight's place, say
    Step();
    EXPECT_FALSE(walker.HasWalkTarget());
    EXPECT_EQ(playerObject.position, (Vec3{12, 9, 0}));
}

TEST_F(PlayerWalkerTest, WalkingIntoAZoneRaisesTheButtonAndWalkingOutLowersIt) {
    OnTriggerAction& zone = Zone(OnTriggerAction::OtherActionZone, {12, 5, 0});
    zone.whitchProgress = 10;
    // The second walk brings him to x 11, one unit from the zone's centre, and the last takes him
    // back to 7. The listener counts matter because a listener left behind would let the button
    // act on a zone he has left.
    Walk({1, 0, 0}, StepsPerSecond);  // to x 9: the body's edge is still out of the circle
    EXPECT_FALSE(actionAnimator.IsTriggerSet("up"));
    Walk({1, 0, 0}, StepsPerSecond / 2);
    EXPECT_TRUE(actionAnimator.IsTriggerSet("up"));
    EXPECT_EQ(actionButton.onClick.ListenerCount(), 1u);
    Press();
    EXPECT_EQ(missions.progress[10], 1);
    Walk({-1, 0, 0}, StepsPerSecond);
    EXPECT_FALSE(actionObject.Get<ActionButton>()->raised);
    EXPECT_EQ(actionButton.onClick.ListenerCount(), 0u);
}

}  // namespace
}  // namespace brivell
