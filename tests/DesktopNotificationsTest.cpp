/*
 * Checks desktop notifications layer by layer: the text form of the schedule, the bounded list
 * kept in the preferences, its delivery by a clock, the separate delivery run over a data folder,
 * and the popup that loads a system library. A scheduled notification becomes a UTC instant stored
 * in the preferences, and delivery hands due ones to the popup and drops those it accepted. The
 * middle tests replace clock, store and popup with in-memory ones; the folder tests use real files
 * and a lock that keeps the game and a delivery run apart. What goes to stderr is captured,
 * because the wording and number of messages are part of what is checked.
 */
#include "app/desktop/DesktopNotifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/DesktopStorage.h"
#include "app/desktop/NotificationSchedule.h"
#include "app/desktop/SqlitePrefs.h"
#include "platform/Headless.h"
#include "shell/GameIds.h"
#include "support/TempFolder.h"

namespace brivell {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int64_t Hour = 3600 * DateTime::TicksPerSecond;

// Stands in for the desktop: the result of Show tells the caller whether the notification may
// leave the schedule, so a refused one is not recorded here either.
class RecordingPopup : public NotificationPopup {
public:
    std::vector<PendingNotification> shown;
    bool refuse = false;
    int closeAllCalls = 0;

    bool Show(const PendingNotification& notification) override {
        if (refuse) return false;
        shown.push_back(notification);
        return true;
    }
    void CloseAll() override { ++closeAllCalls; }
};

std::vector<std::string> Titles(const std::vector<PendingNotification>& list) {
    std::vector<std::string> titles;
    for (const PendingNotification& n : list)
        titles.push_back(n.title);
    return titles;
}

// Covers both ends of the tick range, empty title and body, text beyond ASCII, and the characters
// the format itself uses: tab, line breaks and backslash.
TEST(NotificationScheduleText, ReadsBackWhatItWrites) {
    const std::vector<PendingNotification> pending{
        {638397036000000000, 4, "travel_id", "Journey\tover", "You have\narrived \\ rest now"},
        {0, 0, "energy_id", "", ""},
        {DateTime::MaxTicks, 5, "x_9", "Zażółć gęślą jaźń", "\r\n\t\\"},
    };
    const std::string text = ScheduleText(pending);
    const auto read = ParseScheduleText(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, pending);
    EXPECT_EQ(ScheduleText(*read), text);
    // The raw tab between title and body separates the fields, while the tab inside the title is
    // written as a backslash and a t. Without that, a title with a tab would read back as two
    // fields.
    EXPECT_THAT(text, HasSubstr("Journey\\tover\tYou have\\narrived \\\\ rest now"));
    // A schedule with nothing in it is valid text and gives an empty list, not the missing value
    // that marks unreadable text.
    EXPECT_EQ(ParseScheduleText(ScheduleText({})), std::vector<PendingNotification>{});
}

struct BadText {
    const char* name;
    std::string text;
    // GoogleTest finds this by argument lookup when it prints a parameter; the name keeps tabs,
    // line breaks and a title of 1025 letters out of the test output.
    friend void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.name; }
};

class NotificationScheduleBadText : public testing::TestWithParam<BadText> {};

// One fault anywhere gives no value at all, so the caller can tell unreadable text from an empty
// schedule and does not go on with half of it.
TEST_P(NotificationScheduleBadText, IsRefusedWhole) {
    EXPECT_FALSE(ParseScheduleText(GetParam().text).has_value());
}

// Ends in a line break, so Head alone is a version line followed by an empty line, which is what
// the EmptyLine case relies on.
const std::string Head = "brivell-notifications 1\n";

// The break goes before each entry, so the text ends without one: line breaks separate lines here
// and do not close them.
std::string ManyLines(int count) {
    std::string text = "brivell-notifications 1";
    for (int i = 0; i < count; ++i)
        text += "\n1\t3\tenergy_id\tt\tb";
    return text;
}

// A good line has five fields: ticks, importance, channel, title and body, as in ManyLines. Of the
// two large tick values, 3155378976000000000 still fits in a signed 64-bit number and must fail a
// range check, while 99999999999999999999 does not fit and must fail in the conversion. The names
// become parts of test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotificationScheduleBadText,
    testing::Values(BadText{"Empty", ""}, BadText{"OtherVersion", "brivell-notifications 2"},
                    BadText{"NoVersion", "1\t3\tenergy_id\tt\tb"},
                    BadText{"TooFewFields", Head + "1\t3\tenergy_id\tt"},
                    BadText{"TooManyFields", Head + "1\t3\tenergy_id\tt\tb\tc"},
                    BadText{"EmptyLine", Head},
                    BadText{"TicksNotANumber", Head + "12a\t3\tenergy_id\tt\tb"},
                    BadText{"NegativeTicks", Head + "-5\t3\tenergy_id\tt\tb"},
                    BadText{"SignedTicks", Head + "+5\t3\tenergy_id\tt\tb"},
                    BadText{"TicksBeyondTheCalendar", Head + "3155378976000000000\t3\te\tt\tb"},
                    BadText{"TicksBeyond64Bits", Head + "99999999999999999999\t3\te\tt\tb"},
                    BadText{"ImportanceOutOfRange", Head + "1\t9\tenergy_id\tt\tb"},
                    BadText{"ChannelWithSpace", Head + "1\t3\tenergy id\tt\tb"},
                    BadText{"ChannelEmpty", Head + "1\t3\t\tt\tb"},
                    BadText{"UnknownEscape", Head + "1\t3\tenergy_id\t\\x\tb"},
                    BadText{"TrailingBackslash", Head + "1\t3\tenergy_id\tt\tb\\"},
                    BadText{"TitleTooLong",
                            Head + "1\t3\tenergy_id\t" + std::string(1025, 'a') + "\tb"},
                    BadText{"TooManyEntries", ManyLines(33)}),
    [](const auto& info) { return std::string(info.param.name); });

// Together with the TooManyEntries case this fixes the edge: 32 entries are read, 33 are refused.
TEST(NotificationScheduleText, TakesUpToTheBound) {
    const auto read = ParseScheduleText(ManyLines(32));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), NotificationSchedule::MaxEntries);
}

TEST(NotificationScheduleStore, AnUnreadableValueIsReportedKeptAndNothingIsPending) {
    MemoryPrefs prefs;
    prefs.SetString(prefkeys::NotificationSchedule, "garbage");
    testing::internal::CaptureStderr();
    NotificationSchedule schedule(prefs);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("notification schedule"));
    EXPECT_THAT(said, HasSubstr(prefkeys::UnreadableSchedule));
    EXPECT_THAT(schedule.pending(), IsEmpty());
    // Adding writes the schedule's own key again, so the copy under the second key is by now the
    // only trace of the old value and has to survive.
    schedule.Add({1, 3, "energy_id", "rest", ""});
    EXPECT_EQ(prefs.GetString(prefkeys::UnreadableSchedule), "garbage");

    // A store without the key is an ordinary first start, so it must not be reported as
    // unreadable.
    MemoryPrefs empty;
    testing::internal::CaptureStderr();
    NotificationSchedule none(empty);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_THAT(none.pending(), IsEmpty());
}

TEST(NotificationScheduleStore, KeepsOnlyTheNewestBeyondTheBound) {
    MemoryPrefs prefs;
    NotificationSchedule schedule(prefs);
    // The bound is included, so this adds one entry too many: with room for 32, titles "0" to "32"
    // go in and "0" falls out, leaving "1" in front.
    for (int i = 0; i <= static_cast<int>(NotificationSchedule::MaxEntries); ++i)
        schedule.Add({i, 3, "energy_id", std::to_string(i), ""});
    EXPECT_EQ(schedule.pending().size(), NotificationSchedule::MaxEntries);
    EXPECT_EQ(schedule.pending().front().title, "1");
    // A second schedule over the same store sees the same list, so each addition, and the dropping
    // it causes, has been written and not just held in memory.
    EXPECT_EQ(NotificationSchedule(prefs).pending(), schedule.pending());
}

class DesktopNotificationsTest : public testing::Test {
protected:
    MemoryPrefs prefs;
    FakeClock clock;
    RecordingPopup popup;
    // Declared after the three members it is built from, since members are initialised in order of
    // declaration. It keeps working with them, so a test may move the clock or make the popup
    // refuse afterwards.
    DesktopNotifications notifications{prefs, clock, popup};

    DesktopNotificationsTest() {
        clock.now = DateTime::FromParts(2024, 1, 1, 12, 0, 0, DateKind::Local);
    }

    // The delay counts from the fake clock's present local time, so set the offset and the time
    // before calling it. Zero seconds makes a notification due at once, but it is shown only when
    // delivery runs.
    void In(double seconds, const std::string& title, const std::string& channel = "travel_id") {
        notifications.Schedule({channel, title, "body of " + title, "brivell_small_icon",
                                "brivell_large_icon", clock.Now().AddSeconds(seconds)});
    }
};

TEST_F(DesktopNotificationsTest, TheScheduleKeepsTheInstantAndOutlivesTheProgram) {
    clock.SetOffsetHours(1);
    In(3600, "Journey over");  // 13:00 local at UTC+1: 12:00 UTC
    const DateTime utcNoon = DateTime::FromParts(2024, 1, 1, 12, 0, 0);
    RecordingPopup laterPopup;
    // Reads the schedule from the same preferences, as the next start of the program would; a list
    // held only in memory would leave it empty.
    DesktopNotifications laterRun(prefs, clock, laterPopup);
    ASSERT_EQ(laterRun.schedule().pending().size(), 1u);
    const PendingNotification& kept = laterRun.schedule().pending().front();
    EXPECT_EQ(kept.fireUtcTicks, utcNoon.ticks);
    EXPECT_EQ(kept.channelId, "travel_id");
    EXPECT_EQ(kept.title, "Journey over");
    EXPECT_EQ(kept.text, "body of Journey over");
}

TEST_F(DesktopNotificationsTest, AChangeOfZoneMovesNoDeadline) {
    clock.SetOffsetHours(1);
    In(3600, "Journey over");  // 12:00 UTC
    clock.SetOffsetHours(2);
    // 13:59:59 at UTC+2 is 11:59:59 UTC, one second early. Had the deadline been kept as 13:00
    // local time, it would count as long past here. The second added below lands exactly on the
    // deadline, which already counts as due.
    clock.now = DateTime::FromParts(2024, 1, 1, 13, 59, 59, DateKind::Local);
    notifications.DeliverDue();
    EXPECT_THAT(popup.shown, IsEmpty());
    clock.Advance(1);  // 14:00 at UTC+2
    notifications.DeliverDue();
    EXPECT_THAT(Titles(popup.shown), ElementsAre("Journey over"));
}

TEST_F(DesktopNotificationsTest, ShowsWhatIsDueEarliestFirstAndKeepsTheRest) {
    In(1800, "rest");
    In(600, "journey");
    In(10800, "rise");
    notifications.DeliverDue();
    EXPECT_THAT(popup.shown, IsEmpty());
    // At 1800 seconds "journey" is 1200 seconds overdue and "rest" is due to the second. They were
    // added the other way round, so the order shown comes from the due times.
    clock.Advance(1800);
    notifications.DeliverDue();
    EXPECT_THAT(Titles(popup.shown), ElementsAre("journey", "rest"));
    EXPECT_THAT(Titles(notifications.schedule().pending()), ElementsAre("rise"));
    EXPECT_THAT(Titles(NotificationSchedule(prefs).pending()), ElementsAre("rise"));
    // Delivering again at the same time must add nothing, because what was shown has left the
    // schedule.
    notifications.DeliverDue();
    EXPECT_EQ(popup.shown.size(), 2u);
}

TEST_F(DesktopNotificationsTest, WhatCouldNotBeShownWaitsForALaterTry) {
    // Due at once, so only the popup's refusal can keep it pending after the first delivery.
    In(0, "journey");
    popup.refuse = true;
    notifications.DeliverDue();
    EXPECT_EQ(notifications.schedule().pending().size(), 1u);
    popup.refuse = false;
    notifications.DeliverDue();
    EXPECT_THAT(Titles(popup.shown), ElementsAre("journey"));
    EXPECT_THAT(notifications.schedule().pending(), IsEmpty());
}

TEST_F(DesktopNotificationsTest, CancellingClearsTheStoredScheduleAndTheShownOnes) {
    In(600, "journey");
    notifications.CancelAllScheduled();
    EXPECT_THAT(NotificationSchedule(prefs).pending(), IsEmpty());
    notifications.CancelAllShown();
    // A count of one after both calls means that only one of the two cancels closes popups;
    // dropping the schedule and clearing the screen are separate requests.
    EXPECT_EQ(popup.closeAllCalls, 1);
    clock.Advance(700);
    notifications.DeliverDue();
    EXPECT_THAT(popup.shown, IsEmpty());
}

// The game's frame that ends a rest cancels the schedule in the same moment the rest's
// notification comes due; the process that shows notifications shows it first, as a phone has.
TEST_F(DesktopNotificationsTest, TheShowingProcessShowsWhatIsDueBeforeACancelDropsIt) {
    notifications.ShowDueBeforeCancelling();
    In(1800, "rest");
    In(3600, "journey");
    clock.Advance(1800);
    // No delivery runs between the clock's step and this call, so the cancel itself has to show
    // "rest", due at 1800 seconds. "journey", due at 3600, is dropped unshown.
    notifications.CancelAllScheduled();
    EXPECT_THAT(Titles(popup.shown), ElementsAre("rest"));
    EXPECT_THAT(NotificationSchedule(prefs).pending(), IsEmpty());
}

TEST_F(DesktopNotificationsTest, ANotificationTakesItsChannelsImportance) {
    notifications.RegisterChannel({"energy_id", "Energy", "Notifications for energy", 4, 0});
    notifications.RegisterChannel({"quiet_id", "Quiet", "", 3, 0});
    notifications.RegisterChannel({"quiet_id", "Quiet", "", 2, 0});  // registered again
    In(0, "energy", "energy_id");
    In(0, "quiet", "quiet_id");
    In(0, "unregistered", "other_id");
    std::vector<int> importance;
    for (const PendingNotification& n : notifications.schedule().pending())
        importance.push_back(n.importance);
    // In order of scheduling: 4 as registered, 2 because the later registration replaces the 3,
    // and 3 for a channel nobody registered.
    EXPECT_THAT(importance, ElementsAre(4, 2, 3));
}

// Channel, text and time are the same in both calls, so the identifier cannot be derived from the
// content.
TEST_F(DesktopNotificationsTest, ScheduleReturnsAFreshIdentifierEachTime) {
    const int first = notifications.Schedule({"travel_id", "a", "b", "", "", clock.Now()});
    const int second = notifications.Schedule({"travel_id", "a", "b", "", "", clock.Now()});
    EXPECT_NE(first, second);
}

TEST(NotificationDeliveryLock, OneHolderAtATime) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    // Held in an optional so that the lock can be released in the middle of the test by destroying
    // it.
    std::optional<NotificationDeliveryLock> game(std::in_place, folder.path);
    EXPECT_TRUE(game->held());
    // The second try comes from the same process and must still fail, and at once. A classic fcntl
    // record lock would not refuse it, as those belong to the process.
    EXPECT_FALSE(NotificationDeliveryLock(folder.path).held());
    game.reset();
    EXPECT_TRUE(NotificationDeliveryLock(folder.path).held());
}

// While the game runs it shows its notifications itself; a delivery run leaves them alone, and
// leaves the game's store alone even when it could not read it.
TEST(DeliverDueNotifications, LeavesTheStoreToTheRunningGame) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const fs::path file = folder.path / PrefsFileName;
    // Tick 1 is long past, so the notification is due and only the held lock keeps the run from
    // delivering it.
    const std::string stored = ScheduleText({{1, 4, "travel_id", "journey", "over"}});
    SqlitePrefs(file).SetString(prefkeys::NotificationSchedule, stored);
    const NotificationDeliveryLock game(folder.path);
    ASSERT_TRUE(game.held());
    EXPECT_EQ(DeliverDueNotifications(folder.path), 0);
    EXPECT_EQ(SqlitePrefs(file).GetString(prefkeys::NotificationSchedule), stored);

    std::ofstream(file, std::ios::trunc) << "not a store";
    EXPECT_EQ(DeliverDueNotifications(folder.path), 0);
    // A fresh store made next to one moved aside would show up as a third entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), {}), 2);  // store and lock
}

// A store the timer's run had to move aside is told at the next game start, once.
TEST(DeliverDueNotifications, AStoreItMovesAsideIsToldAtTheNextGameStart) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    std::ofstream(folder.path / PrefsFileName) << "not a store";
    testing::internal::CaptureStderr();
    EXPECT_EQ(DeliverDueNotifications(folder.path), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("moved it to"));
    {
        // The block ends this game before the next one opens the folder, so its lock and store are
        // released by then. The notice has to come from the disk, as the run that moved the store
        // shares no memory with the game.
        DesktopStorage game(folder.path, {});
        EXPECT_THAT(game.TakeStartupNotices(), ElementsAre(StartupNotice::SettingsKeptAside));
    }
    EXPECT_THAT(DesktopStorage(folder.path, {}).TakeStartupNotices(), IsEmpty());
}

// A timer may fire before the game was ever started. That counts as success, and looking for the
// store must not create the folder.
TEST(DeliverDueNotifications, AFolderWithoutAStoreIsLeftAsItIs) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    EXPECT_EQ(DeliverDueNotifications(folder.path / "never played"), 0);
    EXPECT_FALSE(fs::exists(folder.path / "never played"));
}

// A file given as the folder is a mistake in the timer's command: said, and a failed run.
TEST(DeliverDueNotifications, AFileGivenAsTheFolderFailsWithAMessage) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const fs::path file = folder.path / "not a folder";
    std::ofstream(file) << "a file";
    testing::internal::CaptureStderr();
    // Unlike a folder that does not exist, which gives 0, this has to fail so that the wrong
    // command is noticed.
    EXPECT_NE(DeliverDueNotifications(file), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("is not a folder"));
}

// A game started while a delivery run shows notifications waits for the run, then reads the
// schedule the run left: what the run has shown is not shown again.
TEST(DesktopStorage, TakesTheDeliveryLockBeforeReadingTheStore) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const fs::path file = folder.path / PrefsFileName;
    SqlitePrefs(file).SetString(prefkeys::NotificationSchedule,
                                ScheduleText({{1, 4, "travel_id", "journey", "over"}}));
    std::optional<NotificationDeliveryLock> run(std::in_place, folder.path);
    ASSERT_TRUE(run->held());
    int waits = 0;
    // The callback is asked while another holder has the lock: true means try again, false means
    // give up. On its first call it empties the stored schedule and only then frees the lock, as a
    // finishing run does, so the next try succeeds and the count stays at one.
    DesktopStorage game(folder.path, [&] {
        if (waits++ == 0) {
            SqlitePrefs(file).SetString(prefkeys::NotificationSchedule, ScheduleText({}));
            run.reset();
        }
        return true;
    });
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(game.deliveryLock.held());
    EXPECT_THAT(NotificationSchedule(game.prefs).pending(), IsEmpty());

    // Another game holds it for good: this one gives up when told to, and leaves the showing.
    DesktopStorage second(folder.path, [] { return false; });
    EXPECT_FALSE(second.deliveryLock.held());
}

// Sets the variables for one test and puts them back after it.
class Environment {
public:
    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        // The old value is copied because the pointer from getenv may stop being valid once the
        // variable is changed. An unset variable is noted as such, so that it is removed again and
        // not left empty.
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        // Goes backwards so that a variable set twice ends at its first value: changed from A to B
        // to C, it goes back to B and then to A.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(LibnotifyPopup, WithoutADesktopSessionSaysSoOnceAndShowsNothing) {
    TempFolder runtime;
    Environment env;
    env.Set("DBUS_SESSION_BUS_ADDRESS", nullptr);
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    // With no bus address given, D-Bus clients look for a socket named bus in this folder; an
    // empty one keeps the test from reaching the bus of whoever runs it.
    env.Set("XDG_RUNTIME_DIR", runtime.path.c_str());
    testing::internal::CaptureStderr();
    {
        LibnotifyPopup popup;
        const PendingNotification n{0, 4, "travel_id", "journey", "over"};
        EXPECT_FALSE(popup.Show(n));
        EXPECT_FALSE(popup.Show(n));
        popup.CloseAll();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("no desktop notifications"));
    // First and last match being the same place means the prefix is there at most once, so the
    // second refusal added no message.
    EXPECT_EQ(said.find("brivell:"), said.rfind("brivell:"));
}

TEST(LibnotifyPopup, LoadsTheLibraryOnlyForTheFirstNotificationAndSaysOnceThatItIsMissing) {
    testing::internal::CaptureStderr();
    {
        LibnotifyPopup popup("libbrivell-no-such-library.so.0");
        popup.CloseAll();
        // Reading the capture also ends it, so a new one is started below. Silence up to here
        // shows that neither construction nor closing tried the missing library.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        testing::internal::CaptureStderr();
        const PendingNotification n{0, 4, "travel_id", "journey", "over"};
        EXPECT_FALSE(popup.Show(n));
        EXPECT_FALSE(popup.Show(n));
        popup.CloseAll();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("no desktop notifications"));
    EXPECT_THAT(said, HasSubstr("libbrivell-no-such-library.so.0"));
    EXPECT_EQ(said.find("brivell:"), said.rfind("brivell:"));
}

TEST(LibnotifyPopup, ALibraryWithoutTheNotificationFunctionsIsNotUsed) {
    testing::internal::CaptureStderr();
    {
        // The C library loads without trouble but has no notify_init, so this reaches the failure
        // after loading, when the functions are looked up.
        LibnotifyPopup popup("libc.so.6");
        EXPECT_FALSE(popup.Show({0, 4, "travel_id", "journey", "over"}));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("no desktop notifications (notify_init is missing"));
}

}  // namespace
}  // namespace brivell
