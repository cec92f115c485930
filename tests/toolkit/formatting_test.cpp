// Angles, dates, times, units and numbers as the program shows them.
#include <gtest/gtest.h>

#include <climits>
#include <numbers>
#include <string>

#include "test_prefs.h"
#include "toolkit/angleformat.h"
#include "toolkit/dateformat.h"
#include "toolkit/numberformat.h"

namespace {

// The program's texts use 0xA1 for the degree sign; tests write it as '@'.
std::string Deg(std::string s)
{
    for (char &c : s)
        if (c == '@') c = kDegreeSign;
    return s;
}

// Runs one formatter on a local buffer and returns its text. Besides the text that the caller
// compares, it checks that the reported length matches, so each case tests both. The template
// accepts lambdas with and without captures.
template <typename F>
std::string Text(F format)
{
    char buffer[64];
    SInt16 n = format(buffer);
    EXPECT_EQ(size_t(n), std::string(buffer).size());
    return buffer;
}

// value is in thousandths of a degree for degrees and minutes, but in millionths for the seconds
// form. '@' in expected stands for the degree sign until Deg replaces it.
struct AngleCase {
    SInt32 value;
    SInt16 style;
    const char *expected;
};

TEST(AngleFormat, DegreesMinutesByStyle)
{
    // Style 1 shows a sign, 2 and 3 a compass letter, 4 and 5 the whole word; 9 and -1 behave like
    // 0. The sign is kept at zero degrees: -500 is half a degree below zero. 29999 is 29 degrees
    // 59.94 minutes, which rounds to 60 and carries to 30 degrees, and a full 360 is not folded to
    // 0.
    const AngleCase cases[] = {
        {-33867, 0, "33@ 52'"},     {-33867, 1, "-33@ 52'"},     {-33867, 2, "33@ 52' W"},
        {-33867, 3, "33@ 52' S"},   {-33867, 4, "33@ 52' West"}, {-33867, 5, "33@ 52' South"},
        {33867, 4, "33@ 52' East"}, {33867, 5, "33@ 52' North"}, {33867, 9, "33@ 52'"},
        {-500, 1, "- 0@ 30'"},      {5000, 0, " 5@ 00'"},        {0, 1, "+ 0@ 00'"},
        {29999, 0, "30@ 00'"},      {359999, 0, "360@ 00'"},     {-33867, -1, "33@ 52'"},
    };
    for (const AngleCase &c : cases)
        EXPECT_EQ(Text([&](char *b) { return FormatDegreesMinutes(b, c.value, c.style); }), Deg(c.expected))
            << c.value << " style " << c.style;
}

TEST(AngleFormat, DMSByStyleAndCarries)
{
    // Unlike the shorter form, styles 4 and 5 add no word here. 51477928 is 51.477928 degrees:
    // 28.6757 minutes, then 40.5 seconds, shown as 41. A value of -1 rounds to zero but keeps its
    // minus.
    const AngleCase cases[] = {
        {51477928, 0, "51@ 28' 41\""},
        {51477928, 1, "+51@ 28' 41\""},
        {-122419400, 2, "122@ 25' 10\" W"},
        {51477928, 3, "51@ 28' 41\" N"},
        {-122419400, 4, "122@ 25' 10\""},
        {51477928, 5, "51@ 28' 41\""},
        {29999999, 0, "30@ 00' 00\""},
        {359999990, 0, "360@ 00' 00\""},
        {-1, 1, "- 0@ 00' 00\""},
        {0, 1, "+ 0@ 00' 00\""},
        // The most negative angle has a magnitude beyond 32 bits.
        {INT_MIN, 1, "-2147@ 29' 01\""},
    };
    for (const AngleCase &c : cases)
        EXPECT_EQ(Text([&](char *b) { return FormatDMS(b, c.value, c.style); }), Deg(c.expected))
            << c.value << " style " << c.style;
}

TEST(AngleFormat, HoursForms)
{
    EXPECT_EQ(Text([](char *b) { return FormatHMS(b, 29999999, 0); }), " 2h 00m 00.0s");
    // Fifteen degrees make an hour, so this is a hair under 24 hours; it rounds up and is shown as
    // 0h.
    EXPECT_EQ(Text([](char *b) { return FormatHMS(b, 359999999, 0); }), " 0h 00m 00.0s");
    EXPECT_EQ(Text([](char *b) { return FormatHMS(b, 90000000, 0); }), " 6h 00m 00.0s");
    EXPECT_EQ(Text([](char *b) { return FormatHMS(b, -15000000, 2); }), " 1h 00m 00.0s W");
    EXPECT_EQ(Text([](char *b) { return FormatHMS(b, 15000000, 2); }), " 1h 00m 00.0s E");
    // The magnitude is 2147.483648 degrees, or 143h 09m 56.1s; the minutes and seconds survive and
    // the hours show as 0.
    EXPECT_EQ(Text([](char *b) { return FormatHMS(b, INT_MIN, 0); }), " 0h 09m 56.1s");
    // This form takes thousandths of a degree. 359990 is 23h 59.96m, which rounds up to 24h and,
    // unlike the form with seconds, stays 24.
    EXPECT_EQ(Text([](char *b) { return FormatHoursMinutes(b, 359990, 0); }), "24h 00.0m");
    EXPECT_EQ(Text([](char *b) { return FormatHoursMinutes(b, 90000, 0); }), " 6h 00.0m");
    EXPECT_EQ(Text([](char *b) { return FormatHoursMinutes(b, -97500, 2); }), " 6h 30.0m W");
    EXPECT_EQ(Text([](char *b) { return FormatHoursMinutes(b, 97500, 1); }), " 6h 30.0m");
}

TEST(AngleFormat, Radians)
{
    // The last argument is the number of decimals. 0.1 radian is 5.7296 degrees, or 22 minutes
    // 55.1 seconds of time.
    EXPECT_EQ(Text([](char *b) { return FormatRadiansHMS(b, 0.1, 1); }), " 0h 22m 55.1s");
    EXPECT_EQ(Text([](char *b) { return FormatRadiansDMS(b, 0.1, 1); }), Deg("+ 5@ 43' 46.5\""));
    EXPECT_EQ(Text([](char *b) { return FormatRadiansDMS(b, -0.4, 0); }), Deg("-22@ 55' 06\""));
    // Negative hours go round the clock, while the degrees above keep their minus sign.
    EXPECT_EQ(Text([](char *b) { return FormatRadiansHMS(b, -0.1, 0); }), "23h 37m 05s");
    // Seconds that round up to 60 carry into the minutes and hours.
    EXPECT_EQ(Text([](char *b) { return FormatRadiansHMS(b, 2 * std::numbers::pi - 1e-9, 2); }), " 0h 00m 0.00s");
    // Decimals beyond the template's digit are pinned, not garbled.
    EXPECT_EQ(Text([](char *b) { return FormatRadiansHMS(b, 0.1, 12); }), " 0h 22m 55.0987083s");
    // Negative decimals count as none, and 12 above is cut to seven.
    EXPECT_EQ(Text([](char *b) { return FormatRadiansHMS(b, 0.1, -3); }), " 0h 22m 55s");
}

TEST(AngleFormat, GridLabels)
{
    ScopedPreference prefs;
    prefs.Set(kPrefRAFormat, 1);
    prefs.Set(kPrefRAFormat + 4, 1);
    // Parts that are zero are left off at the end, so the label grows from hours to minutes to
    // seconds only as the value needs it.
    EXPECT_EQ(Text([](char *b) { return FormatRAGridLabel(b, 0, 90000000); }), " 6 h");
    EXPECT_EQ(Text([](char *b) { return FormatRAGridLabel(b, 0, 97500000); }), " 6 h 30 m");
    // 97.552083 degrees are 6.5034722 hours: 30.20833 minutes, and the fraction makes 12.5
    // seconds.
    EXPECT_EQ(Text([](char *b) { return FormatRAGridLabel(b, 0, 97552083); }), " 6 h 30 m 12.5 s");
    EXPECT_EQ(Text([](char *b) { return FormatRAGridLabel(b, 0, 97550000); }), " 6 h 30 m 12 s");
    // -15 degrees is the same direction as 345, hence 23 hours.
    EXPECT_EQ(Text([](char *b) { return FormatRAGridLabel(b, 0, -15000000); }), "23 h");
    EXPECT_EQ(Text([](char *b) { return FormatDecGridLabel(b, 0, 1, 30000000); }), Deg("+30@"));
    EXPECT_EQ(Text([](char *b) { return FormatDecGridLabel(b, 0, 1, 30004167); }), Deg("+30@ 00' 15\""));
    EXPECT_EQ(Text([](char *b) { return FormatDecGridLabel(b, 0, 1, -30500000); }), Deg("-30@ 30'"));
    prefs.Set(kPrefRAFormat, 4);
    // In the decimal format, 1 as the second argument gives four decimals and 0 gives two.
    EXPECT_EQ(Text([](char *b) { return FormatRAGridLabel(b, 1, 97500000); }), Deg("97.5000@"));
    EXPECT_EQ(Text([](char *b) { return FormatRAGridLabel(b, 0, 97500000); }), Deg("97.50@"));
    // This entry governs declination labels of kind 2, which turn decimal while kinds with no such
    // setting stay in degrees and minutes.
    prefs.Set(kPrefRAFormat + 8, 4);
    EXPECT_EQ(Text([](char *b) { return FormatDecGridLabel(b, 0, 2, -1250000); }), Deg("-1.25@"));
    // A coordinate kind beyond the record reads no preference at all.
    EXPECT_EQ(Text([](char *b) { return FormatDecGridLabel(b, 0, 999, 30000000); }), Deg("+30@"));
}

TEST(AngleFormat, AngularSizesAndPreferenceAngles)
{
    ScopedPreference prefs;
    // The sizes below lose their sign and stop at 360. The unit shrinks with the value: 1.0 is
    // already written as 60.0 minutes, and 0.01 as 36.0 seconds.
    prefs.Set(kPrefDegreesFormat, 0);
    const struct {
        double degrees;
        const char *expected;
    } sexagesimal[] = {
        {45.0, "45@"},  {-45.0, "45@"}, {400.0, "360@"}, {29.95, "29@ 57'"}, {1.5, " 1@ 30'"},
        {1.0, "60.0'"}, {0.5, "30.0'"}, {0.1, "6.00'"},  {0.01, "36.0\""},
    };
    for (const auto &c : sexagesimal)
        EXPECT_EQ(Text([&](char *b) { return FormatAngularSize(b, c.degrees); }), Deg(c.expected)) << c.degrees;
    EXPECT_EQ(Text([](char *b) { return FormatAngle(b, 51477928); }), Deg("51@ 28' 41\""));
    prefs.Set(kPrefDegreesFormat, 4);
    const struct {
        double degrees;
        const char *expected;
    } decimal[] = {{45.0, "45@"}, {12.34, "12.3@"}, {1.234, "1.23@"}, {0.5, "0.500@"}};
    // Precision rises as the size falls: one decimal at 12.34, two at 1.234 and three at 0.5.
    for (const auto &c : decimal)
        EXPECT_EQ(Text([&](char *b) { return FormatAngularSize(b, c.degrees); }), Deg(c.expected)) << c.degrees;
    // A plain angle in this format has three decimals and no degree sign, unlike the sizes above.
    EXPECT_EQ(Text([](char *b) { return FormatAngle(b, 51477928); }), "51.478");
}

TEST(UnitFormat, TemperatureAndVelocity)
{
    ScopedPreference prefs;
    const struct {
        SInt32 unit;
        const char *expected;
    } temps[] = {{0, "5800 @K"}, {1, "5500 @C"}, {2, "9900 @F"}, {7, "5800 @K"}};
    // Results are rounded to hundreds: 5778 K is 5504.85 C, shown as 5500, and 9940.7 F, shown as
    // 9900. The unknown unit 7 falls back to kelvins.
    for (const auto &c : temps) {
        prefs.Set(kPrefTemperature, c.unit);
        EXPECT_EQ(Text([](char *b) { return FormatTemperature(b, 5778); }), Deg(c.expected));
    }
    prefs.Set(kPrefVelocity, 0);
    EXPECT_EQ(Text([](char *b) { return FormatVelocity(b, 30); }), "30 km/sec");
    prefs.Set(kPrefVelocity, 1);
    EXPECT_EQ(Text([](char *b) { return FormatVelocity(b, 30); }), "19 miles/sec");
}

TEST(DateFormat, SixOrdersAndEras)
{
    ScopedPreference prefs;
    const struct {
        SInt32 order;
        const char *modern;
        const char *ancient;
    } cases[] = {
        {1, "Mar  5, 2004", "Mar 15, 44 B.C."}, {2, "3/5/2004", "3/15/44 B.C."},
        {3, "5/3/2004", "15/3/44 B.C."},        {4, "2004/3/5", "44/3/15 B.C."},
        {5, "2004/5/3", "44/15/3 B.C."},        {6, "2004, Mar 5", "44 B.C., Mar 15"},
        {0, "Mar  5, 2004", "Mar 15, 44 B.C."}, {99, "Mar  5, 2004", "Mar 15, 44 B.C."},
    };
    // Orders 0 and 99 are not defined and give the same text as order 1, which is also the one
    // that pads the day to two places.
    for (const auto &c : cases) {
        prefs.Set(kPrefDateOrder, c.order);
        EXPECT_EQ(Text([](char *b) { return FormatDate(b, 2004, 3, 5); }), c.modern) << c.order;
        // Years count through zero, so the B.C. year is 1 minus the value: -43 becomes 44.
        EXPECT_EQ(Text([](char *b) { return FormatDate(b, -43, 3, 15); }), c.ancient) << c.order;
    }
    prefs.Set(kPrefDateOrder, 1);
    EXPECT_EQ(Text([](char *b) { return FormatDate(b, 0, 1, 1); }), "Jan  1, 1 B.C.");
    EXPECT_EQ(Text([](char *b) { return FormatDate(b, -4712, 1, 1); }), "Jan  1, 4713 B.C.");
    // 1 minus the lowest 32-bit value is 2147483649, which no signed 32-bit number can hold, so
    // the sum needs a wider type.
    EXPECT_EQ(Text([](char *b) { return FormatDate(b, INT_MIN, 1, 1); }), "Jan  1, 2147483649 B.C.");
    // With this setting the year is shown as counted, zero and minus included, and no era is
    // added.
    prefs.Set(kPrefYearNumbering, 1);
    EXPECT_EQ(Text([](char *b) { return FormatDate(b, 0, 1, 1); }), "Jan  1, 0");
    EXPECT_EQ(Text([](char *b) { return FormatDate(b, -4712, 1, 1); }), "Jan  1, -4712");
    EXPECT_EQ(Text([](char *b) { return FormatMonthDay(b, 3, 5); }), "Mar 5");
}

TEST(DateFormat, MonthOutsideTheYearStillNamesAMonth)
{
    ScopedPreference prefs;
    prefs.Set(kPrefDateOrder, 1);
    for (SInt32 month : {0, -5, 13, 99, INT_MIN, INT_MAX}) {
        std::string s = Text([&](char *b) { return FormatDate(b, 2004, month, 1); });
        // Only the length is compared: it shows that some three-letter month was written, without
        // fixing which one.
        EXPECT_EQ(s.size(), std::string("Jan  1, 2004").size()) << month << ": " << s;
    }
    EXPECT_EQ(Text([](char *b) { return FormatMonthDay(b, 13, 2); }), "Jan 2");
}

TEST(TimeFormat, ClocksAndRounding)
{
    const struct {
        SInt32 seconds;
        SInt16 withSeconds;
        SInt16 clock;
        const char *expected;
    } cases[] = {
        {0, 0, 1, "12:00 AM"},
        {0, 0, 2, "00:00"},
        {43200, 0, 1, "12:00 PM"},
        {46800, 0, 1, "01:00 PM"},
        {46800, 0, 2, "13:00"},
        {86370, 0, 1, "12:00 AM"},
        {86370, 1, 1, "11:59:30 PM"},
        {86370, 1, 2, "23:59:30"},
        {45, 0, 2, "00:01"},
        {29, 0, 2, "00:00"},
        {3599, 2, 2, "01:00"},
        {-60, 0, 2, "23:59"},
        {86400 + 61, 1, 2, "00:01:01"},
        {INT_MIN, 1, 2, "20:45:52"},
    };
    // Without seconds the time rounds to the nearest minute: 45 becomes 00:01, 29 becomes 00:00,
    // and 86370 passes midnight to 12:00 AM. A withSeconds of 2 also leaves the seconds out. Times
    // outside the day are folded in, so -60 is 23:59; the lowest value leaves 74752 seconds, or
    // 20:45:52.
    for (const auto &c : cases)
        EXPECT_EQ(Text([&](char *b) { return FormatTimeOfDay(b, c.seconds, c.withSeconds, c.clock); }), c.expected)
            << c.seconds << " " << c.withSeconds << " " << c.clock;
}

TEST(TimeFormat, PreferenceClock)
{
    ScopedPreference prefs;
    prefs.Set(kPrefClock, 2);
    EXPECT_EQ(Text([](char *b) { return FormatTimePref(b, 46800, 1); }), "13:00:00");
    prefs.Set(kPrefClock, 1);
    EXPECT_EQ(Text([](char *b) { return FormatTimePref(b, 46800, 1); }), "01:00:00 PM");
    // 7 is no known clock, and the result is the 12-hour form.
    prefs.Set(kPrefClock, 7);
    EXPECT_EQ(Text([](char *b) { return FormatTimePref(b, 46800, 0); }), "01:00 PM");
    // The setting is still 7, which gave 01:00 PM just above, so this form plainly ignores the
    // preference.
    EXPECT_EQ(Text([](char *b) { return Format24hTime(b, 46800, 0); }), "13:00");
}

TEST(NumberFormat, DecimalsRule)
{
    const struct {
        double value;
        SInt16 decimals;
        const char *expected;
    } cases[] = {
        {1234.6, 0, "1235"},    {1234.6, -1, "1230"},     {1235.0, -1, "1240"},
        {12345.6, -2, "12300"}, {2.0, 3, "2.000"},        {2.0, 12, "2.000000000"},
        {-0.0001, 2, "-0.00"},  {5e9, -12, "5000000000"}, {1e20, -1, "100000000000000000000"},
    };
    // Negative decimals round to tens, hundreds and so on: 1234.6 at -1 is 1230, and 1235 goes up
    // to 1240. Decimals stop at nine. Rounding 5e9 to a step of 10^12 would give 0, so the step is
    // limited too, and 1e20 shows that the value may exceed a 64-bit integer.
    for (const auto &c : cases)
        EXPECT_EQ(Text([&](char *b) { return FormatRealDecimals(b, 64, nullptr, c.value, c.decimals, nullptr); }),
                  c.expected)
            << c.value << " " << c.decimals;
    // 1.25 is exact in binary, a true half, and ends on the even digit: 1.2.
    EXPECT_EQ(Text([](char *b) { return FormatRealDecimals(b, 64, "x = ", 1.25, 1, " AU"); }), "x = 1.2 AU");
    EXPECT_EQ(Text([](char *b) { return FormatRealSigDigits(b, 64, 1234.5, 3, " km"); }), "1.23E+03 km");
    // Significant digits are an upper limit: 0.5 is not filled out to 0.500.
    EXPECT_EQ(Text([](char *b) { return FormatRealSigDigits(b, 64, 0.5, 3, ""); }), "0.5");
    char tiny[6];
    // Six bytes hold five characters and the terminating zero. The result is the length stored,
    // not the six characters the full number would take.
    EXPECT_EQ(FormatRealDecimals(tiny, sizeof tiny, nullptr, 123456.0, 0, nullptr), 5);
    EXPECT_STREQ(tiny, "12345");
}

}  // namespace
