/*
 * Checks when a trigger zone reports that a body entered, occupies or left it, and where box and
 * circle shapes start to overlap. A probe on the zone writes each event to a journal, and the
 * tests move, hide or destroy objects, run frames and compare the journal with the expected order.
 * Reading the events also empties the journal, so each check sees only what happened since the
 * last one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Collider2D.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "support/Probe.h"

namespace brivell {
namespace {

using test::Probe;
using testing::ElementsAre;
using testing::IsEmpty;

// A journal less its physics and frame ticks; the journal is emptied.
std::vector<std::string> TakeZoneEvents(std::vector<std::string>& journal) {
    std::vector<std::string> events;
    for (const std::string& line : journal) {
        // Drops a line containing either word anywhere, so object names used in these tests must
        // not contain them.
        if (line.find("physics") == std::string::npos && line.find("frame") == std::string::npos) {
            events.push_back(line);
        }
    }
    journal.clear();
    return events;
}

class ZoneTest : public testing::Test {
protected:
    HeadlessPlatform device;
    Scene scene{device.platform()};
    std::vector<std::string> journal;
    SceneObject& player = scene.Create("player");
    SceneObject& zone = scene.Create("zone");

    void SetUp() override {
        player.Add<Collider2D>();  // a 1 x 1 body
        auto& area = zone.Add<Collider2D>();
        area.isTrigger = true;
        area.shape = Collider2D::Shape::Circle;
        area.radius = 2;
        zone.position = {10, 0, 0};
        zone.Add<Probe>(&journal, "zone");
        scene.Begin();
        // The player at x = 0 is far from the zone at x = 10, so this step enters nothing;
        // clearing the journal then removes the start-up entries.
        Step();
        journal.clear();
    }
    void Step() { scene.RunFrame(Scene::PhysicsStep); }
    std::vector<std::string> ZoneEvents() { return TakeZoneEvents(journal); }
};

TEST_F(ZoneTest, EnteredThenOccupiedOnEveryStepThenLeft) {
    // The box reaches from x = 8 to 9 and the circle begins at 10 - 2 = 8, so they overlap
    // although the box's centre is outside the circle's middle.
    player.position = {8.5f, 0, 0};  // the body's edge is inside the circle
    Step();
    EXPECT_THAT(ZoneEvents(), ElementsAre("zone:entered player"));
    // Occupied is sent per physics step, not per frame, and the step that reports entry does not
    // also report occupied.
    scene.RunFrame(0.06f);  // three steps in one frame
    EXPECT_THAT(ZoneEvents(), ElementsAre("zone:occupied player", "zone:occupied player",
                                          "zone:occupied player"));
    player.position = {0, 0, 0};
    Step();
    EXPECT_THAT(ZoneEvents(), ElementsAre("zone:left player"));
    // Left is reported once; a further step outside stays silent.
    Step();
    EXPECT_THAT(ZoneEvents(), IsEmpty());
}

TEST_F(ZoneTest, HidingOrDestroyingEitherSideSendsLeft) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer and
        // get everything through its parameters.
        void (*end)(Scene&, SceneObject& player, SceneObject& zone);
        std::vector<std::string> expected;
    };
    // Hiding counts at the next step; destruction at the end of the frame, after that step.
    const std::vector<std::string> hidden{"zone:entered player", "zone:left player"};
    const std::vector<std::string> destroyed{"zone:entered player", "zone:occupied player",
                                             "zone:left player"};
    const Case cases[] = {
        {"zone hidden", [](Scene&, SceneObject&, SceneObject& z) { z.SetActive(false); }, hidden},
        {"player hidden", [](Scene&, SceneObject& p, SceneObject&) { p.SetActive(false); }, hidden},
        {"zone destroyed", [](Scene& s, SceneObject&, SceneObject& z) { s.Destroy(z); }, destroyed},
        {"player destroyed", [](Scene& s, SceneObject& p, SceneObject&) { s.Destroy(p); },
         destroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlatform device;
        // Each row destroys or hides something, so it gets its own device and scene, which shadow
        // the fixture's. Both objects stay where they were created and overlap from the first
        // step.
        Scene scene(device.platform());
        std::vector<std::string> events;
        SceneObject& p = scene.Create("player");
        p.Add<Collider2D>();
        SceneObject& z = scene.Create("zone");
        z.Add<Collider2D>().isTrigger = true;
        z.Add<Probe>(&events, "zone");
        scene.Begin();
        events.clear();
        scene.RunFrame(Scene::PhysicsStep);
        c.end(scene, p, z);
        scene.RunFrame(Scene::PhysicsStep);
        EXPECT_EQ(TakeZoneEvents(events), c.expected);
    }
}

TEST_F(ZoneTest, NothingForHiddenObjects) {
    zone.SetActive(false);
    player.position = zone.position;
    Step();
    Step();
    EXPECT_THAT(ZoneEvents(), IsEmpty());
    // Now the other side is hidden: the zone is back and the positions still coincide, but a
    // hidden player must not enter.
    zone.SetActive(true);
    player.SetActive(false);
    Step();
    EXPECT_THAT(ZoneEvents(), IsEmpty());
}

TEST_F(ZoneTest, BoxAndCircleOverlapAtTheirEdges) {
    struct Case {
        Vec3 at;
        bool inside;
    };
    // Zone: circle of radius 2 at (10, 0); body: 1 x 1 box.
    const Case cases[] = {
        {{8.4f, 0, 0}, true},      {{7.4f, 0, 0}, false}, {{10, 2.4f, 0}, true},
        {{12.0f, 2.0f, 0}, false},  // the box corner stays outside the circle
        {{11.4f, 1.4f, 0}, true},
    };
    const auto& area = *zone.Get<Collider2D>();
    const auto& body = *player.Get<Collider2D>();
    for (const Case& c : cases) {
        player.position = c.at;
        // Overlaps is asked directly, with no step in between, so it has to work from the position
        // just set.
        EXPECT_EQ(area.Overlaps(body), c.inside) << c.at.x << "," << c.at.y;
    }
}

}  // namespace
}  // namespace brivell
