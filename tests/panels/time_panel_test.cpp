// The Time Panel's steps through the calendar, the custom step, and the Set
// Time dialog's validation at its bounds.
#include <gtest/gtest.h>

#include "engine/calendar.h"
#include "engine/julian_time.h"
#include "panels/set_time_dialog.h"
#include "panels/time_panel.h"

namespace {

// The Set Time items named by the validation.
enum : SInt16 { kYear = 8, kMonth = 9, kDay = 10, kHour = 11, kMinute = 12, kSecond = 13, kJD = 8, kCorrection = 9 };

// The name has to match the table text in full, blanks included: the row at index 51 is "1 year "
// with a blank at its end, so "1 year" does not match it. Callers here use the result as an index
// straight away, so pass only names the table holds.
int RowNamed(const char *name)
{
    const auto &t = TimeStepTable();
    for (int i = 0; i < TIME_STEP_ROWS; ++i)
        if (std::string(t[size_t(i)].name) == name) return i;
    return -1;
}

// Works on a day count, not on calendar fields: the start date becomes a Julian time at midnight,
// the row's fixed length is added, and only the result is turned back into a date. A "month" is
// therefore a number of days, which is why 31 January can land in March.
CCalendarDate StepFrom(SInt32 y, SInt32 m, SInt32 d, const char *row, int direction, int times = 1)
{
    CJulianTime t;
    InitTime(t);
    TimeSetCalendar(t, y, m, d, 0);
    const CTimeStep &s = TimeStepTable()[size_t(RowNamed(row))];
    // Days and seconds take the same sign, so a step back undoes a step forward: 1 April 2023 plus
    // 274 days is 31 December, and minus 274 is 1 April again.
    for (int i = 0; i < times; ++i) TimeAdd(t, s.days * direction, s.seconds * direction);
    CCalendarDate out;
    TimeToCalendar(t, out);
    return out;
}

// The month rows hold whole-day roundings of the mean month of about 30.44 days: 8 make 243.5,
// kept as 244, and 9 make 273.9, kept as 274.
TEST(TimeSteps, MonthRowsGrowByAboutAMonthEach)
{
    const auto &t = TimeStepTable();
    EXPECT_EQ(t[size_t(RowNamed("8 months"))].days, 244);
    EXPECT_EQ(t[size_t(RowNamed("9 months"))].days, 274);
    // From here the rows are checked by index, which pins the order of the table: a row inserted
    // above these would shift them and fail the test.
    EXPECT_STREQ(t[51].name, "1 year ");
    EXPECT_EQ(t[31].days, 1);
    // 86164 seconds is the sidereal day, 23 h 56 min 4 s, just before the row of one solar day.
    EXPECT_EQ(t[30].seconds, 86164);
}

// Years are astronomical, so 0 is 1 B.C. and -99 is 100 B.C. Across the reform the steps count
// real days: seven days from 1 October 1582 pass 2, 3, 4, 15, 16, 17 and end on the 18th.
TEST(TimeSteps, CalendarArithmeticAtMonthEndsLeapYearsBCAndTheReform)
{
    struct Case {
        SInt32 y, m, d;
        const char *row;
        int direction, times;
        SInt32 ey, em, ed;
    } cases[] = {
        {2000, 1, 31, "1 month", 1, 1, 2000, 3, 1},  // February 2000 has 29 days
        {2001, 1, 31, "1 month", 1, 1, 2001, 3, 2},  // February 2001 has 28
        {2000, 2, 28, "1 day", 1, 1, 2000, 2, 29},
        {1900, 2, 28, "1 day", 1, 1, 1900, 3, 1},  // no leap day in 1900
        {2000, 3, 1, "1 day", -1, 1, 2000, 2, 29},
        {2023, 4, 1, "9 months", 1, 1, 2023, 12, 31},
        {2023, 12, 31, "9 months", -1, 1, 2023, 4, 1},
        {2000, 12, 31, "1 day", 1, 1, 2001, 1, 1},
        {-99, 12, 31, "1 day", 1, 1, -98, 1, 1},  // 100 B.C. into 99 B.C.
        {0, 3, 1, "1 day", -1, 1, 0, 2, 29},      // 1 B.C. is a leap year
        {1, 1, 1, "1 day", -1, 1, 0, 12, 31},
        {1582, 10, 4, "1 day", 1, 1, 1582, 10, 15},  // the Gregorian reform
        {1582, 10, 15, "1 day", -1, 1, 1582, 10, 4},
        {1582, 10, 1, "7 days", 1, 1, 1582, 10, 18},
        {1999, 12, 31, "4 years", 1, 1, 2003, 12, 30},  // 1460.97 days: 23:15 the day before
    };
    for (const Case &c : cases) {
        const CCalendarDate got = StepFrom(c.y, c.m, c.d, c.row, c.direction, c.times);
        EXPECT_EQ(got.year, c.ey) << c.y << "-" << c.m << "-" << c.d << " " << c.row;
        EXPECT_EQ(got.month, c.em) << c.y << "-" << c.m << "-" << c.d << " " << c.row;
        EXPECT_EQ(got.day, c.ed) << c.y << "-" << c.m << "-" << c.d << " " << c.row;
    }
}

TEST(TimeSteps, CustomStepsInEveryUnit)
{
    struct Case {
        SInt32 unit;
        double value;
        SInt32 days, seconds;
    } cases[] = {
        {1, 1.5, 547, 75600}, {3, 30, 1, 21600}, {4, 90.5, 0, 5430}, {2, 27.212221, 27, 18336},
        {5, 59, 0, 59},       {7, 12, 1, 0},     {2, 150, 150, 0},
    };
    for (const Case &c : cases) {
        // Starting at -1 shows that an expected zero was really written.
        SInt32 d = -1, s = -1;
        StepUnitToDelta(c.unit, c.value, d, s);
        EXPECT_EQ(d, c.days) << c.unit << " " << c.value;
        EXPECT_EQ(s, c.seconds) << c.unit << " " << c.value;
    }
}

// The result is a message number, 0 when the value is accepted. The upper bounds are inclusive,
// and differ by unit: 100 passes for unit 1 and 1000 for unit 2.
TEST(TimeSteps, CustomStepValuesAreCheckedByUnit)
{
    double v = 0;
    EXPECT_EQ(CheckTimeStepValue(1, "100", v), 0);
    EXPECT_EQ(CheckTimeStepValue(1, "100.01", v), 21);
    EXPECT_EQ(CheckTimeStepValue(2, "-5", v), 0);
    EXPECT_DOUBLE_EQ(v, 5);  // stored positive
    EXPECT_EQ(CheckTimeStepValue(2, "1000", v), 0);
    EXPECT_EQ(CheckTimeStepValue(4, "1000.5", v), 22);
    EXPECT_EQ(CheckTimeStepValue(7, "90", v), 0);
    EXPECT_EQ(CheckTimeStepValue(7, "91", v), 22);
    EXPECT_EQ(CheckTimeStepValue(3, "three", v), 5);
}

// One row of input and outcome: text is the message number, 0 for accepted, and item the dialog
// item at fault, 0 when there is none.
struct SetTimeCase {
    const char *year, *month, *day, *hour, *minute, *second;
    SInt32 era;
    bool twelve;
    SInt32 pm;
    SInt16 text, item;
};

// The span is limited by instant and not only by year, so one second before noon on the first day
// is already refused, with the year as the item at fault. A month may be a number or a full name
// in either case, but not an abbreviation.
TEST(SetTimeValidation, CalendarPagesAtEachBound)
{
    const SetTimeCase cases[] = {
        {"x", "1", "1", "0", "0", "0", 1, false, 0, 1, kYear},
        {"-8000", "1", "1", "12", "0", "0", 0, false, 0, 0, 0},  // the first day of the span, from its noon
        {"-8000", "1", "1", "11", "59", "59", 0, false, 0, 11, kYear},
        {"-8001", "12", "31", "0", "0", "0", 0, false, 0, 11, kYear},  // a day before the span
        {"-8002", "1", "1", "0", "0", "0", 0, false, 0, 11, kYear},
        {"12001", "1", "1", "12", "0", "0", 1, false, 0, 0, 0},  // the last day of the span
        {"12001", "1", "2", "12", "0", "0", 1, false, 0, 11, kYear},
        {"12002", "1", "1", "0", "0", "0", 1, false, 0, 11, kYear},
        {"2000", "March", "1", "0", "0", "0", 1, false, 0, 0, 0},
        {"2000", "march", "1", "0", "0", "0", 1, false, 0, 0, 0},
        {"2000", "Mar", "1", "0", "0", "0", 1, false, 0, 12, kMonth},
        {"2000", "13", "1", "0", "0", "0", 1, false, 0, 12, kMonth},
        {"2000", "0", "1", "0", "0", "0", 1, false, 0, 12, kMonth},
        {"2000", "2", "29", "0", "0", "0", 1, false, 0, 0, 0},
        {"2001", "2", "29", "0", "0", "0", 1, false, 0, 10, kDay},
        {"1582", "10", "10", "0", "0", "0", 1, false, 0, 10, kDay},  // left out by the reform
        {"2001", "1", "32", "0", "0", "0", 1, false, 0, 13, kDay},
        {"2001", "1", "1.5", "0", "0", "0", 1, false, 0, 1, kDay},
        {"2001", "1", "1", "24", "0", "0", 1, false, 0, 16, kHour},
        {"2001", "1", "1", "23", "59", "59", 1, false, 0, 0, 0},
        {"2001", "1", "1", "13", "0", "0", 1, true, 0, 16, kHour},
        {"2001", "1", "1", "12", "60", "0", 1, false, 0, 17, kMinute},
        {"2001", "1", "1", "12", "0", "60", 1, false, 0, 18, kSecond},
        {"2001", "1", "1", "12", "0", "-1", 1, false, 0, 18, kSecond},
    };
    for (const SetTimeCase &c : cases) {
        CSetTimeFields f;
        f.year = c.year, f.month = c.month, f.day = c.day, f.hour = c.hour, f.minute = c.minute, f.second = c.second;
        f.era = c.era;
        f.twelveHour = c.twelve;
        f.pmOffset = c.pm;
        CJulianTime t;
        InitTime(t);
        const CJulianTime before = t;
        // An accepted page must set the item to 0 itself; -1 would show that it was left alone.
        SInt16 item = -1;
        EXPECT_EQ(ReadCalendarPage(2, f, t, item), c.text) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
        EXPECT_EQ(item, c.item) << c.year << "-" << c.month << "-" << c.day;
        if (c.text) EXPECT_EQ(t.Jday, before.Jday);  // unchanged on a refusal
    }
}

TEST(SetTimeValidation, ErasTwelveHourClockAndLocalTime)
{
    CSetTimeFields f;
    f.year = "2000", f.month = "1", f.day = "1", f.hour = "12", f.minute = "0", f.second = "0";
    CJulianTime t;
    InitTime(t);
    SInt16 item;
    ASSERT_EQ(ReadCalendarPage(2, f, t, item), 0);
    EXPECT_DOUBLE_EQ(TimeGetJulianDate(t), 2451545.0);  // J2000.0

    // 100 B.C. is the astronomical year -99.
    f.year = "100", f.era = -1;
    // Era -1 turns the typed year into 1 - year: 1 - 100 = -99.
    ASSERT_EQ(ReadCalendarPage(2, f, t, item), 0);
    EXPECT_EQ(TimeGetYear(t), -99);

    // 12:30 AM is 00:30, 12:30 PM is 12:30.
    f.year = "2000", f.era = 1, f.minute = "30", f.twelveHour = true;
    f.pmOffset = 0;
    ASSERT_EQ(ReadCalendarPage(2, f, t, item), 0);
    // On the twelve-hour clock 12 counts as hour 0 and pmOffset adds minutes: 0:30 + 0 is 1800
    // seconds, 0:30 + 720 minutes is 12:30.
    EXPECT_EQ(TimeSecondsSinceMidnight(t), 1800);
    f.pmOffset = 720;
    ASSERT_EQ(ReadCalendarPage(2, f, t, item), 0);
    EXPECT_EQ(TimeSecondsSinceMidnight(t), 12 * 3600 + 1800);

    // The local page takes the zone and the daylight saving off.
    CJulianTime local;
    // The zone, -480 minutes, comes from the time passed in, while the daylight saving comes from
    // the fields and is stored in the time. UT is 4:00 + 8 h - 1 h.
    InitTimeWithZone(local, 2451545, 0, -480, 0);
    f.twelveHour = false, f.hour = "4", f.minute = "0", f.dstMinutes = 60;
    ASSERT_EQ(ReadCalendarPage(1, f, local, item), 0);
    EXPECT_EQ(local.dstMinutes, 60);
    EXPECT_EQ(TimeSecondsSinceMidnight(local), 11 * 3600);  // 4:00 at UT-8 with DST is 11:00 UT
}

TEST(SetTimeValidation, JulianDayPage)
{
    CJulianTime t;
    InitTime(t);
    // A value other than 0, so that the check below proves the correction was reset when the flag
    // is true.
    SInt32 corr = 7;
    SInt16 item;
    ASSERT_EQ(ReadJulianDayPage("2451545.25", "", true, t, corr, item), 0);
    EXPECT_EQ(t.Jday, 2451545);
    // Julian days begin at noon, so the fraction 0.25 is 21600 seconds after noon, or 18:00.
    EXPECT_EQ(t.Jtime, 21600);
    EXPECT_EQ(corr, 0);
    // These bounds are the same instants as on the calendar page: noon on 1 January -8000 is
    // -1200942 and noon on 1 January 12001 is 6104336.
    EXPECT_EQ(ReadJulianDayPage("-1200942", "", true, t, corr, item), 0);
    EXPECT_EQ(ReadJulianDayPage("-1200943", "", true, t, corr, item), 19);
    EXPECT_EQ(item, kJD);
    EXPECT_EQ(ReadJulianDayPage("6104336", "", true, t, corr, item), 0);
    EXPECT_EQ(ReadJulianDayPage("6104337", "", true, t, corr, item), 19);
    EXPECT_EQ(ReadJulianDayPage("day", "", true, t, corr, item), 1);
    ASSERT_EQ(ReadJulianDayPage("2451545", "1.5", false, t, corr, item), 0);
    // The correction is typed in minutes and returned in seconds: 1.5 gives 90. Its limit of 28800
    // minutes is inclusive.
    EXPECT_EQ(corr, 90);
    EXPECT_EQ(ReadJulianDayPage("2451545", "28800", false, t, corr, item), 0);
    EXPECT_EQ(ReadJulianDayPage("2451545", "28801", false, t, corr, item), 20);
    EXPECT_EQ(item, kCorrection);
    EXPECT_EQ(ReadJulianDayPage("2451545", "soon", false, t, corr, item), 1);
}

}  // namespace
