/*
 * Drives the notification queue with a fake clock and a popup that records instead of drawing. A
 * test schedules entries relative to the clock, moves the clock forward and calls DeliverDue,
 * since nothing here fires by itself. What was shown, closed or left pending is then read back
 * from the recorder and the queue.
 */
#include "WebNotifications.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Headless.h"

namespace brivell {
namespace {

class RecordingPopup : public BrowserPopup {
public:
    bool Show(const std::string& title, const std::string& text) override {
        // A refusal returns before recording, so `shown` holds only what was accepted.
        if (!allowed) return false;
        shown.push_back(title + ": " + text);
        return true;
    }
    void CloseAll() override { ++closed; }

    std::vector<std::string> shown;
    bool allowed = true;
    int closed = 0;
};

struct Notified : ::testing::Test {
    Notified() { clock.now = DateTime::FromParts(2026, 3, 1, 12, 0, 0, DateKind::Local); }

    ScheduledNotification In(double seconds, const std::string& title) {
        return {"energy_id", title, "text", "icon", "large", clock.now.AddSeconds(seconds)};
    }

    FakeClock clock;
    RecordingPopup popup;
    // Members are built in declaration order, so the clock and popup must stay above the object
    // that receives them.
    WebNotifications notifications{clock, popup};
};

TEST_F(Notified, ShowsEachNotificationOnceWhenItsTimeHasCome) {
    notifications.Schedule(In(60, "rest"));
    notifications.DeliverDue();
    EXPECT_TRUE(popup.shown.empty());
    clock.Advance(59);
    notifications.DeliverDue();
    EXPECT_TRUE(popup.shown.empty());
    // 59 + 1 = 60 seconds, exactly the due time: the bound is inclusive. The second delivery must
    // add nothing.
    clock.Advance(1);
    notifications.DeliverDue();
    notifications.DeliverDue();
    EXPECT_EQ(popup.shown, std::vector<std::string>{"rest: text"});
    EXPECT_EQ(notifications.pendingCount(), 0u);
}

TEST_F(Notified, TheEarliestComesFirst) {
    notifications.Schedule(In(300, "travel"));
    notifications.Schedule(In(100, "rest"));
    notifications.Schedule(In(200, "death"));
    // At 250 seconds the entries for 100 and 200 are due, in time order rather than the order
    // scheduled; 300 stays pending.
    clock.Advance(250);
    notifications.DeliverDue();
    EXPECT_EQ(popup.shown, (std::vector<std::string>{"rest: text", "death: text"}));
    EXPECT_EQ(notifications.pendingCount(), 1u);
}

TEST_F(Notified, CancelledNotificationsNeverShow) {
    notifications.Schedule(In(10, "rest"));
    notifications.CancelAllScheduled();
    clock.Advance(20);
    notifications.DeliverDue();
    EXPECT_TRUE(popup.shown.empty());
    // A count of exactly 1 also means that the earlier CancelAllScheduled must not have closed
    // popups.
    notifications.CancelAllShown();
    EXPECT_EQ(popup.closed, 1);
}

TEST_F(Notified, OneThePlayerHasNotAllowedYetWaitsForALaterTry) {
    notifications.Schedule(In(10, "rest"));
    popup.allowed = false;
    clock.Advance(20);
    // The refused entry is overdue yet must stay queued, so the next delivery can show it without
    // rescheduling.
    notifications.DeliverDue();
    EXPECT_EQ(notifications.pendingCount(), 1u);
    popup.allowed = true;
    notifications.DeliverDue();
    EXPECT_EQ(popup.shown, std::vector<std::string>{"rest: text"});
}

TEST_F(Notified, EachScheduleHasItsOwnId) {
    const int first = notifications.Schedule(In(10, "a"));
    const int second = notifications.Schedule(In(10, "b"));
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace brivell
