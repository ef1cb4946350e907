/*
 * Checks what a click runs and in which order: bindings first, then listeners. Every callback
 * appends a word to a shared list, so one comparison covers order, count and omissions. The later
 * tests change the listeners during a click, destroy their owners and copy the button.
 */
#include "platform/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Headless.h"
#include "platform/Scene.h"

namespace brivell {
namespace {

using testing::ElementsAre;

class Target : public ComponentOf<Target> {
public:
    // Must be set before a press reaches this component, as both methods write through it.
    std::vector<std::string>* calls = nullptr;
    void Press() { calls->push_back("bound"); }
    void PressWith(int n) { calls->push_back("bound " + std::to_string(n)); }
};

class ButtonTest : public testing::Test {
protected:
    HeadlessPlatform device;
    Scene scene{device.platform()};
    std::vector<std::string> calls;
    SceneObject& host = scene.Create("host");
    Button& button = scene.Create("button").Add<Button>();
    // Members are built in the order they are declared, so host has to stand above this line.
    Target& target = host.Add<Target>();

    void SetUp() override {
        target.calls = &calls;
        button.onClick.Bind(target, &Target::Press);
        button.onClick.Bind(target, &Target::PressWith, 7);
        scene.Begin();
    }
    void Listen(const Component* owner, const std::string& what) {
        // The text is captured by copy, because the caller's string is gone by the time of the
        // click.
        button.onClick.AddListener(owner, [this, what] { calls.push_back(what); });
    }
};

// One owner may have several bindings, and both run, but only its first listener is kept.
TEST_F(ButtonTest, AClickRunsBindingsThenListenersOnceEachOwner) {
    Listen(&target, "listener");
    Listen(&target, "listener again");  // the same owner listens already
    button.Click();
    EXPECT_THAT(calls, ElementsAre("bound", "bound 7", "listener"));
}

TEST_F(ButtonTest, NothingWhileNotInteractable) {
    button.interactable = false;
    button.Click();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, RemoveAllListenersKeepsTheSceneBindings) {
    Listen(&target, "listener");
    button.onClick.RemoveAllListeners();
    button.Click();
    EXPECT_THAT(calls, ElementsAre("bound", "bound 7"));
}

TEST_F(ButtonTest, AListenerRemovingAllListenersDoesNotCutThePressShort) {
    // Serves only as a second owner, since the first would be refused another listener; its calls
    // can stay null because nothing presses it.
    Target& other = scene.Create("other").Add<Target>();
    button.onClick.AddListener(&target, [this] {
        calls.push_back("first");
        button.onClick.RemoveAllListeners();
    });
    Listen(&other, "second");
    button.Click();
    button.Click();
    // The first click still reaches "second" after the removal; the second click finds the
    // bindings alone.
    EXPECT_THAT(calls, ElementsAre("bound", "bound 7", "first", "second", "bound", "bound 7"));
}

TEST_F(ButtonTest, ADestroyedComponentLeavesNoListenerOrBindingBehind) {
    SceneObject& zone = scene.Create("zone");
    Target& gone = zone.Add<Target>();
    gone.calls = &calls;
    Listen(&gone, "gone listener");
    // The host carries the target of both bindings and the zone owns the listener, so each count
    // below has its own cause.
    scene.Destroy(host);
    scene.Destroy(zone);
    scene.RunFrame(0.01f);
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
    EXPECT_EQ(button.onClick.BindingCount(), 0u);
    button.Click();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, ACopiedButtonIsBoundToTheCopiedTargetAndHasNoListeners) {
    SceneObject& templ = scene.Create("panel");
    Target& inner = templ.Add<Target>();
    inner.calls = &calls;
    Button& innerButton = templ.Add<Button>();
    innerButton.onClick.Bind(inner, &Target::Press);
    Listen(&inner, "listener");
    innerButton.onClick.AddListener(&inner, [] {});
    SceneObject& copy = scene.Instantiate(templ, host);
    std::vector<std::string> copyCalls;
    // With a list of its own, a copy still bound to the original target would show up in calls
    // instead.
    copy.Get<Target>()->calls = &copyCalls;
    copy.Get<Button>()->Click();
    EXPECT_THAT(copyCalls, ElementsAre("bound"));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace brivell
