/*
 * Checks the time record, which holds a Julian day, the seconds since its noon, and the zone and
 * daylight saving offsets in minutes. Dates are converted to it and back under different calendar
 * preferences, and steps, local time, clock seconds and sidereal time are then derived from it.
 * Many functions change the record they are given, so the order of calls within a test matters.
 * Day and time are expected to come out normalized, with the seconds between 0 and 86399, whatever
 * was put in.
 */
#include "engine/calendar.h"
#include "engine/julian_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Installs w as the calendar preference until the end of the scope, so a test cannot leave its
// setting behind for the next. The word is static because the captureless reader can reach nothing
// else.
struct CalendarRule {
    static inline SInt32 word = 1;
    explicit CalendarRule(SInt32 w)
    {
        word = w;
        SetCalendarPreferenceReader([] { return word; });
    }
    ~CalendarRule() { SetCalendarPreferenceReader(nullptr); }
};

// The seconds count from midnight but jtime counts from noon, so a morning belongs to the Julian
// day that began the noon before. For 1957 October 4, 69984 - 43200 = 26784; for 0h of 2000
// January 1 the day is 2451544 and jtime is 43200.
struct DateCase {
    SInt32 year, month, day, seconds;
    SInt32 jday, jtime;
};

// Julian day numbers of dates, with the Gregorian reform.
const DateCase kGregorian[] = {
    {2000, 1, 1, 43200, 2451545, 0},      {2000, 1, 1, 0, 2451544, 43200},
    {1582, 10, 15, 0, 2299160, 43200},  // the day after 1582 October 4
    {1582, 10, 4, 0, 2299159, 43200},     {-4712, 1, 1, 43200, 0, 0},
    {-4712, 1, 1, 0, -1, 43200},          {-4713, 12, 31, 0, -2, 43200},
    {1987, 4, 10, 0, 2446895, 43200},     {1957, 10, 4, 69984, 2436116, 26784},  // 1957 October 4.81
    {333, 1, 27, 43200, 1842713, 0},                                             // Julian calendar before the reform
    {-1000, 7, 12, 43200, 1356001, 0},    {1600, 1, 1, 0, 2305447, 43200},
    {1900, 2, 28, 86399, 2415079, 43199}, {2100, 3, 1, 43200, 2488129, 0},
    {-8000, 3, 1, 43200, -1200882, 0},  // before -4712, through the 4000-year cycle
    {12000, 12, 31, 43200, 6104335, 0},   {12001, 1, 1, 43200, 6104336, 0},  // the last day of the span
};

}  // namespace

TEST(CalendarConversion, WorkedDatesBothWays)
{
    CalendarRule rule(1);
    for (const DateCase &c : kGregorian) {
        CJulianTime t;
        TimeSetCalendar(t, c.year, c.month, c.day, c.seconds);
        EXPECT_EQ(t.Jday, c.jday) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(t.Jtime, c.jtime) << c.year << "-" << c.month << "-" << c.day;
        CCalendarDate d;
        TimeToCalendar(t, d);
        EXPECT_EQ(d.year, c.year) << c.jday;
        EXPECT_EQ(d.month, c.month) << c.jday;
        EXPECT_EQ(d.day, c.day) << c.jday;
        EXPECT_EQ(d.seconds, c.seconds) << c.jday;
    }
}

TEST(CalendarConversion, JulianCalendarWhenThePreferenceSaysSo)
{
    CalendarRule rule(2);
    CJulianTime t;
    TimeSetCalendar(t, 1582, 10, 15, 0);
    EXPECT_EQ(t.Jday, 2299170);  // ten days later than under the reform
    // By 2000 the two calendars are 13 days apart: 2451545 + 13 = 2451558.
    TimeSetCalendar(t, 2000, 1, 1, 43200);
    EXPECT_EQ(t.Jday, 2451558);
    CCalendarDate d;
    TimeToCalendar(t, d);
    EXPECT_EQ(d.year, 2000);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
}

// Every day of the span converts to a date that exists, follows the date of
// the day before, and converts back to the same day.
TEST(CalendarConversion, DaysFollowOneAnotherAcrossTheSpan)
{
    for (SInt32 pref : {1, 0}) {
        CalendarRule rule(pref);
        // A failed ASSERT returns from this lambda only, so the remaining walks still run.
        auto walk = [&](SInt32 first, SInt32 last, SInt32 step) {
            CCalendarDate prev{};
            bool havePrev = false;
            for (SInt64 j = first; j <= last; j += step) {
                CJulianTime t;
                // Second 0 of a Julian day is noon, which is why the date below must carry 43200
                // seconds.
                TimeSet(t, SInt32(j), 0);
                CCalendarDate d;
                TimeToCalendar(t, d);
                ASSERT_TRUE(d.month >= 1 && d.month <= 12 && d.day >= 1) << j;
                ASSERT_TRUE(IsValidDayOfMonth(d.year, d.month, d.day))
                    << j << " " << d.year << "-" << d.month << "-" << d.day;
                ASSERT_EQ(d.seconds, 43200);
                CJulianTime back;
                TimeFromCalendar(back, d);
                ASSERT_EQ(back.Jday, j) << d.year << "-" << d.month << "-" << d.day;
                ASSERT_EQ(back.Jtime, 0);
                // Neighbouring dates can be compared only when the walk takes every day, and the
                // first day has none before it.
                if (step == 1 && havePrev) {
                    bool nextDay = d.year == prev.year && d.month == prev.month && d.day == prev.day + 1;
                    bool nextMonth = d.day == 1 && ((d.year == prev.year && d.month == prev.month + 1) ||
                                                    (d.year == prev.year + 1 && d.month == 1 && prev.month == 12));
                    // The jump from October 4 to 15 is accepted under preference 1 only; under 0
                    // the dates have to run on without a gap.
                    bool reform = pref == 1 && prev.year == 1582 && prev.month == 10 && prev.day == 4 && d.day == 15;
                    ASSERT_TRUE(nextDay || nextMonth || reform)
                        << j << ": " << prev.year << "-" << prev.month << "-" << prev.day << " then " << d.year << "-"
                        << d.month << "-" << d.day;
                }
                prev = d;
                havePrev = true;
            }
        };
        // A stride of 997 days samples the whole span cheaply and tests the round trip alone. The
        // shorter walks take every day where the arithmetic is delicate, such as around day 0,
        // where day numbers change sign.
        walk(FIRST_JULIAN_DAY, LAST_JULIAN_DAY, 997);
        walk(-1470000, -1450000, 1);  // across the 4000-year shift and before
        walk(-800, 800, 1);
        walk(2298000, 2300000, 1);  // the reform
        walk(2451000, 2452000, 1);
    }
}

TEST(JulianTime, JulianDateAndSteps)
{
    CJulianTime t;
    // The day is rounded down, not toward zero: -0.25 is day -1 plus 0.75 of a day, or 64800
    // seconds.
    TimeSetJulianDate(t, -0.25);
    EXPECT_EQ(t.Jday, -1);
    EXPECT_EQ(t.Jtime, 64800);
    TimeSetJulianDate(t, 2451545.9999999);
    EXPECT_EQ(t.Jday, 2451546);  // 86400 seconds carry a day
    EXPECT_EQ(t.Jtime, 0);
    // NaN gives day 0, and a date too large for the day field is held at INT32_MAX.
    TimeSetJulianDate(t, std::nan(""));
    EXPECT_EQ(t.Jday, 0);
    TimeSetJulianDate(t, 1e300);
    EXPECT_EQ(t.Jday, INT32_MAX);
    TimeSet(t, 2451545, 12345);
    EXPECT_DOUBLE_EQ(TimeGetJulianDate(t), 2451545 + 12345 / 86400.0);
    // Negative seconds borrow from the day, so the record is 99 and 86399.
    TimeSet(t, 100, -1);
    EXPECT_EQ(t.Jday, 99);
    EXPECT_EQ(t.Jtime, 86399);
    // 86399 + 259202 = 345601 seconds, which is four days and 1 second; with the one day added, 99
    // becomes 104.
    TimeAdd(t, 1, 86400 * 3 + 2);
    EXPECT_EQ(t.Jday, 104);
    EXPECT_EQ(t.Jtime, 1);
    // The sum 1 + INT32_MIN is a little over 24855 days back, so 24856 days are borrowed to keep
    // the seconds from going negative.
    TimeAdd(t, 0, INT32_MIN);
    EXPECT_EQ(t.Jday, 104 - 24856);
    EXPECT_EQ(t.Jtime, SInt32(1 + SInt64(24856) * 86400 + INT32_MIN));
    CJulianTime other;
    other.zoneMinutes = 60;
    // Day and time are copied but the receiver keeps its own zone; InitTime, in contrast, resets
    // the zone too.
    TimeCopyFrom(other, t);
    EXPECT_EQ(other.Jday, t.Jday);
    EXPECT_EQ(other.zoneMinutes, 60);
    InitTime(other);
    EXPECT_EQ(other.Jday, 2451545);
    EXPECT_EQ(other.zoneMinutes, 0);
}

TEST(JulianTime, StepsOutsideTheSpanAreRefused)
{
    struct Case {
        SInt32 jday, jtime, days, seconds;
        bool ok;
    };
    // A step that ends inside the span is accepted. From a record already outside, a step is
    // accepted if it leads back or stays put, even when it does not reach the span, so a stray
    // record can be brought home. The extreme steps would overflow if the sum were formed in 32
    // bits.
    const Case cases[] = {
        {LAST_JULIAN_DAY, 0, 1, 0, false},
        {LAST_JULIAN_DAY, 0, 0, 86399, true},
        {LAST_JULIAN_DAY, 0, 0, 86400, false},
        {LAST_JULIAN_DAY + 100, 0, -1, 0, true},  // a step back toward the span
        {LAST_JULIAN_DAY + 100, 0, 1, 0, false},
        {FIRST_JULIAN_DAY, 0, 0, -1, false},
        {FIRST_JULIAN_DAY, 10, 0, -10, true},
        {FIRST_JULIAN_DAY - 50, 0, 1, 0, true},
        {FIRST_JULIAN_DAY - 50, 0, 0, 0, true},
        {2451545, 0, INT32_MAX, 0, false},
        {2451545, 0, INT32_MIN, INT32_MIN, false},
    };
    for (const Case &c : cases) {
        CJulianTime t;
        TimeSet(t, c.jday, c.jtime);
        EXPECT_EQ(TimeAddIsInRange(t, c.days, c.seconds), c.ok) << c.jday << " + " << c.days << "d " << c.seconds;
    }
}

TEST(JulianTime, LocalTimeShiftsByZoneAndDaylightSaving)
{
    CalendarRule rule(1);
    CJulianTime t;
    InitTimeWithZone(t, 2451545, 0, -480, 60);  // 2000 January 1, 12h UT
    EXPECT_TRUE(TimeHasDST(t));
    EXPECT_EQ(TimeSecondsSinceMidnight(t), 43200);
    // The zone of -480 and daylight saving of 60 add up to -420 minutes, so noon UT is 5h local.
    // Counted from noon, that is 17 hours into the previous Julian day, as the next checks show.
    EXPECT_EQ(TimeLocalSecondsOfDay(t), 43200 - 7 * 3600);
    SInt32 jd, js;
    TimeGetLocal(t, jd, js);
    EXPECT_EQ(jd, 2451544);
    EXPECT_EQ(js, 86400 - 7 * 3600);
    EXPECT_EQ(t.Jday, 2451545);  // the record itself is unchanged
    CCalendarDate local;
    TimeGetLocalCalendar(t, local);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.seconds, 5 * 3600);
    // The conversion back takes its offsets from the record it fills, so u has to start as a copy
    // with the zone and daylight saving of t.
    CJulianTime u = t;
    TimeFromLocalCalendar(u, local);
    EXPECT_EQ(u.Jday, t.Jday);
    EXPECT_EQ(u.Jtime, t.Jtime);
    // a local time just after midnight belongs to the previous UT evening east of Greenwich
    CJulianTime e;
    InitTimeWithZone(e, 0, 0, 600, 0);
    // The local date is stored as if it were UT, and TimeLocalToUT then takes the zone off in
    // place: 0:30 less 10 hours is 14:30 on the day before.
    TimeSetCalendar(e, 2000, 1, 1, 1800);
    TimeLocalToUT(e);
    CCalendarDate ut;
    TimeToCalendar(e, ut);
    EXPECT_EQ(ut.year, 1999);
    EXPECT_EQ(ut.month, 12);
    EXPECT_EQ(ut.day, 31);
    EXPECT_EQ(ut.seconds, 86400 - 36000 + 1800);
    // offsets beyond any real place still give a time of day
    InitTimeWithZone(e, 2451545, 0, INT16_MAX, INT16_MAX);
    // The sum of these two offsets does not fit in 32 bits. No exact time is expected, only one
    // within the day.
    e.zoneMinutes = INT32_MAX;
    e.dstMinutes = INT32_MAX;
    SInt32 s = TimeLocalSecondsOfDay(e);
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 86400);
}

TEST(JulianTime, ComputerClockAndYears)
{
    CalendarRule rule(1);
    CJulianTime t;
    TimeFromClockSeconds(t, 0);  // 1904 January 1, 0h local, zone 0
    EXPECT_EQ(t.Jday, 2416480);
    EXPECT_EQ(t.Jtime, 43200);
    // Clock seconds are local time and are turned into UT with the zone in the record, so the zone
    // must be set before the call.
    t.zoneMinutes = -480;
    // This is the largest unsigned 32-bit count: 49710 days and 23295 seconds, and 23295 seconds
    // are 6:28:15.
    TimeFromClockSeconds(t, 0xFFFFFFFFu);  // 2040 February 6, 6:28:15 local
    CCalendarDate d;
    TimeGetLocalCalendar(t, d);
    EXPECT_EQ(d.year, 2040);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 6);
    EXPECT_EQ(d.seconds, 6 * 3600 + 28 * 60 + 15);
    TimeFromClockSeconds(t, SInt64(0xFFFFFFFFu) + 1);  // one second later, past 32 bits
    TimeGetLocalCalendar(t, d);
    EXPECT_EQ(d.seconds, 6 * 3600 + 28 * 60 + 16);
    TimeFromClockSeconds(t, -1);  // 1903 December 31, 23:59:59 local
    TimeGetLocalCalendar(t, d);
    EXPECT_EQ(d.year, 1903);
    EXPECT_EQ(d.seconds, 86399);
    // the clock itself: local time now, within the supported span
    TimeFromClock(t);
    // The result depends on the machine's clock, so only wide bounds are checked; the clock has to
    // be set later than 2000 January 1.
    EXPECT_GT(t.Jday, 2451545);
    EXPECT_LT(t.Jday, LAST_JULIAN_DAY);
    CObserverSite site{};
    site.zone = 330;
    TimeSetZoneFromSite(t, site);
    EXPECT_EQ(t.zoneMinutes, 330);
    TimeSetCalendar(t, 2000, 6, 15, 1234);
    EXPECT_EQ(TimeGetYear(t), 2000);
    EXPECT_EQ(JulianDayOfYearStart(t), 2451544);
    // After TimeSetCalendar, Jtime was 43200 + 1234 = 44434. The value 43200 shows that finding
    // the start of the year moves t itself to January 1, 0h, so a caller that still needs the time
    // should pass a copy.
    EXPECT_EQ(t.Jtime, 43200);
    EXPECT_EQ(YearOfJulianDay(2451545), 2000);
    EXPECT_EQ(YearOfJulianDay(0), -4712);
    EXPECT_EQ(YearOfJulianDay(-1), -4713);
}

// IAU 1982 mean sidereal time against an independent evaluation (ERFA).
TEST(SiderealTime, AgreesWithTheReferenceTable)
{
    std::ifstream in(std::string(NELVORA_TEST_FIXTURES) + "/gmst.tsv");
    ASSERT_TRUE(in) << "gmst.tsv";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        // Blank lines, comments and the header, known by its first column name, hold no numbers
        // and would fail the parse below.
        if (line.empty() || line[0] == '#' || line.rfind("jd_ut1", 0) == 0) continue;
        std::istringstream f(line);
        double jd, deg;
        SInt32 jday, jtime, micro;
        ASSERT_TRUE(f >> jd >> jday >> jtime >> deg >> micro) << line;
        CJulianTime t;
        TimeSet(t, jday, jtime);
        // The sidereal times are stored in the record for the given longitude, in millionths of a
        // degree, so this call must come before TimeGetGMST and TimeGetLST.
        ComputeSiderealTime(t, -122416667);
        double centuries = (jday - 2451545.0) / 36525.0;
        // The constant sidereal rate over the day drifts from the full
        // expression by a few microdegrees at +-100 centuries.
        SInt32 tolerance = std::fabs(centuries) <= 60 ? 1 : 4;
        SInt32 diff = TimeGetGMST(t) - micro;
        // Angles on either side of 0 differ by almost a full turn, so the difference is brought
        // into half a turn either way before it is compared.
        if (diff > 180000000) diff -= 360000000;
        if (diff < -180000000) diff += 360000000;
        EXPECT_LE(std::abs(diff), tolerance) << "jday " << jday << " jtime " << jtime;
        // Local sidereal time is the Greenwich value plus the east longitude, taken back into one
        // turn: 100000000 - 122416667 is negative and becomes 337583333.
        SInt32 lst = TimeGetGMST(t) - 122416667;
        if (lst < 0) lst += 360000000;
        EXPECT_EQ(TimeGetLST(t), lst);
        ++rows;
    }
    // The row count makes the test fail on an empty or shortened table, which would otherwise pass
    // without comparing anything.
    EXPECT_EQ(rows, 11);
}
