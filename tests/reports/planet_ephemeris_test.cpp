// The Planet Ephemeris table against the chart's own solar system at the same
// instants, its time range rules, Cancel, and the bytes of the exported file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../catalog/sky_front_chart.h"
#include "engine/body_tables.h"
#include "reports/planet_ephemeris.h"
#include "shell/preferences.h"
#include "toolkit/angleformat.h"

namespace {

// Jupiter alone, equatorial coordinates and distance, daily at 0h UT in January 2027.
CEphemerisSettings JupiterJanuary2027()
{
    CEphemerisSettings s;
    s.firstYear = s.lastYear = 2027;
    s.firstMonth = s.lastMonth = 1;
    s.stepMinutes = 1440;
    s.hour = 0;
    s.timeBasis = 2;
    s.columns = kEphemerisEquatorial | kEphemerisDistance;
    for (bool &b : gEphemerisBodies) b = false;
    gEphemerisBodies[5] = true;
    return s;
}

int Count(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Jupiter's line as the chart's own solar system gives it at the day.
std::string ExpectedJupiterLine(CSkyChart &c, SInt32 jday)
{
    CJulianTime t = *c.time;
    TimeSet(t, jday, 43200);  // 0h UT of the calendar day that starts at jday - 0.5
    ChartSetTimeRecord(c, t);
    ChartSetSiteAndRecompute(c, BODY_SUN, 0);
    SolarSystemSetTime(*c.solarSystem, ALL_BODIES, 0);
    int32_t ra = 0, dec = 0;
    GetBodyRaDecMicro(*c.solarSystem, 5, ra, dec);
    char a[64], b[64], line[256];
    FormatHMS(a, ra, kAnglePlain);
    FormatDMS(b, dec, kAngleSigned);
    std::snprintf(line, sizeof line, "%-12s \tRA: %12s  Dec: %12s  Dist: %9.5f au \r", GetSolarSystemBodyName(5), a, b,
                  BodyDistance(*c.solarSystem, 5));
    return line;
}

}  // namespace

TEST(PlanetEphemeris, RowsMatchTheChartsSolarSystemAndTheRangeEndsBeforeDayThirtyOne)
{
    cattest::SkyFrontChart sky;
    const CJulianTime before = *sky.chart.time;
    std::string text;
    ASSERT_TRUE(BuildPlanetEphemerisText(sky.chart, JupiterJanuary2027(), text));
    EXPECT_EQ(sky.chart.time->Jday, before.Jday);
    EXPECT_EQ(sky.chart.time->Jtime, before.Jtime);
    EXPECT_EQ(text.rfind("Planet Ephemeris for 2027 - 2027, at 0 hours Universal Time \r", 0), 0u);
    // January 1 .. 30: the end, day 1 + 30 days, is not written.
    EXPECT_EQ(Count(text, " UT \r"), 30);
    EXPECT_EQ(Count(text, "\tRA: "), 30);
    // 2027 January 1 0h UT is JD 2461406.5.
    for (SInt32 day : {0, 9, 29})
        EXPECT_NE(text.find(ExpectedJupiterLine(sky.chart, 2461406 + day)), std::string::npos) << day;
}

// Each row computes only the chosen bodies, the Moon included: its rows
// follow it across the sky (about 13 degrees a day) to where a whole
// recompute of the chart at the same instant puts it.
TEST(PlanetEphemeris, TheMoonsRowsFollowItFromDayToDay)
{
    cattest::SkyFrontChart sky;
    CEphemerisSettings s = JupiterJanuary2027();
    s.columns = kEphemerisEquatorial;
    gEphemerisBodies[5] = false;
    gEphemerisBodies[BODY_MOON] = true;
    std::string text;
    ASSERT_TRUE(BuildPlanetEphemerisText(sky.chart, s, text));
    gEphemerisBodies[BODY_MOON] = false;
    std::vector<double> ras;
    for (size_t at = text.find("RA: "); at != std::string::npos; at = text.find("RA: ", at + 1)) {
        int h = 0, m = 0;
        double sec = 0;
        ASSERT_EQ(std::sscanf(text.c_str() + at + 4, " %dh %dm %lfs", &h, &m, &sec), 3) << text.substr(at, 40);
        ras.push_back(h * 15.0 + m * 0.25 + sec / 240.0);
    }
    ASSERT_EQ(ras.size(), 30u);
    for (size_t i = 1; i < ras.size(); ++i) {
        const double step = std::fmod(ras[i] - ras[i - 1] + 360.0, 360.0);
        EXPECT_GT(step, 8.0) << i;
        EXPECT_LT(step, 20.0) << i;
    }
    // Day 9 against the whole sky recomputed at that instant.
    CJulianTime t = *sky.chart.time;
    TimeSet(t, 2461406 + 9, 43200);
    ChartSetTimeRecord(sky.chart, t);
    ChartRecomputeSky(sky.chart);
    ChartRecomputeSky(sky.chart);
    int32_t ra = 0, dec = 0;
    GetBodyRaDecMicro(*sky.chart.solarSystem, BODY_MOON, ra, dec);
    EXPECT_NEAR(ras[9], ra * 1e-6, 0.01);
}

TEST(PlanetEphemeris, RangeSwapsStepRulesAndRowCount)
{
    CEphemerisSettings s = JupiterJanuary2027();
    EXPECT_EQ(CountEphemerisRows(s), 30);
    s.firstYear = 2028;  // later start: the two dates swap (2027 January to 2028 January)
    EXPECT_EQ(CountEphemerisRows(s), 365 + 30);
    s.stepMinutes = 9;  // under ten minutes: nothing
    EXPECT_EQ(CountEphemerisRows(s), 0);
    s = JupiterJanuary2027();
    s.stepMinutes = 2160;  // 1.5 days: no hour in the title
    cattest::SkyFrontChart sky;
    std::string text;
    ASSERT_TRUE(BuildPlanetEphemerisText(sky.chart, s, text));
    EXPECT_EQ(text.rfind("Planet Ephemeris for 2027 - 2027 Universal Time \r", 0), 0u);
    EXPECT_EQ(Count(text, " UT \r"), 20);
}

TEST(PlanetEphemeris, CancelStopsAndRestoresTheChartTime)
{
    cattest::SkyFrontChart sky;
    const CJulianTime before = *sky.chart.time;
    std::string text;
    EXPECT_FALSE(BuildPlanetEphemerisText(sky.chart, JupiterJanuary2027(), text,
                                          [](SInt32 row, SInt32 rows) { return rows == 30 && row == 5; }));
    EXPECT_EQ(Count(text, " UT \r"), 5);
    EXPECT_EQ(sky.chart.time->Jday, before.Jday);
    EXPECT_EQ(sky.chart.time->Jtime, before.Jtime);
}

TEST(PlanetEphemeris, ExportWritesUtf8WithLineFeedsAndReportsFileErrors)
{
    cattest::SkyFrontChart sky;
    CEphemerisSettings s = JupiterJanuary2027();
    s.columns |= kEphemerisSize;  // Jupiter's size in arcseconds; the declination carries the degree sign
    StoreEphemerisSettings(s);
    const std::string path = testing::TempDir() + "ephemeris.txt";
    std::ofstream(path) << "an older table";  // replaced whole
    FSSpec spec;
    ASSERT_EQ(FSSpecFromHostPath(path, &spec), noErr);
    ASSERT_EQ(WritePlanetEphemerisText(&spec), noErr);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string file = bytes.str();
    std::string text;
    ASSERT_TRUE(BuildPlanetEphemerisText(sky.chart, s, text));
    EXPECT_EQ(file, EphemerisTextToFileBytes(text));
    EXPECT_EQ(file.rfind("Planet Ephemeris for 2027 - 2027, at 0 hours Universal Time \n \n", 0), 0u);
    EXPECT_EQ(file.find('\r'), std::string::npos);
    EXPECT_EQ(file.find('\xA1'), std::string::npos);
    EXPECT_EQ(Count(file, "\xC2\xB0"), 30);   // one degree sign per declination
    EXPECT_EQ(Count(file, "\" Dist: "), 30);  // the size in arcseconds
    // A folder that does not exist: the error comes back, nothing is written.
    FSSpec missing;
    if (FSSpecFromHostPath(testing::TempDir() + "no-such-folder/ephemeris.txt", &missing) == noErr) {
        EXPECT_NE(WritePlanetEphemerisText(&missing), noErr);
    }
    std::remove(path.c_str());
}

TEST(PlanetEphemeris, AsteroidsThenCometsOfTheOrbitTableFollowTheBodies)
{
    cattest::SkyFrontChart sky;
    SetDefaultOrbitTable();
    ChartRecomputeSky(sky.chart);
    CEphemerisSettings s = JupiterJanuary2027();
    s.lastMonth = 1;
    s.stepMinutes = 30 * 1440;  // one row
    s.columns |= kEphemerisSize | kEphemerisMagnitude;
    gEphemerisBodies[kEphemerisComets] = gEphemerisBodies[kEphemerisAsteroids] = true;
    std::string text;
    ASSERT_TRUE(BuildPlanetEphemerisText(sky.chart, s, text));
    gEphemerisBodies[kEphemerisComets] = gEphemerisBodies[kEphemerisAsteroids] = false;
    const int asteroids = CountOrbitsOfType(ORBIT_ASTEROID), comets = CountOrbitsOfType(ORBIT_COMET);
    ASSERT_GT(asteroids, 0);
    ASSERT_GT(comets, 0);
    // Jupiter's line, then a blank line and the asteroids, then a blank line and the comets.
    const size_t ceres = text.find("\r \rCeres        \tRA: "), halley = text.find("Halley       \tRA: ");
    const size_t firstComet = text.find(" \rLINEAR       \tRA: ");
    ASSERT_NE(ceres, std::string::npos) << text;
    ASSERT_NE(firstComet, std::string::npos) << text;
    EXPECT_LT(text.find("Jupiter"), ceres);
    EXPECT_LT(ceres, firstComet);
    EXPECT_LT(firstComet, halley);
    EXPECT_EQ(Count(text, "\tRA: "), 1 + asteroids + comets);
    // Size and magnitude belong to the Sun, planets and Moon alone.
    EXPECT_EQ(Count(text, "Size: "), 1);
    EXPECT_EQ(Count(text, "Mag:"), 1);
    EXPECT_EQ(Count(text, "Dist: "), 1 + asteroids + comets);
    ClearOrbitTable();
}

TEST(PlanetEphemerisPrint, BodiesStandSideBySideUntilTheNextWouldPassTheRightEdge)
{
    const SInt32 all = 0xFFFF, slim = kEphemerisEquatorial | kEphemerisDistance;
    const CEphemerisBody mars{4, -1}, comet{-1, 0};
    // 5 + RA 75, Dec 65, Azm 75, Alt 65, Lon 65, Lat 65, Rise 50, Set 50,
    // Size 50, Elong 65, Mag 40, Dist 55; orbit objects have no size or magnitude.
    EXPECT_EQ(EphemerisBlockWidth(mars, all, 1), 725);
    EXPECT_EQ(EphemerisBlockWidth(comet, all, 1), 635);
    EXPECT_EQ(EphemerisBlockWidth(mars, slim, 3), 3 * 200);
    const std::vector<CEphemerisBody> four = {{1, -1}, {2, -1}, mars, {5, -1}};
    struct Case {
        CEphemerisAcross first;
        SInt32 columns;
        SInt16 x, right, s;
        CEphemerisAcross next;
    };
    const Case cases[] = {
        {{0, 0}, slim, 100, 500, 1, {2, 0}},   // two blocks of 200 fit in 400, the third would pass
        {{0, 0}, slim, 100, 499, 1, {1, 0}},   // one pixel short: the second does not fit
        {{2, 0}, slim, 100, 500, 1, {-1, 0}},  // the last two fit: none left over
        {{0, 0}, slim, 300, 2699, 3, {3, 0}},  // at scale 3 the blocks are three times as wide
        // A block wider than the page: its columns up to Lon stand (105 + 75 +
        // 65 + 75 + 65 + 65 = 450), Lat starts the next page, where the rest
        // (5 + 65 + 50 + 50 + 50 + 65 + 40 + 55 = 380) fits and Mars does not.
        {{1, 0}, all, 100, 500, 1, {1, 5}},
        {{1, 5}, all, 100, 500, 1, {2, 0}},
        {{0, 0}, all, 100, 120, 1, {0, 1}},  // one column always stands
        {{0, 0}, all, 0, 32767, 1, {-1, 0}},
        {{-1, 0}, all, 0, 500, 1, {-1, 0}},
    };
    for (const Case &c : cases) {
        const CEphemerisAcross next = EphemerisNextAcross(four, c.first, c.columns, c.x, c.right, c.s);
        EXPECT_EQ(next.body, c.next.body) << c.first.body << "/" << c.first.column << " " << c.x << ".." << c.right;
        EXPECT_EQ(next.column, c.next.column) << c.first.body << "/" << c.first.column << " " << c.x << ".." << c.right;
    }
    // The rest of a split block is measured from its column.
    EXPECT_EQ(EphemerisBlockWidth(mars, all, 1, 5), 380);
}

TEST(PlanetEphemerisPrint, BlockRowsStopAtSixtyFourLinesThePageBottomAndTheEnd)
{
    CJulianTime zone;
    InitTime(zone);
    CEphemerisSettings s = JupiterJanuary2027();
    s.firstYear = 2026;
    s.firstMonth = 12;
    s.lastYear = 2027;
    s.lastMonth = 12;
    CEphemerisRange daily;
    ASSERT_TRUE(EphemerisRange(s, zone, daily));
    const auto times = [](const std::vector<CEphemerisPrintLine> &lines) {
        return std::count_if(lines.begin(), lines.end(), [](const CEphemerisPrintLine &l) { return !l.yearOnly; });
    };
    // A tall page: 64 lines at most, one of them the year 2027 on its own
    // (December 2026 has 31 days).
    std::vector<CEphemerisPrintLine> lines = EphemerisBlockLines(daily, daily.first, 0, 30000, 1, 100000);
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(times(lines), 63);
    EXPECT_TRUE(lines[31].yearOnly);
    EXPECT_EQ(lines[31].year, 2027);
    EXPECT_EQ(lines[30].year, 2026);
    EXPECT_FALSE(lines[0].yearOnly);  // the title carries the first year
    // The page bottom: lines from y + 60s, 20s apart, none below it.
    EXPECT_EQ(EphemerisBlockLines(daily, daily.first, 100, 100 + 60 + 9 * 20, 1, 100000).size(), 10u);
    EXPECT_EQ(EphemerisBlockLines(daily, daily.first, 100, 100 + 60 + 9 * 20 - 1, 1, 100000).size(), 9u);
    EXPECT_EQ(EphemerisBlockLines(daily, daily.first, 100, 100 + 3 * (60 + 9 * 20), 3, 100000).size(), 10u);
    // Room for the year line but not the row under it: neither is printed.
    lines = EphemerisBlockLines(daily, daily.first, 0, 60 + 31 * 20, 1, 100000);
    EXPECT_EQ(lines.size(), 31u);
    EXPECT_EQ(times(lines), 31);
    // A page too short for any row still prints one; the rows left and the
    // range's end stop a block too.
    EXPECT_EQ(EphemerisBlockLines(daily, daily.first, 0, 10, 1, 100000).size(), 1u);
    EXPECT_EQ(EphemerisBlockLines(daily, daily.first, 0, 30000, 1, 5).size(), 5u);
    CJulianTime late = daily.end;
    TimeAdd(late, -3, 0);
    EXPECT_EQ(EphemerisBlockLines(daily, late, 0, 30000, 1, 100000).size(), 3u);
    // Steps of 15 days or more show the full date: no year lines.
    s.stepMinutes = 15 * 1440;
    CEphemerisRange fortnights;
    ASSERT_TRUE(EphemerisRange(s, zone, fortnights));
    lines = EphemerisBlockLines(fortnights, fortnights.first, 0, 30000, 1, 100000);
    EXPECT_EQ(lines.size(), size_t(CountEphemerisRows(s)));
    EXPECT_EQ(times(lines), SInt32(lines.size()));
}

TEST(PlanetEphemerisPrint, CellsShowSizeAndDistanceInTheirUnits)
{
    CEphemerisValues v;
    v.columns = 0xFFFF;
    char cell[64];
    const struct {
        double degrees;
        const char *text;
    } sizes[] = {
        {2.5, "2.500 \xA1"}, {2.0, "120.000 '"},  {0.5, "30.000 '"},   {0.05, "180.00 \""},
        {0.02, "72.00 \""},  {0.01, "36.000 \""}, {0.001, "3.600 \""},
    };
    for (const auto &c : sizes) {
        v.sizeDegrees = c.degrees;
        ASSERT_TRUE(EphemerisCellText(v, 8, cell));
        EXPECT_STREQ(cell, c.text) << c.degrees;
    }
    v.distanceAu = 0.00257;
    ASSERT_TRUE(EphemerisCellText(v, 11, cell));
    EXPECT_STREQ(cell, "0.0026 au");
    v.moon = true;
    SetPreferenceWord(kPrefMoonDistanceUnits, 1);
    EphemerisCellText(v, 11, cell);
    EXPECT_STREQ(cell, "384467 km");
    SetPreferenceWord(kPrefMoonDistanceUnits, 0);
    EphemerisCellText(v, 11, cell);
    EXPECT_STREQ(cell, "238896 miles");
    v.magnitude = -2.26;
    EphemerisCellText(v, 10, cell);
    EXPECT_STREQ(cell, "-2.3");
    v.rise = -1;
    EphemerisCellText(v, 6, cell);
    EXPECT_STREQ(cell, "none");
    // A column the body does not have gives no cell.
    v.columns = kEphemerisEquatorial;
    EXPECT_TRUE(EphemerisCellText(v, 1, cell));
    EXPECT_FALSE(EphemerisCellText(v, 8, cell));
    EXPECT_FALSE(EphemerisCellText(v, 12, cell));
}
