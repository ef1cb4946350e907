/*
 * Checks the order in which a Scene calls component hooks, and how it finds, hides, destroys and
 * copies objects. Probes write lines such as "a:frame" to one journal shared by the fixture, so
 * comparing the whole journal also catches calls that should not have happened. A test builds its
 * objects, calls Begin, which runs the creation and start hooks, and then drives frames by hand
 * with chosen lengths, often clearing the journal first to leave the setup out.
 */
#include "platform/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Headless.h"
#include "support/Probe.h"

namespace brivell {
namespace {

using test::Probe;
using testing::ElementsAre;
using testing::IsEmpty;

class SceneTest : public testing::Test {
protected:
    // Declared before the scene, which is built from its platform and, as members are destroyed in
    // reverse order, is gone before it.
    HeadlessPlatform device;
    Scene scene{device.platform()};
    std::vector<std::string> journal;

    Probe& AddProbe(SceneObject& o, const std::string& label) {
        return o.Add<Probe>(&journal, label);
    }
    // One frame that runs no physics step.
    void ShortFrame() { scene.RunFrame(0.001f); }
};

TEST_F(SceneTest, BeginCreatesAllThenStartsActiveOnesAndFramesRunInCreationOrder) {
    SceneObject& a = scene.Create("a");
    SceneObject& hidden = scene.Create("hidden");
    // Hidden before Begin, so its probe gets the creation hook but no start until the object is
    // shown.
    hidden.SetActive(false);
    AddProbe(a, "a");
    AddProbe(hidden, "h");
    // Sits on the first object but is added after the other object's probe, which tells creation
    // order apart from a walk object by object.
    AddProbe(a, "a2");
    scene.Begin();
    EXPECT_THAT(journal, ElementsAre("a:create", "h:create", "a2:create", "a:start", "a2:start"));

    journal.clear();
    ShortFrame();
    ShortFrame();
    EXPECT_THAT(journal, ElementsAre("a:frame", "a2:frame", "a:frame", "a2:frame"));

    // Start runs once, on the first frame the component is shown, before its first frame tick.
    journal.clear();
    hidden.SetActive(true);
    ShortFrame();
    hidden.SetActive(false);
    ShortFrame();
    hidden.SetActive(true);
    ShortFrame();
    EXPECT_THAT(journal, ElementsAre("h:start", "a:frame", "h:frame", "a2:frame", "a:frame",
                                     "a2:frame", "a:frame", "h:frame", "a2:frame"));
}

// The numbers rest on a step of 0.02 s: 0.05 is two steps and 0.01 over, and 0.01 + 0.01 fills one
// more.
TEST_F(SceneTest, PhysicsStepsComeFirstAtAFixedRate) {
    SceneObject& a = scene.Create("a");
    AddProbe(a, "a");
    scene.Begin();
    journal.clear();
    scene.RunFrame(0.05f);  // two steps, 0.01 s carried over
    scene.RunFrame(0.01f);  // the carried time completes a third
    EXPECT_THAT(journal, ElementsAre("a:physics", "a:physics", "a:frame", "a:physics", "a:frame"));
}

// Notes, when its routine resumes, whether the object tagged "doomed" is still in the scene.
class Watcher : public ComponentOf<Watcher> {
public:
    std::vector<std::string>* journal = nullptr;
    Routine Watch() {
        // Even a zero wait suspends: the test clears the journal after starting the routine, and
        // the line still turns up in the next frame.
        co_await Wait(0);
        journal->push_back(scene().FindWithTag("doomed") != nullptr ? "routine: doomed there"
                                                                    : "routine: doomed gone");
    }
};

TEST_F(SceneTest, AFrameRunsPhysicsThenStartsThenFrameTicksThenRoutinesThenDestruction) {
    SceneObject& a = scene.Create("a");
    SceneObject& doomed = scene.Create("doomed", "doomed");
    AddProbe(a, "a");
    AddProbe(doomed, "d");
    Watcher& watcher = a.Add<Watcher>();
    watcher.journal = &journal;
    scene.Begin();
    watcher.StartRoutine(watcher.Watch());
    // Added after Begin, so its creation line is written at once and cleared below, while its
    // start waits for the frame.
    AddProbe(a, "late");
    // Only marks the object: it still gets its physics step and frame tick, and the routine still
    // finds it.
    scene.Destroy(doomed);
    journal.clear();
    scene.RunFrame(Scene::PhysicsStep);
    EXPECT_THAT(journal, ElementsAre("a:physics", "d:physics", "late:start", "a:frame", "d:frame",
                                     "late:frame", "routine: doomed there"));
    EXPECT_EQ(scene.FindWithTag("doomed"), nullptr);
}

TEST_F(SceneTest, ComponentAddedAfterBeginIsCreatedAtOnceAndStartsBeforeItsFirstFrame) {
    SceneObject& a = scene.Create("a");
    scene.Begin();
    AddProbe(a, "late");
    EXPECT_THAT(journal, ElementsAre("late:create"));
    ShortFrame();
    EXPECT_THAT(journal, ElementsAre("late:create", "late:start", "late:frame"));
}

TEST_F(SceneTest, HidingAParentHidesItsChildren) {
    SceneObject& parent = scene.Create("parent");
    SceneObject& child = scene.Create("child", "kid", &parent);
    AddProbe(child, "c");
    scene.Begin();
    parent.SetActive(false);
    journal.clear();
    ShortFrame();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(child.IsActive());
    // The child's own flag stays set; IsActive also takes the parents into account, so showing the
    // parent again is enough to bring the child back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(scene.FindWithTag("kid"), nullptr);
    parent.SetActive(true);
    EXPECT_EQ(scene.FindWithTag("kid"), &child);
}

TEST_F(SceneTest, FindingByTagAndPath) {
    SceneObject& root = scene.Create("Canvas");
    SceneObject& hud = scene.Create("HUD", "", &root);
    SceneObject& first = scene.Create("Hp", "bar", &hud);
    SceneObject& second = scene.Create("En", "bar", &hud);
    EXPECT_EQ(scene.FindByPath("Canvas/HUD/En"), &second);
    EXPECT_EQ(scene.FindByPath("Canvas/Nope"), nullptr);
    // Two objects share the tag, and the one created first is returned as long as it is active.
    EXPECT_EQ(scene.FindWithTag("bar"), &first);
    first.SetActive(false);
    EXPECT_EQ(scene.FindWithTag("bar"), &second);
    EXPECT_THAT(scene.FindAllWithTag("bar"), ElementsAre(&second));
}

TEST_F(SceneTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    SceneObject& parent = scene.Create("parent", "p");
    SceneObject& child = scene.Create("child", "", &parent);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    scene.Begin();
    journal.clear();
    scene.Destroy(parent);
    EXPECT_EQ(scene.FindWithTag("p"), &parent);  // still there until the frame ends
    ShortFrame();
    EXPECT_THAT(journal, ElementsAre("p:frame", "c:frame"));
    EXPECT_EQ(scene.FindWithTag("p"), nullptr);
    EXPECT_THAT(scene.roots(), IsEmpty());
    journal.clear();
    // A second frame shows that the child's probe went with its parent and is not ticked any more.
    ShortFrame();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndRemapsReferencesInsideIt) {
    SceneObject& outside = scene.Create("outside");
    SceneObject& holder = scene.Create("holder");
    SceneObject& templ = scene.Create("wolf", "wilk");
    templ.position = {3, 4, 0};
    SceneObject& eye = scene.Create("eye", "", &templ);
    Probe& body = AddProbe(templ, "body");
    // A link to an object inside the copied tree, which must end up pointing at the copy's own
    // eye.
    body.linked = &eye;
    Probe& eyeProbe = AddProbe(eye, "eye");
    // A link out of the tree, which must stay as it is, since its target is not copied.
    eyeProbe.linked = &outside;
    // The copy takes over this flag, so only its creation hooks run at first and its starts wait
    // until it is shown.
    templ.SetActive(false);
    scene.Begin();
    journal.clear();

    SceneObject& copy = scene.Instantiate(templ, holder);
    // The creation hooks of the copy run at once.
    EXPECT_THAT(journal, ElementsAre("body:create", "eye:create"));
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_EQ(copy.name, "wolf");
    EXPECT_EQ(copy.tag, "wilk");
    EXPECT_EQ(copy.position, (Vec3{3, 4, 0}));
    EXPECT_FALSE(copy.activeSelf());
    ASSERT_EQ(copy.children().size(), 1u);
    SceneObject& copiedEye = *copy.children()[0];
    EXPECT_EQ(copy.Get<Probe>()->linked, &copiedEye);
    EXPECT_EQ(copiedEye.Get<Probe>()->linked, &outside);
    EXPECT_NE(copy.Get<Probe>(), &body);

    journal.clear();
    copy.SetActive(true);
    ShortFrame();
    // One line of each kind, because the template itself is still hidden and adds none.
    EXPECT_THAT(journal, ElementsAre("body:start", "eye:start", "body:frame", "eye:frame"));
}

}  // namespace
}  // namespace brivell
