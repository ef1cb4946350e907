/*
 * Checks when a component's routine runs, waits, resumes and is dropped. A test builds a scene on
 * the headless platform, calls Begin, starts a routine and then runs frames of chosen lengths, so
 * scene time moves only as the test says. Stepper writes that time into a list at each step, and
 * SelfHider counts its steps; the length of the list or the count then tells how far the routine
 * came. Hiding or destroying the object ends a routine for good, even when the object is shown
 * again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Headless.h"
#include "platform/Scene.h"

namespace brivell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes the scene time at each step of a routine with the given waits.
class Stepper : public ComponentOf<Stepper> {
public:
    // The list belongs to the test and must be set before the routine starts, as Steps() writes
    // through it without a check.
    std::vector<double>* marks = nullptr;
    std::vector<float> waits;

    // A routine that runs to its end leaves one mark more than it has waits: one before each wait
    // and one after the last.
    Routine Steps() {
        for (float wait : waits) {
            marks->push_back(scene().time);
            co_await Wait(wait);
        }
        marks->push_back(scene().time);
    }
};

class RoutineTest : public testing::Test {
protected:
    HeadlessPlatform device;
    Scene scene{device.platform()};
    std::vector<double> marks;

    Stepper& MakeStepper(SceneObject& o, std::vector<float> waits) {
        Stepper& s = o.Add<Stepper>();
        s.marks = &marks;
        s.waits = std::move(waits);
        return s;
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesWhenTheWaitHasPassed) {
    SceneObject& o = scene.Create("o");
    Stepper& s = MakeStepper(o, {1.0f, 0.0f});
    scene.Begin();
    s.StartRoutine(s.Steps());
    // The first mark is written inside StartRoutine, with no frame run yet.
    EXPECT_THAT(marks, ElementsAre(0.0));
    // Uneven frames: 0.3 + 0.6 = 0.9 is short of the second; 1.3 passes it.
    for (float dt : {0.3f, 0.6f})
        scene.RunFrame(dt);
    EXPECT_EQ(marks.size(), 1u);
    scene.RunFrame(0.4f);
    ASSERT_EQ(marks.size(), 2u);
    // The mark holds the time of the frame that resumed the routine, 1.3, not the 1.0 at which the
    // wait ran out.
    EXPECT_NEAR(marks[1], 1.3, 1e-6);
    // Wait(0) resumes on the next frame, not in the same one.
    scene.RunFrame(0.016f);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_NEAR(marks[2], 1.316, 1e-6);
}

TEST_F(RoutineTest, AWaitEndingExactlyOnAFrameResumesOnThatFrame) {
    SceneObject& o = scene.Create("o");
    Stepper& s = MakeStepper(o, {0.2f});
    scene.Begin();
    s.StartRoutine(s.Steps());
    scene.RunFrame(0.1f);
    // Twice 0.1f is exactly 0.2f, so the wait must end when its time is reached, not only when it
    // is passed.
    scene.RunFrame(0.1f);
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(RoutineTest, DroppedWhenItsObjectIsHiddenOrDestroyed) {
    struct Case {
        const char* name;
        void (*end)(Scene&, SceneObject& owner, SceneObject& parent);
    };
    const Case cases[] = {
        {"owner hidden", [](Scene&, SceneObject& o, SceneObject&) { o.SetActive(false); }},
        {"parent hidden", [](Scene&, SceneObject&, SceneObject& p) { p.SetActive(false); }},
        {"owner destroyed", [](Scene& s, SceneObject& o, SceneObject&) { s.Destroy(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These hide the fixture's members of the same names, so each case starts with a fresh
        // scene at time zero.
        HeadlessPlatform device;
        Scene scene(device.platform());
        std::vector<double> marks;
        SceneObject& parent = scene.Create("parent");
        SceneObject& owner = scene.Create("owner", "", &parent);
        Stepper& s = owner.Add<Stepper>();
        s.marks = &marks;
        s.waits = {0.5f};
        scene.Begin();
        s.StartRoutine(s.Steps());
        c.end(scene, owner, parent);
        // The first 0.3 falls short of the wait of 0.5, so the routine is dropped while waiting.
        // The two frames after the object is shown last 0.6, longer than the whole wait, and would
        // reveal a routine that was only paused.
        scene.RunFrame(0.3f);
        // A destroyed owner is gone after the frame: only hidden ones are shown again.
        if (std::string_view(c.name).ends_with("hidden")) {
            owner.SetActive(true);
            parent.SetActive(true);
        }
        scene.RunFrame(0.3f);
        scene.RunFrame(0.3f);
        EXPECT_EQ(marks.size(), 1u);
    }
}

TEST_F(RoutineTest, NotStartedOnAHiddenObject) {
    SceneObject& o = scene.Create("o");
    // With no waits the body would write its single mark as soon as it started, so an empty list
    // shows that none of it ran.
    Stepper& s = MakeStepper(o, {});
    o.SetActive(false);
    scene.Begin();
    s.StartRoutine(s.Steps());
    EXPECT_THAT(marks, IsEmpty());
}

// A routine that hides its own object mid-step finishes that step and never resumes.
class SelfHider : public ComponentOf<SelfHider> {
public:
    int steps = 0;
    // The count is 1 at the start, 2 after the first wait, and 3 only if the routine resumes after
    // hiding its object.
    Routine Run() {
        ++steps;
        co_await Wait(0.1f);
        ++steps;
        object().SetActive(false);
        co_await Wait(0.1f);
        ++steps;
    }
};

TEST_F(RoutineTest, HidingItsOwnObjectFromInsideEndsIt) {
    SceneObject& o = scene.Create("o");
    SelfHider& h = o.Add<SelfHider>();
    scene.Begin();
    h.StartRoutine(h.Run());
    scene.RunFrame(0.15f);
    // The object is shown again, so being hidden can no longer be what holds the third step back.
    o.SetActive(true);
    scene.RunFrame(0.15f);
    scene.RunFrame(0.15f);
    EXPECT_EQ(h.steps, 2);
}

}  // namespace
}  // namespace brivell
