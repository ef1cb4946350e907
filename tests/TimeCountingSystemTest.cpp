/*
 * Checks the game's long waits (journeys, death, energy rest, timed boosts) and its daily missions
 * against a clock that moves only when a test moves it. Starting a wait stores an end time taken
 * from that clock; moving the clock changes nothing by itself, and the next scene frame compares
 * the two and settles flags, panels and player values. A test therefore sets up state, moves the
 * clock, runs a frame and then looks. A loaded save is imitated by writing the fields directly.
 * Three table-driven suites cover label texts, the daily drawing and the lapse of the streak.
 */
#include "timers/TimeCountingSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "support/TimersFixture.h"

namespace brivell {
namespace {

using test::TimersFixture;

constexpr double Hour = 3600;
constexpr double Day = 24 * Hour;

class TimeCountingSystemTest : public TimersFixture {
public:
    // Makes a destination for Travel. It is public, like the two clock helpers below, because the
    // lambdas in the label table call it from outside the class.
    SceneObject& Spot(Vec3 at) {
        SceneObject& spot = scene.Create("spot");
        spot.position = at;
        return spot;
    }
    void AdvanceClock(double seconds) { device.clock.Advance(seconds); }
    DateTime Now() { return device.clock.Now(); }

protected:
    void Frame() { scene.RunFrame(0.1f); }
    // Midnight of the current date, with the clock's kind replaced by Unspecified, the form in
    // which mission dates are recorded. SetClock sets a Local time, so a date stored with the
    // clock's own kind would fail the kind checks.
    DateTime Today() { return {Now().Date().ticks, DateKind::Unspecified}; }
    void SetClock(int year, int month, int day, int hour, int minute, int second = 0) {
        device.clock.now =
            DateTime::FromParts(year, month, day, hour, minute, second, DateKind::Local);
    }
};

struct LabelCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char* name;
    // Runs before the test's single frame. It gets the fixture as well as the timers, for cases
    // that need a destination or have to move the clock.
    std::function<void(TimeCountingSystemTest&, TimeCountingSystem&)> act;
    // A pointer to a member that is itself a pointer, which lets one test body read a different
    // label for each case.
    TextLabel* TimeCountingSystem::*label;
    std::string expected;  // "~" stands for the prefix text
    friend void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }
};

class RemainingTimeLabel : public TimeCountingSystemTest,
                           public testing::WithParamInterface<LabelCase> {};

TEST_P(RemainingTimeLabel, ShowsTheTimeWithinADay) {
    const LabelCase& c = GetParam();
    c.act(*this, timers);
    Frame();
    std::string expected = c.expected;
    // Only the mark is replaced: "~03:00:00" becomes the prefix followed by 03:00:00. Rows without
    // the mark, those of the energy rest, expect the bare time.
    if (expected.starts_with("~")) expected = Text(texts::TimeLeft) + expected.substr(1);
    EXPECT_EQ((timers.*c.label)->text, expected);
}

// The last row works out like this: the lowest 32-bit value is -2147483648 s, whose size is 24855
// whole days and 11648 s. With the days dropped, 11648 s is 3 h 14 min 8 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemainingTimeLabel,
    testing::Values(
        LabelCase{"DeathWaitsThreeHours", [](auto&, TimeCountingSystem& t) { t.Killed(10800); },
                  &TimeCountingSystem::timeToRessurect, "~03:00:00"},
        LabelCase{"ShorterDeathWaitsAnHourAndAHalf",
                  [](auto&, TimeCountingSystem& t) { t.Killed(5400); },
                  &TimeCountingSystem::timeToRessurect, "~01:30:00"},
        LabelCase{"WholeDaysAreNotShown",
                  [](TimeCountingSystemTest& f, TimeCountingSystem& t) {
                      // 90000 s is 25 hours: one whole day, which is dropped, and the one hour
                      // that the label shows.
                      t.Travel(&f.Spot({1, 1, 0}), 90000);
                  },
                  &TimeCountingSystem::timeLeft, "~01:00:00"},
        LabelCase{"CountsUpAfterTheEnd",
                  [](TimeCountingSystemTest& f, TimeCountingSystem& t) {
                      // The clock ends up 10 s past the end, so -10 s remain; the label shows the
                      // size without a sign.
                      t.Travel(&f.Spot({1, 1, 0}), 100);
                      f.AdvanceClock(110);
                  },
                  &TimeCountingSystem::timeLeft, "~00:00:10"},
        LabelCase{"PartSecondsAreCutOff",
                  [](TimeCountingSystemTest& f, TimeCountingSystem& t) {
                      // Rounding 59.9 to the nearest second would give 00:01:00 instead.
                      t.DK_energyRest = f.Now().AddSeconds(59.9);
                  },
                  &TimeCountingSystem::EnergyRestText, "00:00:59"},
        LabelCase{"BoostWithPrefix", [](auto&, TimeCountingSystem& t) { t.AddXpBoost(3725, 10); },
                  &TimeCountingSystem::XP_boost_Text, "~01:02:05"},
        // Never set: two thousand years back, beyond 32 bits of seconds; held to the range.
        LabelCase{"AnEndNeverSetIsHeldToThirtyTwoBits", [](auto&, TimeCountingSystem&) {},
                  &TimeCountingSystem::EnergyRestText, "03:14:08"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeCountingSystemTest, JourneyScreenHidesAtTheEndWhileItsLabelCountsUp) {
    timers.Travel(&Spot({1, 1, 0}), 100);
    Frame();
    EXPECT_TRUE(timers.inTravel->activeSelf());
    device.clock.Advance(110);
    Frame();
    EXPECT_FALSE(timers.inTravel->activeSelf());
    EXPECT_TRUE(timers.isDone);
}

// A save read at start holds states that ended while the game was closed.
TEST_F(TimeCountingSystemTest, StatesThatEndedWhileClosedSettleOnTheFirstFrame) {
    // The fields are written directly because Travel, Killed and the like set end times counted
    // forward from the present clock.
    const DateTime past = Now().AddSeconds(-Hour);
    timers.CurrentWorld = 3;
    timers.isDone = false;
    timers.DK_podroz = past;
    timers.isDoneXp = false;
    timers.DK_xpBoost = past;
    timers.currentXpBoost = 20;
    // Of these 25, 20 belong to the timed boost, so its end must leave 25 - 20 = 5.
    player.xpBoost = 25;
    timers.isAlive = false;
    timers.DK_dead = past;
    player.HP = 1;
    timers.isEnergyRestDone = false;
    timers.DK_energyRest = past;
    player.Energy = 10;
    // The panels are switched on first, so that finding them hidden proves the frame closed them.
    timers.inTravel->SetActive(true);
    timers.Xp_boost_info_obj->SetActive(true);
    timers.DeadPanel->SetActive(true);
    timers.EnergyRestGOInfo->SetActive(true);

    Frame();

    EXPECT_TRUE(timers.isDone);
    EXPECT_FALSE(timers.inTravel->activeSelf());
    EXPECT_EQ(mapSize.knownPlaces[3], 1);
    EXPECT_TRUE(timers.isDoneXp);
    EXPECT_FLOAT_EQ(player.xpBoost, 5);
    EXPECT_FALSE(timers.Xp_boost_info_obj->activeSelf());
    EXPECT_TRUE(timers.isAlive);
    EXPECT_FLOAT_EQ(player.HP, player.maxHP);
    EXPECT_FALSE(timers.DeadPanel->activeSelf());
    EXPECT_TRUE(timers.isEnergyRestDone);
    EXPECT_FLOAT_EQ(player.Energy, player.maxEnergy);
    EXPECT_FALSE(timers.EnergyRestGOInfo->activeSelf());
}

TEST_F(TimeCountingSystemTest, StatesStillRunningAfterLoadingShowTheirPanels) {
    const DateTime future = Now().AddSeconds(Hour);
    timers.isDone = false;
    timers.DK_podroz = future;
    timers.isDoneXp = false;
    timers.DK_xpBoost = future;
    timers.isAlive = false;
    timers.DK_dead = future;
    timers.isEnergyRestDone = false;
    timers.DK_energyRest = future;
    // Energy has to be below the maximum, because full energy ends a rest on the next frame and
    // would hide the panel checked here.
    player.Energy = 10;

    Frame();

    EXPECT_TRUE(timers.inTravel->activeSelf());
    EXPECT_TRUE(timers.Xp_boost_info_obj->activeSelf());
    EXPECT_TRUE(timers.DeadPanel->activeSelf());
    EXPECT_TRUE(timers.EnergyRestGOInfo->activeSelf());
    EXPECT_FALSE(timers.isDone || timers.isDoneXp || timers.isAlive || timers.isEnergyRestDone);
}

TEST_F(TimeCountingSystemTest, AtTheExactEndTickAStateNeitherEndsNorShows) {
    timers.Travel(&Spot({1, 1, 0}), 60);
    device.clock.now = timers.DK_podroz;
    // Hidden by hand so that a frame which still counted the end tick as travelling would be seen
    // to show it again. Equality belongs to neither side: the journey is over only once the clock
    // is past the end, here by a millisecond.
    timers.inTravel->SetActive(false);
    Frame();
    EXPECT_FALSE(timers.isDone);
    EXPECT_FALSE(timers.inTravel->activeSelf());
    device.clock.Advance(0.001);
    Frame();
    EXPECT_TRUE(timers.isDone);
}

TEST_F(TimeCountingSystemTest, AJourneyMovesThePlayerAndMarksBothLandsKnown) {
    SceneObject& arrival = Spot({40, 2, 0});
    timers.CurrentWorld = 1;
    timers.Travel(&arrival, 300);
    // The two calls together make a journey. Position, end time and land panel change without
    // waiting for a frame, while the new land becomes known only when a frame finds the 300 s
    // over.
    timers.MoveToWorld(4);
    EXPECT_EQ(playerObject.position, arrival.position);
    EXPECT_EQ(timers.DK_podroz, Now().AddSeconds(300));
    EXPECT_EQ(timers.DP_podroz, Now());
    EXPECT_EQ(mapSize.knownPlaces[1], 1);
    EXPECT_EQ(mapSize.knownPlaces[4], 0);  // not before arriving
    EXPECT_TRUE(timers.TravelPanels[4]->activeSelf());
    device.clock.Advance(301);
    Frame();
    EXPECT_EQ(mapSize.knownPlaces[4], 1);
}

TEST_F(TimeCountingSystemTest, OnlyTheCurrentLandsPanelShowsAndTheRainOnlyInLandTwo) {
    // The lands are visited in turn on the same timers, so a panel or the rain left on from the
    // previous land is caught.
    for (int land = 0; land < LandCount; ++land) {
        timers.MoveToWorld(land);
        Frame();
        for (int other = 0; other < LandCount; ++other)
            EXPECT_EQ(timers.TravelPanels[other]->activeSelf(), other == land) << land << other;
        EXPECT_EQ(timers.rainFilter->activeSelf(), land == 2) << land;
    }
}

TEST_F(TimeCountingSystemTest, StartShowsTheLoadedLandAndMarksItKnown) {
    timers.CurrentWorld = 2;
    // No frame follows, so the panel and the known mark must come from OnStart itself.
    timers.OnStart();
    EXPECT_TRUE(timers.TravelPanels[2]->activeSelf());
    EXPECT_FALSE(timers.TravelPanels[0]->activeSelf());
    EXPECT_EQ(mapSize.knownPlaces[2], 1);
}

struct DayCase {
    const char* name;
    DateTime lastDrawn;  // relative to 2024-03-10; zero for never
    int hour, minute;    // now, on 2024-03-10
    bool draws;
    friend void PrintTo(const DayCase& c, std::ostream* out) { *out << c.name; }
};

class NewDay : public TimeCountingSystemTest, public testing::WithParamInterface<DayCase> {};

// What is stored is a date, not the moment of drawing: at 09:00 it becomes that day's midnight. A
// stored date ahead of the clock, as when the clock goes back from the 12th to the 10th, is left
// alone and draws nothing.
TEST_P(NewDay, DrawsOnTheFirstFrameOfEachCalendarDay) {
    const DayCase& c = GetParam();
    SetClock(2024, 3, 10, c.hour, c.minute);
    timers.lastMissionGenerated = c.lastDrawn;
    Frame();
    EXPECT_EQ(timers.lastMissionGenerated, c.draws ? Today() : c.lastDrawn);
    EXPECT_EQ(timers.lastMissionGenerated.kind, DateKind::Unspecified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewDay,
    testing::Values(DayCase{"NeverDrawn", {}, 9, 0, true},
                    DayCase{"DrawnToday", DateTime::FromParts(2024, 3, 10), 23, 59, false},
                    DayCase{"DrawnYesterdayAtMidnight", DateTime::FromParts(2024, 3, 9), 0, 0,
                            true},
                    DayCase{"DrawnThreeDaysAgo", DateTime::FromParts(2024, 3, 7), 12, 0, true},
                    DayCase{"ClockSetBack", DateTime::FromParts(2024, 3, 12), 12, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeCountingSystemTest, TheDailyMissionIsDrawnOncePerCalendarDay) {
    SetClock(2024, 3, 9, 23, 59);
    timers.lastMissionGenerated = {};
    Frame();
    EXPECT_EQ(timers.lastMissionGenerated, DateTime::FromParts(2024, 3, 9));
    // 23:59:00 plus 59 s is 23:59:59, still the 9th. One more second reaches midnight, and the
    // later step of 23 hours stays within the 10th.
    device.clock.Advance(59);
    Frame();
    EXPECT_EQ(timers.lastMissionGenerated, DateTime::FromParts(2024, 3, 9));
    device.clock.Advance(1);  // 00:00:00 of the next day
    Frame();
    EXPECT_EQ(timers.lastMissionGenerated, DateTime::FromParts(2024, 3, 10));
    device.clock.Advance(23 * Hour);
    Frame();
    EXPECT_EQ(timers.lastMissionGenerated, DateTime::FromParts(2024, 3, 10));
}

struct StreakCase {
    const char* name;
    int paidDaysAgo;  // -1: never paid
    int hour, minute, second;
    int expectedStreak;
    friend void PrintTo(const StreakCase& c, std::ostream* out) { *out << c.name; }
};

class StreakLapse : public TimeCountingSystemTest,
                    public testing::WithParamInterface<StreakCase> {};

// Payouts are stored as midnights. Paid yesterday with the clock at 23:59:59 is one second short
// of 48 hours and keeps the streak at 4; paid two days ago at 00:00:00 is exactly 48 hours and
// resets it. A player who was never paid keeps the value as it is.
TEST_P(StreakLapse, BackToOneAfterAWholeDayWithoutAPayout) {
    const StreakCase& c = GetParam();
    SetClock(2024, 3, 10, c.hour, c.minute, c.second);
    // Whole days are taken off today's midnight: 2 gives 2024-03-08. The negative count selects
    // the zero date instead.
    timers.lastMissionClimed =
        c.paidDaysAgo < 0 ? DateTime{} : Today().AddSeconds(-c.paidDaysAgo * Day);
    missions.Streak = 4;
    Frame();
    EXPECT_EQ(missions.Streak, c.expectedStreak);
}

INSTANTIATE_TEST_SUITE_P(Cases, StreakLapse,
                         testing::Values(StreakCase{"NeverPaid", -1, 12, 0, 0, 4},
                                         StreakCase{"PaidToday", 0, 12, 0, 0, 4},
                                         StreakCase{"PaidYesterdayLateToday", 1, 23, 59, 59, 4},
                                         StreakCase{"PaidTwoDaysAgoAtMidnight", 2, 0, 0, 0, 1},
                                         StreakCase{"PaidAWeekAgo", 7, 8, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeCountingSystemTest, APayoutRecordsTheStartOfToday) {
    // A time well into the day shows that the hours are dropped; the result is the same kind of
    // midnight that the streak cases start from.
    SetClock(2024, 3, 10, 17, 45, 12);
    timers.MissionClimed();
    EXPECT_EQ(timers.lastMissionClimed, DateTime::FromParts(2024, 3, 10));
    EXPECT_EQ(timers.lastMissionClimed.kind, DateKind::Unspecified);
}

TEST_F(TimeCountingSystemTest, EnergyRestBeginsOnceAndEndsAtFullEnergyAfterHalfAnHour) {
    timers.RestoreEnergy();  // energy full: a rest begins
    const DateTime end = timers.DK_energyRest;
    EXPECT_EQ(end, Now().AddSeconds(1800));
    EXPECT_FALSE(timers.isEnergyRestDone);
    player.Energy = 50;
    device.clock.Advance(600);
    timers.RestoreEnergy();  // running, energy below the maximum: nothing changes
    EXPECT_EQ(timers.DK_energyRest, end);
    Frame();
    EXPECT_TRUE(timers.EnergyRestGOInfo->activeSelf());
    EXPECT_FLOAT_EQ(player.Energy, 50);
    // 600 + 1201 s is one second past the first end. Had the second call restarted the rest, 599 s
    // would still remain.
    device.clock.Advance(1201);
    Frame();
    EXPECT_FLOAT_EQ(player.Energy, player.maxEnergy);
    EXPECT_TRUE(timers.isEnergyRestDone);
    EXPECT_FALSE(timers.EnergyRestGOInfo->activeSelf());
}

// The clock is not moved in this test, so reaching the end time cannot be what ends the rest.
TEST_F(TimeCountingSystemTest, EnergyFullByOtherMeansEndsTheRestOnTheNextFrame) {
    timers.RestoreEnergy();
    player.Energy = 20;
    Frame();
    EXPECT_TRUE(timers.EnergyRestGOInfo->activeSelf());
    player.Energy = player.maxEnergy;  // a potion, a level-up
    Frame();
    EXPECT_TRUE(timers.isEnergyRestDone);
    EXPECT_FALSE(timers.EnergyRestGOInfo->activeSelf());
}

// Ending a rest may raise energy to the maximum but not lower it. Here maximum + 35 - 5 must stay
// at maximum + 30; simply assigning the maximum would lose 30.
TEST_F(TimeCountingSystemTest, TheEndOfARestNeverTakesEnergyAway) {
    player.Energy = player.maxEnergy + 35;  // a potion at full energy
    Frame();
    player.Energy -= 5;  // a fight
    timers.RestoreEnergy();
    device.clock.Advance(1801);
    Frame();
    EXPECT_FLOAT_EQ(player.Energy, player.maxEnergy + 30);
    EXPECT_TRUE(timers.isEnergyRestDone);
    EXPECT_FALSE(timers.EnergyRestGOInfo->activeSelf());
}

// After a stamina upgrade the maximum has more than the two decimals that energy keeps.
TEST_F(TimeCountingSystemTest, EnergyAtTheMaximumAsShownRestartsAndEndsTheRest) {
    // An exact comparison would find 90 below this maximum. The second RestoreEnergy would then
    // keep the old end, 60 s too early, and the following frame would leave the rest running.
    player.maxEnergy = 90.00001f;
    player.Energy = 40;
    timers.RestoreEnergy();
    Frame();
    player.Energy = 90;  // a potion
    device.clock.Advance(60);
    timers.RestoreEnergy();  // full: the next fight's rest begins anew
    EXPECT_EQ(timers.DK_energyRest, Now().AddSeconds(1800));
    Frame();
    EXPECT_TRUE(timers.isEnergyRestDone);
    EXPECT_FALSE(timers.EnergyRestGOInfo->activeSelf());
}

TEST_F(TimeCountingSystemTest, BoostAddsUntilItsEndAndAReplacingBoostLeavesNoDebt) {
    player.xpBoost = 5;  // a lasting boost from an item worn for good
    timers.AddXpBoost(600, 10);
    EXPECT_FLOAT_EQ(player.xpBoost, 15);
    EXPECT_TRUE(timers.Xp_boost_info_obj->activeSelf());
    device.clock.Advance(300);
    // The running boost is taken back before the new one is added: 15 - 10 + 30 = 35. At the end
    // only the current 30 is removed, so an old 10 left in the sum would stay for good.
    timers.AddXpBoost(900, 30);  // restarts from now with its own length and amount
    EXPECT_EQ(timers.DK_xpBoost, Now().AddSeconds(900));
    EXPECT_FLOAT_EQ(timers.currentXpBoost, 30);
    EXPECT_FLOAT_EQ(player.xpBoost, 35);
    device.clock.Advance(899);
    Frame();
    EXPECT_FALSE(timers.isDoneXp);
    device.clock.Advance(2);
    Frame();
    EXPECT_TRUE(timers.isDoneXp);
    EXPECT_FALSE(timers.Xp_boost_info_obj->activeSelf());
    EXPECT_FLOAT_EQ(player.xpBoost, 5);
}

// Lasting boosts (worn, or used up for good) add up; one timed boost runs beside them, and one
// started while another runs takes its place.
TEST_F(TimeCountingSystemTest, BoostsOfItemsCountOnceAndNeverEndBelowZero) {
    struct Boosting {
        int id;
        int place;
        bool worn;
        float percent;
        int seconds;
    };
    const Boosting pieces[] = {{60, 9, true, 10, 0},
                               {61, 10, false, 50, 600},
                               {62, 11, false, 20, 600},
                               {63, 12, true, 30, 600}};
    // Each piece reshapes a catalogue item and is then entered as place, bar and id, for example
    // 9|60. All of this happens before UpdateItems and the first use.
    for (const Boosting& piece : pieces) {
        itemParameters& item = CatalogueItem(piece.id);
        item.isEquickable = piece.worn;
        item.eqPlace = piece.id - 57;  // worn at 3 and 6
        item.xpBoostPercent = piece.percent;
        item.xpBoostTimeInSec = piece.seconds;
        *std::find(eq.eqIds.begin(), eq.eqIds.end(), "") =
            NumberText(piece.place) + "|" + NumberText(piece.id);
    }
    eq.UpdateItems();
    player.xpBoost = 0;
    // UseItem takes no argument and works on the place that ShowDetails selected, so the order of
    // the two calls matters. Using a worn piece takes it off.
    auto use = [&](int place) {
        eq.ShowDetails(place);
        eq.UseItem();
        return player.xpBoost;
    };

    EXPECT_FLOAT_EQ(use(9), 10);   // the ring, for good
    EXPECT_FLOAT_EQ(use(10), 60);  // a scroll for ten minutes beside it
    // 60 - 50 + 20 = 30: the newer timed boost wins even when it is weaker, and the ring's 10 is
    // untouched.
    EXPECT_FLOAT_EQ(use(11), 30);  // a weaker scroll takes its place
    device.clock.Advance(601);
    Frame();
    EXPECT_FLOAT_EQ(player.xpBoost, 10);
    EXPECT_FLOAT_EQ(use(12), 40);  // an amulet whose boost lasts ten minutes
    device.clock.Advance(601);
    Frame();
    EXPECT_FLOAT_EQ(player.xpBoost, 10);
    // The amulet's 30 already went when its time ran out; subtracting it again here would give 10
    // - 30 = -20.
    EXPECT_FLOAT_EQ(use(6), 10);  // taking the amulet off takes nothing more
    EXPECT_FLOAT_EQ(use(3), 0);
}

TEST_F(TimeCountingSystemTest, DeathShowsTheWaitAndRisingRestoresHealth) {
    timers.Killed(10800);
    EXPECT_FALSE(timers.isAlive);
    EXPECT_TRUE(timers.DeadPanel->activeSelf());
    EXPECT_EQ(timers.DK_dead, Now().AddSeconds(10800));
    player.HP = 0;
    // Exactly at the end the player is still dead, as with journeys; the extra second below puts
    // the clock past it.
    device.clock.Advance(10800);
    Frame();
    EXPECT_FALSE(timers.isAlive);
    device.clock.Advance(1);
    Frame();
    EXPECT_TRUE(timers.isAlive);
    EXPECT_FLOAT_EQ(player.HP, player.maxHP);
    EXPECT_FALSE(timers.DeadPanel->activeSelf());
}

// A lost fight leaves its display up through the wait; rising closes it and brings the player
// back to where he stood before the fight.
TEST_F(TimeCountingSystemTest, RisingAfterALostFightClosesTheFightDisplay) {
    const Vec3 before{3, 4, 0};
    // No fight is run. The remembered place and the open display are set by hand, and the player
    // is put elsewhere so that the return can be seen.
    fight.previousLoc = before;
    fightUi.SetActive(true);
    playerObject.position = {11, 15, 0};  // the fight place
    timers.Killed(10800);
    device.clock.Advance(10801);
    Frame();
    EXPECT_FALSE(fightUi.activeSelf());
    EXPECT_EQ(playerObject.position, before);
}

// This test neither opens the fight display nor sets previousLoc, so rising has no fight to close
// and no place to go back to. The loaded position is the fight place of the test above, and it
// must survive the frame that ends the wait.
TEST_F(TimeCountingSystemTest, RisingAfterARestartLeavesThePlayerWhereTheSavePutHim) {
    const Vec3 loaded{11, 15, 0};
    playerObject.position = loaded;
    timers.isAlive = false;
    timers.DK_dead = Now().AddSeconds(-5);
    Frame();
    EXPECT_TRUE(timers.isAlive);
    EXPECT_EQ(playerObject.position, loaded);
}

}  // namespace
}  // namespace brivell
