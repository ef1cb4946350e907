// The wall clock at the end of the calendar the game's date-times cover.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "app/desktop/DesktopSystem.h"
#include "support/TimersFixture.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

TEST(SystemClockTest, UnixTimesAreHeldToTheCalendar) {
    const struct {
        const char* name;
        int64_t seconds;
        int64_t nanoseconds;
        int64_t ticks;
    } cases[] = {
        {"the epoch", 0, 0, DateTime::FromParts(1970, 1, 1).ticks},
        {"ticks are 100 ns", 1, 999'999'999,
         DateTime::FromParts(1970, 1, 1, 0, 0, 1).ticks + 9'999'999},
        // Nanoseconds of a 64-bit count end in April 2262; seconds go on.
        {"after 2262", 13'569'465'600, 0, DateTime::FromParts(2400, 1, 1).ticks},
        {"the last tick", 253'402'300'799, 999'999'999, DateTime::MaxTicks},
        {"beyond the calendar", INT64_MAX, 999'999'999, DateTime::MaxTicks},
        {"before the calendar", INT64_MIN, 0, 0},
        {"the first second", -62'135'596'800, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UtcTicksOfUnixTime(c.seconds, c.nanoseconds), c.ticks);
    }
}

class EndOfTimeTest : public test::TimersFixture {};

// A state begun at the last tick ends at that same tick, as nothing later can come.
TEST_F(EndOfTimeTest, EveryTimedStateBegunAtTheLastTickEnds) {
    device.clock.now = {DateTime::MaxTicks, DateKind::Local};
    timers.Killed(10800);
    timers.Travel(&scene.Create("spot"), 600);
    timers.AddXpBoost(3600, 10);
    timers.isEnergyRestDone = true;
    player.Energy = 10;
    timers.RestoreEnergy();
    scene.RunFrame(0.1f);
    EXPECT_TRUE(timers.isAlive);
    EXPECT_FALSE(timers.DeadPanel->activeSelf());
    EXPECT_TRUE(timers.isDone);
    EXPECT_TRUE(timers.isDoneXp);
    EXPECT_TRUE(timers.isEnergyRestDone);
    EXPECT_FLOAT_EQ(player.Energy, player.maxEnergy);
}

}  // namespace
}  // namespace brivell
