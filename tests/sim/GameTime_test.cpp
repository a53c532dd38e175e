/*
 * Tests the game calendar, TGameTime, and the play clock, TPlayTime. TGameTime keeps the day, the
 * weekday index dwe and per-weekday counters, fills its name tables only on Load, and is placed by
 * StartCalendar. TPlayTime reads the platform millisecond clock, which the tests set through the
 * virtual clock so Manage is deterministic.
 */
#include "GameTime.h"
#include "PlayTime.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <array>

TEST(GameTime, LoadFillsMonthAndWeekdayNames) {
    TGameTime t;
    // The names are empty until Load fills them.
    EXPECT_TRUE(t.month[0].empty());
    t.Load();
    EXPECT_EQ(t.month[0], "January");
    EXPECT_EQ(t.month[11], "December");
    EXPECT_EQ(t.dayofweek[0], "Sunday");
    EXPECT_EQ(t.dayofweek[6], "Saturday");
}

TEST(GameTime, UpDateTimeAdvancesDayAndFoldsTheWeekdayOnce) {
    struct Case {
        uint16_t dwe, n, wantDwe;
    };
    // Worked folds: 6+1=7 becomes 0, 3+6=9 becomes 2, and 6+8=14 becomes 7 because only one week
    // is subtracted, so a jump above a week can leave dwe out of range.
    const Case cases[] = {{0, 1, 1}, {5, 1, 6}, {6, 1, 0}, {0, 7, 0}, {3, 6, 2}, {6, 8, 7}};
    for (const auto& c : cases) {
        TGameTime t;
        t.day = 10;
        t.dwe = c.dwe;
        t.UpDateTime(c.n);
        EXPECT_EQ(t.dwe, c.wantDwe) << "dwe " << c.dwe << " + " << c.n;
        // The day just adds n; starting from day 10 no month rollover is involved.
        EXPECT_EQ(t.day, 10 + c.n);
    }
}

TEST(GameTime, UpdateDOWInstancesCountsOnlyRealWeekdays) {
    TGameTime t;
    // dwe 7 and 8 match no weekday, so after nine calls each of the seven counters is exactly 1.
    for (uint16_t d = 0; d < 9; ++d) {
        t.dwe = d;
        t.UpdateDOWInstances();
    }
    const std::array<uint16_t, 7> counts = {t.sunnum, t.monnum, t.tuenum, t.wednum,
                                            t.thunum, t.frinum, t.satnum};
    for (uint16_t c : counts) EXPECT_EQ(c, 1);
    t.ResetDOWInstances();
    EXPECT_EQ(t.sunnum + t.monnum + t.tuenum + t.wednum + t.thunum + t.frinum + t.satnum, 0);
}

TEST(GameTime, StartCalendarOfANewGame) {
    TGameTime t;
    t.Load();
    // From the next test, the arguments set dwe, me, the start day, year and onturn in that order.
    // A start day of 1 walks weekdays 1 and 2, counting only Monday and Tuesday.
    t.StartCalendar(0, 0, 1, 0, 0);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.dwe, 0);
    EXPECT_EQ(t.onturn, 0);
    EXPECT_EQ(t.me, 0);
    EXPECT_EQ(t.monnum, 1);
    EXPECT_EQ(t.tuenum, 1);
    EXPECT_EQ(t.sunnum + t.wednum + t.thunum + t.frinum + t.satnum, 0);
    EXPECT_EQ(t.turn, 0);
}

TEST(GameTime, StartCalendarWalksStartdayPlusOneWeekdays) {
    struct Case {
        uint16_t weekday;
        int32_t startday;
        uint16_t turn;
    };
    // Worked counts: start day 0 counts 1 weekday, 5 counts 6, and 8 would count 9 but is held to
    // 6 because the walk stops at index 6.
    const Case cases[] = {{3, 0, 1}, {6, 5, 2}, {2, 8, 0}};
    for (const auto& c : cases) {
        TGameTime t;
        t.StartCalendar(c.weekday, 4, c.startday, 2, c.turn);
        int counted = t.sunnum + t.monnum + t.tuenum + t.wednum + t.thunum + t.frinum + t.satnum;
        // The walk starts at weekday 1 and counts only indexes up to 6.
        EXPECT_EQ(counted, std::min(c.startday + 1, 6)) << c.startday;
        EXPECT_EQ(t.dwe, c.weekday);
        EXPECT_EQ(t.onturn, c.turn);
        EXPECT_EQ(t.year, 2);
        EXPECT_EQ(t.me, 4);
    }
}

TEST(PlayTime, ManageCountsSecondsMinutesAndHours) {
    platform::SetVirtualMillisecs(5000);
    TPlayTime p;
    // Start records 5000 ms as the reference point for the following Manage calls.
    p.Start();
    platform::SetVirtualMillisecs(5999);
    p.Manage();
    // Only 999 ms have passed, which is less than a whole second.
    EXPECT_EQ(p.seconds, 0);
    platform::SetVirtualMillisecs(6000);
    p.Manage();
    EXPECT_EQ(p.seconds, 1);
    p.seconds = 59;
    p.minutes = 59;
    platform::SetVirtualMillisecs(7000);
    // One more second at 59:59 carries through minutes into hours.
    p.Manage();
    EXPECT_EQ(p.seconds, 0);
    EXPECT_EQ(p.minutes, 0);
    EXPECT_EQ(p.hours, 1);
    p.minutes = 5;
    p.seconds = 7;
    EXPECT_EQ(p.Text(), "1:05:07");
}

TEST(PlayTime, TextPadsMinutesAndSecondsToTwoDigits) {
    struct Case {
        int32_t hours, minutes, seconds;
        const char* text;
    };
    // Minutes and seconds are padded to two digits and hours are not, so 123 hours prints as
    // "123:45:06".
    const Case cases[] = {{0, 0, 0, "0:00:00"},   {0, 9, 10, "0:09:10"},
                          {1, 10, 9, "1:10:09"},  {9, 59, 59, "9:59:59"},
                          {10, 0, 1, "10:00:01"}, {123, 45, 6, "123:45:06"}};
    for (const auto& c : cases) {
        TPlayTime p;
        p.hours = c.hours;
        p.minutes = c.minutes;
        p.seconds = c.seconds;
        EXPECT_EQ(p.Text(), c.text);
    }
}
