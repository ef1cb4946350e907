/*
 * Drives the button's slide with hand-picked frame times and checks which trigger each Update
 * takes from the animator. The slide is read as a share, from 0 when sunk to 1 when fully up.
 */
#include "app/render/ActionButtonMotion.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"

namespace brivell {
namespace {

TEST(ActionButtonMotionTest, RisesOnUpSinksOnDownAndTakesOnlyTheTriggerItMovesOn) {
    Animator animator;
    ActionButtonMotion motion;
    motion.Update(animator, 0.1f);
    EXPECT_FALSE(motion.raised());
    EXPECT_EQ(motion.shown(), 0);

    animator.SetTrigger("up");
    motion.Update(animator, ActionButtonMotion::SlideSeconds / 2);
    EXPECT_TRUE(motion.raised());
    EXPECT_FALSE(animator.IsTriggerSet("up"));
    EXPECT_FLOAT_EQ(motion.shown(), 0.5f);
    // Half a slide plus a whole one would make 1.5, so the exact 1 shows that the share is capped.
    motion.Update(animator, ActionButtonMotion::SlideSeconds);
    EXPECT_EQ(motion.shown(), 1);

    // While up, a zone keeps setting "up"; it waits, untaken.
    animator.SetTrigger("up");
    motion.Update(animator, 0.1f);
    EXPECT_TRUE(animator.IsTriggerSet("up"));

    // Leaving clears "up" and sets "down".
    animator.ResetTrigger("up");
    animator.SetTrigger("down");
    motion.Update(animator, 0.1f);
    EXPECT_FALSE(motion.raised());
    EXPECT_FALSE(animator.IsTriggerSet("down"));
    motion.Update(animator, 1);
    EXPECT_EQ(motion.shown(), 0);
}

TEST(ActionButtonMotionTest, MovesOnceAFrameWhenBothTriggersWait) {
    Animator animator;
    ActionButtonMotion motion;
    animator.SetTrigger("up");
    animator.SetTrigger("down");
    // A sunk button can only move on "up", so "down" stays set and is taken by the next Update,
    // whichever was set first.
    motion.Update(animator, 0.01f);
    EXPECT_TRUE(motion.raised());
    motion.Update(animator, 0.01f);
    EXPECT_FALSE(motion.raised());
    EXPECT_FALSE(animator.IsTriggerSet("up"));
    EXPECT_FALSE(animator.IsTriggerSet("down"));
}

}  // namespace
}  // namespace brivell
