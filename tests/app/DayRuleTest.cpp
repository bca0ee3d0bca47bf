/*
 * Checks the rule that a game day starts at 05:00 local time, first through the plain functions
 * and then through the arena and quest documents that store a day's start. Expected instants come
 * from local(), which depends on the current time zone, so the first test sets a zone before
 * building its cases and ends on UTC+8. The fixture tests write through the data centre's setters
 * and read the cached document back, because the refill and the stored stamp are side effects of
 * those writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/DayRule.h"
#include "data/SaveFixture.h"
#include "engine/core/Clock.h"

namespace zel::test {
namespace {

// Unix time of a local date and time in the current time zone.
int64_t local(int year, int month, int day, int hour, int minute = 0) {
    // The tm fields count years from 1900 and months from 0, so June 2026 is stored as 126 and 5.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return eng::fromLocalTime(t);
}

TEST(DayRule, DayStartIsTheLastFiveOClockAtOrBeforeNow) {
    struct Case {
        const char* tz;
        int64_t now, start;
    };
    // The sign in a POSIX zone string is reversed: "XST-8" lies eight hours east of Greenwich. It
    // has to be set before the array below, whose instants are computed as it is built.
    setTimeZone("XST-8");
    const Case plus8[] = {
        {"UTC+8 midday", local(2026, 6, 10, 12), local(2026, 6, 10, 5)},
        {"UTC+8 at 05:00", local(2026, 6, 10, 5), local(2026, 6, 10, 5)},
        {"UTC+8 04:59", local(2026, 6, 10, 4, 59), local(2026, 6, 9, 5)},
        {"UTC+8 first of month 02:00", local(2026, 7, 1, 2), local(2026, 6, 30, 5)},
        {"UTC+8 new year 00:30", local(2027, 1, 1, 0, 30), local(2026, 12, 31, 5)},
    };
    for (const auto& c : plus8) EXPECT_EQ(zel::dayrule::dayStart(c.now), c.start) << c.tz;
    // Central Europe: the spring change at 02:00 and the autumn change at 03:00 on the last
    // Sundays of March and October 2026.
    setTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Stepping back a fixed 86400 seconds from 05:00 would fail here: on the spring day it would
    // land on 04:00 the day before, on the autumn day on 06:00.
    const Case cet[] = {
        {"CET spring day 04:00", local(2026, 3, 29, 4), local(2026, 3, 28, 5)},
        {"CET spring day 06:00", local(2026, 3, 29, 6), local(2026, 3, 29, 5)},
        {"CET autumn day 04:00", local(2026, 10, 25, 4), local(2026, 10, 24, 5)},
    };
    for (const auto& c : cet) EXPECT_EQ(zel::dayrule::dayStart(c.now), c.start) << c.tz;
    // Shows that the zone change took effect. Without daylight saving the cases above would pass
    // just the same, but this day would last 24 hours.
    EXPECT_EQ(local(2026, 3, 29, 5) - local(2026, 3, 28, 5), 23 * 3600);
    setTimeZone("XST-8");
}

TEST(DayRule, ANewDayBeginsMoreThan86399SecondsAfterTheStamp) {
    const int64_t stamp = local(2026, 6, 10, 5);
    struct Case { int64_t after; bool newDay; } cases[] = {
        {0, false}, {3600, false}, {86399, false}, {86400, true}, {2 * 86400, true},
        {-1, true},  // a clock set back
    };
    for (const Case c : cases) EXPECT_EQ(zel::dayrule::isNewDay(stamp + c.after, stamp), c.newDay) << c.after;
}

// The arena attempts follow the day rule: a sequence of checks with a fixed clock.
class ArenaDayTest : public SaveFixture {};

TEST_F(ArenaDayTest, AttemptsRefillOncePerDay) {
    dc().initDB();
    struct Step {
        const char* name;
        int64_t now;
        int spend;         // attempts spent before the check
        bool newDay;       // whether the check refills
        int64_t stamp;     // stored "time" afterwards
    };
    // Each step goes on from the document the last one left, so their order matters. The second is
    // 84600 seconds after its stamp and keeps its count; the fifth is 86460 seconds after its
    // stamp and refills. The last falls an hour before the stored stamp, which also counts as a
    // new day.
    const Step steps[] = {
        {"first open ever", local(2026, 6, 8, 4), 0, true, local(2026, 6, 7, 5)},
        {"same morning, before 05:00", local(2026, 6, 8, 4, 30), 3, false, local(2026, 6, 7, 5)},
        {"02:00 after a reset at 04:00 the day before", local(2026, 6, 9, 2), 2, true, local(2026, 6, 8, 5)},
        {"same day 04:59", local(2026, 6, 9, 4, 59), 4, false, local(2026, 6, 8, 5)},
        {"same day after 05:00 is a new day", local(2026, 6, 9, 5, 1), 0, true, local(2026, 6, 9, 5)},
        {"same day evening", local(2026, 6, 9, 23), 1, false, local(2026, 6, 9, 5)},
        {"next day 05:01", local(2026, 6, 10, 5, 1), 0, true, local(2026, 6, 10, 5)},
        {"clock set back", local(2026, 6, 10, 4), 2, true, local(2026, 6, 9, 5)},
    };
    for (const auto& s : steps) {
        clock.setUnixSeconds(s.now);
        // The value written to "attempts" is a change to the count, so spending is negative.
        dc().setGlobalArena("attempts", -s.spend);
        const int before = (*dc().getCacheDoc("G_Arena"))["attempts"].GetInt();
        // Writing "time" runs the day check. What gets stored is the start of the current day, not
        // the value passed.
        dc().setGlobalArena("time", static_cast<int>(s.now));
        const auto& arena = *dc().getCacheDoc("G_Arena");
        EXPECT_EQ(arena["attempts"].GetInt(), s.newDay ? 5 : before) << s.name;
        EXPECT_EQ(arena["time"].GetInt64(), s.stamp) << s.name;
    }
}

TEST_F(ArenaDayTest, BoughtAttemptsAboveFiveSurviveANewDay) {
    dc().initDB();
    // Five plus two makes 7, which the time check below must not cut back to 5.
    dc().setGlobalArena("attempts", 2);
    dc().setGlobalArena("time", static_cast<int>(kNow));
    EXPECT_EQ((*dc().getCacheDoc("G_Arena"))["attempts"].GetInt(), 7);
}

TEST_F(ArenaDayTest, QuestTimeStoresTheStartOfTheDay) {
    dc().initDB();
    clock.setUnixSeconds(local(2026, 6, 10, 3));
    // The argument has no effect on the stored stamp: at 03:00 on 10 June the day began at 05:00
    // on 9 June.
    dc().setGlobalQueTime(12345);
    EXPECT_EQ((*dc().getCacheDoc("G_QueTime"))["time"].GetInt64(), local(2026, 6, 9, 5));
    EXPECT_TRUE(dc().isDirty("G_QueTime"));
    EXPECT_FALSE(zel::dayrule::isNewDay(local(2026, 6, 10, 4, 59), local(2026, 6, 9, 5)));
    EXPECT_TRUE(zel::dayrule::isNewDay(local(2026, 6, 10, 5), local(2026, 6, 9, 5)));
}

}  // namespace
}  // namespace zel::test
