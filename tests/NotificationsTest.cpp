// The phone notifications that the timed states schedule and cancel.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TimersFixture.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

using test::TimersFixture;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Checks which phone notifications remain scheduled when a journey, the wait after a death and a
// rest start, overlap or end. The helpers without arguments are single steps, public so that the
// case tables outside the class can hold pointers to them and run them in order. They act on the
// timers, the player, the clock or the scene, and the tests then read the headless device's lists
// of scheduled notifications and registered channels. Time moves only when a test moves it, so end
// times can be compared exactly.
class NotificationsTest : public TimersFixture {
public:
    void Journey() { timers.Travel(&scene.Create("arrival"), 600); }
    void Death() { timers.Killed(10800); }
    void Rest() { timers.RestoreEnergy(); }
    // Keeps a rest going. The sequence that leaves this step out and runs a frame finds its rest
    // already ended by full energy.
    void EnergyBelowMaximum() { player.Energy = 40; }
    // With true the reset leaves the rest out of what it schedules again; with false a running
    // rest is scheduled like the other states.
    void EnergyFull() { timers.ResetAllNotifications(true); }
    // Moves the clock alone; no frame runs, so no state is ended by this step.
    void Later() { device.clock.Advance(60); }
    void NextFrame() { scene.RunFrame(0.02f); }

    // Keeps the order of scheduling, which the tests compare along with the channels themselves.
    std::vector<std::string> Scheduled() const {
        std::vector<std::string> channels;
        for (const ScheduledNotification& n : device.notifications.scheduled)
            channels.push_back(n.channelId);
        return channels;
    }
    // Returns the first match as a reference into the device's list, so it must be used before
    // anything is scheduled or cancelled again.
    const ScheduledNotification& On(const std::string& channel) const {
        for (const ScheduledNotification& n : device.notifications.scheduled) {
            if (n.channelId == channel) return n;
        }
        // There is no notification to refer to, so the test fails here with the channel's name
        // instead of going on.
        throw std::runtime_error("nothing scheduled on " + channel);
    }
};

struct SequenceCase {
    const char* name;
    // Pointers to the fixture's methods, called in this order on the running test object.
    std::vector<void (NotificationsTest::*)()> steps;
    std::vector<std::string> scheduled;
    // GoogleTest finds this by the argument's type and prints the case's name in a failure, where
    // it would otherwise dump the bytes of the struct.
    friend void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }
};

class NotificationSequence : public NotificationsTest,
                             public testing::WithParamInterface<SequenceCase> {};

TEST_P(NotificationSequence, LeavesScheduledWhatTheStatesNeed) {
    for (auto step : GetParam().steps)
        (this->*step)();
    // Number and order must both match. An empty expected list therefore demands that nothing at
    // all is scheduled.
    EXPECT_THAT(Scheduled(), ElementsAreArray(GetParam().scheduled));
}

using F = NotificationsTest;
// A state that starts is added after those already scheduled, so the first two cases differ in
// order. A reset rebuilds the list in an order of its own: in
// EnergyFullKeepsEveryOtherRunningState the journey starts first, yet death_id comes before
// travel_id.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotificationSequence,
    testing::Values(SequenceCase{"DeathDuringAJourneyAddsToIt",
                                 {&F::Journey, &F::Later, &F::Death},
                                 {"travel_id", "death_id"}},
                    SequenceCase{"JourneyDuringTheWaitKeepsIt",
                                 {&F::Death, &F::Later, &F::Journey},
                                 {"death_id", "travel_id"}},
                    SequenceCase{"RestDuringAJourneyKeepsIt",
                                 {&F::Journey, &F::Rest},
                                 {"travel_id", "energy_id"}},
                    SequenceCase{"JourneyAfterAFightKeepsTheRest",
                                 {&F::Rest, &F::EnergyBelowMaximum, &F::Later, &F::Journey},
                                 {"energy_id", "travel_id"}},
                    SequenceCase{"JourneyAfterARestEndedByFullEnergyLeavesItOut",
                                 {&F::Rest, &F::NextFrame, &F::Journey},
                                 {"travel_id"}},
                    SequenceCase{"EnergyFullDuringAJourneyBringsTheJourneyBack",
                                 {&F::Journey, &F::Rest, &F::EnergyFull},
                                 {"travel_id"}},
                    SequenceCase{"EnergyFullKeepsEveryOtherRunningState",
                                 {&F::Journey, &F::Death, &F::Rest, &F::EnergyFull},
                                 {"death_id", "travel_id"}},
                    SequenceCase{"NothingRunsNothingScheduled", {&F::EnergyFull}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationsTest, EnergyFullDuringAJourneySchedulesTheJourneyForTheSameEnd) {
    Journey();
    // Taken before the rest and the reset, so the comparison also fails if either of them moves
    // the journey's end.
    const DateTime end = timers.DK_podroz;
    Rest();
    EnergyFull();
    EXPECT_THAT(Scheduled(), ElementsAre("travel_id"));
    EXPECT_EQ(On("travel_id").fireTime, end);
}

TEST_F(NotificationsTest, ARestAlreadyRunningWithEnergyBelowTheMaximumTouchesNothing) {
    Rest();
    EnergyBelowMaximum();
    // The scheduled list alone cannot show that nothing was touched, since cancelling and
    // scheduling again would leave the same channel in it. The count of cancel calls and the
    // number of registered channels reveal such a round trip.
    const int cancelled = device.notifications.cancelAllScheduledCalls;
    const size_t registered = device.notifications.channels.size();
    Later();
    Rest();
    EXPECT_EQ(device.notifications.cancelAllScheduledCalls, cancelled);
    EXPECT_EQ(device.notifications.channels.size(), registered);
    EXPECT_THAT(Scheduled(), ElementsAre("energy_id"));
}

TEST_F(NotificationsTest, ResetSchedulesEveryRunningStateAtItsEnd) {
    Journey();
    Death();
    Rest();
    timers.ResetAllNotifications(false);
    // The order is energy, death, travel, although the states were started the other way round.
    EXPECT_THAT(Scheduled(), ElementsAre("energy_id", "death_id", "travel_id"));
    EXPECT_EQ(On("energy_id").fireTime, timers.DK_energyRest);
    EXPECT_EQ(On("death_id").fireTime, timers.DK_dead);
    EXPECT_EQ(On("travel_id").fireTime, timers.DK_podroz);
    // The clock is set exactly to the journey's end, so the moment of the end itself already
    // counts as over. The journey was given 600 and the death 10800, so the death still lies
    // ahead.
    device.clock.now = timers.DK_podroz;  // ended: not in the future any more
    timers.ResetAllNotifications(false);
    EXPECT_THAT(Scheduled(), ElementsAre("energy_id", "death_id"));
}

// At the controller's creation no state has been read yet: everything pending goes.
TEST_F(NotificationsTest, ResetWithNoStateRunningCancelsEverything) {
    Journey();
    // An empty date means that no journey runs, while its notification is still scheduled. The
    // reset must remove it although it has nothing to put in its place.
    timers.DK_podroz = {};
    timers.ResetAllNotifications(false);
    EXPECT_THAT(Scheduled(), IsEmpty());
}

// What one state must register and send. The channel's texts are fixed strings, while title and
// body are ids, because those two are looked up in the player's language.
struct ContentCase {
    const char* name;
    void (NotificationsTest::*start)();
    std::string channel, channelName, description;
    int titleId, bodyId;
    friend void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }
};

class NotificationContent : public NotificationsTest,
                            public testing::WithParamInterface<ContentCase> {};

TEST_P(NotificationContent, RegistersTheChannelThenSendsTheTexts) {
    const ContentCase& c = GetParam();
    (this->*c.start)();
    // Stops the test here if no channel was registered, as calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(device.notifications.channels.empty());
    const NotificationChannel& channel = device.notifications.channels.back();
    EXPECT_EQ(channel.id, c.channel);
    EXPECT_EQ(channel.name, c.channelName);
    EXPECT_EQ(channel.description, c.description);
    EXPECT_EQ(channel.importance, 4);
    EXPECT_EQ(channel.lockScreenVisibility, 0);
    // Looked up by the same id as the channel, which ties the notification to the channel just
    // registered.
    const ScheduledNotification& sent = On(c.channel);
    EXPECT_EQ(sent.title, Text(c.titleId));
    EXPECT_EQ(sent.text, Text(c.bodyId));
    EXPECT_EQ(sent.smallIcon, "brivell_small_icon");
    EXPECT_EQ(sent.largeIcon, "brivell_large_icon");
    // The fire time must be marked as local time, not merely hold the right numbers.
    EXPECT_EQ(sent.fireTime.kind, DateKind::Local);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotificationContent,
    testing::Values(
        ContentCase{"Energy", &F::Rest, "energy_id", "Energy", "Notifications for energy",
                    texts::EnergyRestoredTitle, texts::EnergyRestoredBody},
        ContentCase{"Death", &F::Death, "death_id", "Death", "Notifications for resurecting",
                    texts::AliveAgainTitle, texts::AliveAgainBody},
        ContentCase{"Travel", &F::Journey, "travel_id", "Travel", "Notifications for traveling",
                    texts::JourneyOverTitle, texts::JourneyOverBody}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts are looked up when scheduled, in the language of that moment.
TEST_F(NotificationsTest, TextsFollowTheLanguageAtSchedulingTime) {
    device.prefs.SetInt("language", 0);
    Death();
    // The expected title is made of a language letter and the text's id, so a title taken from
    // another language would not match.
    EXPECT_EQ(On("death_id").title, "p" + NumberText(texts::AliveAgainTitle) + "=");  // Polish
}

}  // namespace
}  // namespace brivell
