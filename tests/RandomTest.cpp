/*
 * Checks how Range maps a draw between 0 and 1 onto integers, where the upper bound is excluded,
 * and onto floats, where it is included. ScriptedRandom hands out pushed draws, so each result is
 * exact.
 */
#include <gtest/gtest.h>

#include "platform/Headless.h"

namespace brivell {
namespace {

TEST(RandomTest, IntegerRangeNeverReachesItsUpperBound) {
    const struct {
        int lo, hi;
        float draw;
        int picked;
    } cases[] = {
        {0, 10, 0.0f, 0}, {0, 10, 0.5f, 5},  {0, 10, 0.99999994f, 9},
        {0, 10, 1.0f, 9}, {-3, 3, 0.0f, -3}, {-3, 3, 1.0f, 2},
        {0, 1, 1.0f, 0},  {5, 5, 0.7f, 5},   {5, 2, 0.5f, 5},
    };
    for (const auto& c : cases) {
        ScriptedRandom random;
        // The spare 0.25 shows how many draws were taken: one must be left.
        random.Push({c.draw, 0.25f});
        EXPECT_EQ(random.Range(c.lo, c.hi), c.picked) << c.lo << ".." << c.hi << " at " << c.draw;
        // Exactly one draw per call, also for an empty range, so scripted draws stay in step.
        EXPECT_EQ(random.Pending(), 1u);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    const struct {
        float lo, hi, draw, picked;
    } cases[] = {
        {2.0f, 4.0f, 0.0f, 2.0f},
        {2.0f, 4.0f, 0.5f, 3.0f},
        {2.0f, 4.0f, 1.0f, 4.0f},
        // -1.1 + (0.1 - -1.1) rounds to a float above 0.1.
        {-1.1f, 0.1f, 1.0f, 0.1f},
        {-1.1f, 0.1f, 0.0f, -1.1f},
        {3.0f, 3.0f, 0.6f, 3.0f},
    };
    for (const auto& c : cases) {
        ScriptedRandom random;
        random.Push({c.draw, 0.25f});
        // Compared exactly, so a result that rounding lifts past the upper end fails; equal ends
        // still use up a draw.
        EXPECT_EQ(random.Range(c.lo, c.hi), c.picked) << c.lo << ".." << c.hi << " at " << c.draw;
        EXPECT_EQ(random.Pending(), 1u);
    }
}

}  // namespace
}  // namespace brivell
