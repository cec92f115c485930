/*
 * Checks the date helpers that work on plain integers: weekdays, days of the year, time zones,
 * names, valid dates and times of day. Most tests run a table of inputs and expected results that
 * includes out-of-range input, since the helpers are expected to pin or wrap such values. Whether
 * a date is valid depends on a process-wide calendar preference, which the tests set through
 * CalendarRule and which is cleared again when that object goes out of scope.
 */
#include "engine/calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Holds the calendar preference at w while the object lives. The reader captures nothing, so its
// value sits in a static member that all instances share; two live objects would both answer with
// the later word.
struct CalendarRule {
    static inline SInt32 word = 1;
    explicit CalendarRule(SInt32 w)
    {
        word = w;
        SetCalendarPreferenceReader([] { return word; });
    }
    ~CalendarRule() { SetCalendarPreferenceReader(nullptr); }
};
}  // namespace

TEST(Calendar, WeekdaysAndDaysOfTheYear)
{
    // A Julian day starts at noon, so the weekday changes 43200 seconds into it and not at its
    // start.
    EXPECT_EQ(DayOfWeek(2451545, 0), 6);      // 2000 January 1, noon: Saturday
    EXPECT_EQ(DayOfWeek(2451545, 43199), 6);  // still before midnight
    EXPECT_EQ(DayOfWeek(2451545, 43200), 0);  // Sunday from midnight on
    // The walk crosses day 0 because C++ % gives negative remainders below it, which would break
    // the sequence. At 50000 seconds each day is already past midnight.
    SInt32 prev = DayOfWeek(-30, 50000);
    for (SInt32 d = -29; d <= 30; ++d) {
        SInt32 w = DayOfWeek(d, 50000);
        ASSERT_GE(w, 0);
        ASSERT_LE(w, 6);
        ASSERT_EQ(w, (prev + 1) % 7) << d;
        prev = w;
    }
    EXPECT_GE(DayOfWeek(INT32_MIN, 0), 0);
    struct Case {
        SInt32 y, m, d, want;
    };
    // March 1 is day 31 + 28 + 1 = 60 in a common year and 61 in a leap year, so 1900 counts as
    // common and 2000 as leap.
    const Case doy[] = {{2000, 1, 1, 1},     {2000, 3, 1, 61}, {1999, 3, 1, 60},   {1999, 12, 31, 365},
                        {2000, 12, 31, 366}, {1900, 3, 1, 60}, {1978, 11, 14, 318}};
    for (const Case &c : doy) EXPECT_EQ(DayOfYear(c.y, c.m, c.d), c.want) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(DayOfYear(2000, INT32_MAX, 1), INT32_MAX);  // nonsense in, no overflow out
}

TEST(Calendar, ZoneFromLongitude)
{
    struct Case {
        SInt32 lon, zone;
    };
    // Longitudes are in millionths of a degree and zones in minutes, 15 degrees to the hour, with
    // halves going away from zero. The longitude is first taken into one turn: 187.5 becomes
    // -172.5, which is -11.5 hours and rounds to -12, or -720. Both 180 and -180 give +720.
    const Case cases[] = {{-122416667, -480}, {7499999, 0},      {7500000, 60},     {-7500000, -60},
                          {180000000, 720},   {-180000000, 720}, {187500000, -720}, {INT32_MIN, 60}};
    for (const Case &c : cases) EXPECT_EQ(ZoneFromLongitude(c.lon), c.zone) << c.lon;
}

TEST(Calendar, NamesAndTheirPinning)
{
    EXPECT_STREQ(MonthName(1), "January");
    // Months 13 to 24 wrap once into the next year; beyond 24 the name is pinned to December, and
    // below 1 to January. Weekdays do not wrap at all.
    EXPECT_STREQ(MonthName(13), "January");
    EXPECT_STREQ(MonthName(24), "December");
    EXPECT_STREQ(MonthName(25), "December");
    EXPECT_STREQ(MonthName(0), "January");
    EXPECT_STREQ(MonthName(-5), "January");
    EXPECT_STREQ(MonthAbbrev(9), "Sep");
    EXPECT_STREQ(WeekdayName(-1), "Sunday");
    EXPECT_STREQ(WeekdayName(3), "Wednesday");
    EXPECT_STREQ(WeekdayName(9), "Saturday");
    EXPECT_STREQ(PartOfMonthText(9), " early ");
    EXPECT_STREQ(PartOfMonthText(10), " mid - ");
    EXPECT_STREQ(PartOfMonthText(20), " mid - ");
    EXPECT_STREQ(PartOfMonthText(21), " late ");
    struct Case {
        const char *text;
        SInt32 month;
    };
    // The first three letters decide, in either case, and what follows them is ignored. Fewer than
    // three letters, a leading space or a null pointer give 0.
    const Case cases[] = {{"DECEMBER", 12}, {"dec 25", 12}, {"Sep", 9},  {"sEpTember", 9}, {"De", 0},
                          {"", 0},          {"Xyz", 0},     {" Jan", 0}, {"May", 5},       {nullptr, 0}};
    for (const Case &c : cases) EXPECT_EQ(MonthFromName(c.text), c.month) << (c.text ? c.text : "(null)");
}

TEST(Calendar, ValidDaysAndTheReform)
{
    struct Case {
        SInt32 y, m, d;
        bool gregorian, julian;
    };
    // With preference 1, dates before the reform still follow the Julian leap rule, so 1500
    // February 29 exists under both. Years are counted with a year 0, which makes -4 a leap year
    // and -5 not.
    const Case cases[] = {
        {1582, 10, 10, false, true}, {1582, 10, 4, true, true},   {1582, 10, 15, true, true},
        {1900, 2, 29, false, true},  // a Julian-calendar leap year only
        {2000, 2, 29, true, true},   {2001, 2, 29, false, false}, {1500, 2, 29, true, true},
        {2001, 4, 31, false, false}, {2001, 4, 30, true, true},   {2001, 12, 31, true, true},
        {2001, 1, 32, false, false}, {-4, 2, 29, true, true},     {-5, 2, 29, false, false},
    };
    for (const Case &c : cases) {
        {
            // Each rule has its own block so that its destructor clears the reader before the next
            // rule installs one.
            CalendarRule rule(1);
            EXPECT_EQ(IsValidDayOfMonth(c.y, c.m, c.d), c.gregorian) << c.y << "-" << c.m << "-" << c.d;
        }
        {
            CalendarRule rule(2);
            EXPECT_EQ(IsValidDayOfMonth(c.y, c.m, c.d), c.julian) << c.y << "-" << c.m << "-" << c.d;
        }
    }
    CalendarRule rule(1);
    EXPECT_TRUE(IsInGregorianGap(1582, 10, 5));
    EXPECT_TRUE(IsInGregorianGap(1582, 10, 14));
    EXPECT_FALSE(IsInGregorianGap(1582, 10, 15));
    EXPECT_FALSE(IsInGregorianGap(1583, 10, 10));
}

TEST(Calendar, TimesOfDay)
{
    struct Case {
        SInt32 seconds, mode, h, m, s, result;
    };
    // Mode 1 is the 12-hour clock, which shows hour 0 as 12 and returns 720 from noon on; mode 2
    // is the 24-hour clock and returns 0. Seconds outside the day wrap first: -60 becomes 86340,
    // or 23:59.
    const Case cases[] = {
        {0, 1, 12, 0, 0, 0},         {46800, 1, 1, 0, 0, 720}, {46800, 2, 13, 0, 0, 0},
        {43200, 1, 12, 0, 0, 720},   {3661, 1, 1, 1, 1, 0},    {86399, 2, 23, 59, 59, 0},
        {86400 + 60, 2, 0, 1, 0, 0}, {-60, 2, 23, 59, 0, 0},   {-60, 1, 11, 59, 0, 720},
    };
    for (const Case &c : cases) {
        SInt32 h, m, s;
        EXPECT_EQ(SplitSecondsOfDay(c.seconds, c.mode, h, m, s), c.result) << c.seconds;
        EXPECT_EQ(h, c.h) << c.seconds;
        EXPECT_EQ(m, c.m) << c.seconds;
        EXPECT_EQ(s, c.s) << c.seconds;
    }
    SInt32 w = -1;
    // The argument is wrapped in place as well as returned, which the second call checks through
    // w.
    EXPECT_EQ(WrapSecondsOfDay(w), 86399);
    w = 86400 * 5 + 7;
    WrapSecondsOfDay(w);
    EXPECT_EQ(w, 7);
    CCalendarDate d;
    EXPECT_EQ(d.year, 1999);
    InitCalendarDateYMDS(d, 2024, 2, 29, 5);
    SetCalendarHMS(d, 1, 2, 3);
    EXPECT_EQ(d.seconds, 3723);
    EXPECT_EQ(d.day, 29);
    InitCalendarDate(d);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.seconds, 0);
}
