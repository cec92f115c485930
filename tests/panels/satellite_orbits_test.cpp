// The Satellite Orbits editor's rules: its fields checked with the limits
// the two-line reader uses, what it stores, the year rule, and the ground
// track its preview draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/julian_time.h"
#include "engine/orbit_table.h"
#include "engine/two_line_elements.h"
#include "panels/satellite_orbits_dialog.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

CSatelliteFields IssFields()
{
    CSatelliteFields f;
    f.name = "ISS (ZARYA)";
    f.designation = "25544U";
    f.meanMotion = "15.50377579";
    f.eccentricity = "0.0006703";
    f.drag = "0.00030306";
    f.inclination = "51.6400";
    f.node = "208.9163";
    f.perigee = "69.9862";
    f.meanAnomaly = "25.2906";
    f.year = "26";
    f.day = "351.25";
    return f;
}

double Jd(int year, int month, int day)
{
    CJulianTime t;
    TimeSetCalendar(t, year, month, day, 0);
    return TimeGetJulianDate(t);
}

}  // namespace

TEST(SatelliteOrbits, FieldsUseTheReadersLimits)
{
    struct Case {
        std::string CSatelliteFields::*field;
        const char *text;
        SInt16 item, message;
    };
    const Case cases[] = {
        {&CSatelliteFields::meanMotion, "0.04", 8, 84},
        {&CSatelliteFields::meanMotion, "0.05", 0, 0},
        {&CSatelliteFields::meanMotion, "1.0027", 0, 0},  // geostationary
        {&CSatelliteFields::meanMotion, "17.01", 8, 84},
        {&CSatelliteFields::meanMotion, "fast", 8, 1},
        {&CSatelliteFields::eccentricity, "0.9899999", 0, 0},
        {&CSatelliteFields::eccentricity, "0.99", 9, 85},
        {&CSatelliteFields::eccentricity, "-0.1", 9, 85},
        {&CSatelliteFields::drag, "-0.5", 0, 0},
        {&CSatelliteFields::drag, "1.5", 10, 86},
        {&CSatelliteFields::inclination, "181", 11, 77},
        {&CSatelliteFields::node, "361", 12, 78},
        {&CSatelliteFields::perigee, "-1", 13, 78},
        {&CSatelliteFields::meanAnomaly, "-361", 14, 80},
        {&CSatelliteFields::year, "100", 15, 87},
        {&CSatelliteFields::year, "2.5", 15, 1},
        {&CSatelliteFields::day, "0.5", 16, 4},
        {&CSatelliteFields::day, "367", 16, 4},
        {&CSatelliteFields::day, "366.9", 0, 0},
    };
    for (const Case &c : cases) {
        CSatelliteFields f = IssFields();
        f.*c.field = c.text;
        COrbitRecord r{};
        const CSatelliteFault fault = ValidateSatelliteFields(f, r);
        EXPECT_EQ(fault.item, c.item) << c.text;
        EXPECT_EQ(fault.message, c.message) << c.text;
        if (c.item) EXPECT_EQ(r.type, ORBIT_EMPTY) << c.text;  // refused: untouched
    }
}

TEST(SatelliteOrbits, StoresTheElementsAndTheEpoch)
{
    CSatelliteFields f = IssFields();
    f.meanAnomaly = "-30";
    f.name = std::string(40, 'N');
    COrbitRecord r{};
    ASSERT_EQ(ValidateSatelliteFields(f, r).item, 0);
    EXPECT_EQ(r.type, ORBIT_SATELLITE);
    EXPECT_EQ(r.form, FORM_TWO_LINE);
    EXPECT_EQ(std::strlen(r.name), 27u);
    EXPECT_NEAR(r.meanAnomaly, 330 * kDeg, 1e-12);
    EXPECT_NEAR(r.i, 51.64 * kDeg, 1e-12);
    EXPECT_DOUBLE_EQ(r.factor, 0.00030306);
    EXPECT_NEAR(r.epoch, Jd(2026, 1, 1) + 350.25, 1e-9);
    // One year rule: 56 is 2056 and 57 is 1957, as the reader has it.
    f.year = "56";
    ASSERT_EQ(ValidateSatelliteFields(f, r).item, 0);
    EXPECT_NEAR(r.epoch, Jd(2056, 1, 1) + 350.25, 1e-9);
    f.year = "57";
    ASSERT_EQ(ValidateSatelliteFields(f, r).item, 0);
    EXPECT_NEAR(r.epoch, Jd(1957, 1, 1) + 350.25, 1e-9);
    // What the fields show stores the same record again.
    COrbitRecord again = r;
    ASSERT_EQ(ValidateSatelliteFields(LoadSatelliteFields(r), again).item, 0);
    EXPECT_NEAR(again.n, r.n, 1e-7);
    EXPECT_NEAR(again.meanAnomaly, r.meanAnomaly, 1e-6);
    EXPECT_NEAR(again.epoch, r.epoch, 1e-6);
}

TEST(SatelliteOrbits, GroundTrackFollowsTheOrbit)
{
    EXPECT_EQ(GroundTrackInterval(1.0), 1440);
    EXPECT_EQ(GroundTrackInterval(2.0), 960);
    EXPECT_EQ(GroundTrackInterval(7.9), 720);
    EXPECT_EQ(GroundTrackInterval(11), 480);
    EXPECT_EQ(GroundTrackInterval(15.5), 360);
    COrbitRecord iss{};
    ASSERT_EQ(ValidateSatelliteFields(IssFields(), iss).item, 0);
    const CGroundTrack track = SatelliteGroundTrack(iss);
    ASSERT_EQ(track.longitude.size(), 1800u);
    const double highest = *std::max_element(track.latitude.begin(), track.latitude.end());
    EXPECT_NEAR(highest, 51.64, 0.5);  // the track reaches the inclination
    // A geostationary satellite stays over one longitude: the Earth turns
    // under the track at the sidereal rate.
    CSatelliteFields geo = IssFields();
    geo.meanMotion = "1.00273791";
    geo.eccentricity = "0";
    geo.inclination = "0";
    geo.drag = "0";
    COrbitRecord g{};
    ASSERT_EQ(ValidateSatelliteFields(geo, g).item, 0);
    const CGroundTrack still = SatelliteGroundTrack(g);
    ASSERT_EQ(still.intervalMinutes, 1440);
    ASSERT_FALSE(still.longitude.empty());
    const auto [lo, hi] = std::minmax_element(still.longitude.begin(), still.longitude.end());
    EXPECT_LT(*hi - *lo, 1.0);
}

namespace {

// A line of a two-line set with its check digit (digits, '-' counting 1).
std::string WithCheckDigit(std::string line)
{
    int sum = 0;
    for (char c : line) sum += (c >= '0' && c <= '9') ? c - '0' : (c == '-' ? 1 : 0);
    return line + char('0' + sum % 10);
}

}  // namespace

// The importer and the editor agree on the epoch day: what one takes the
// other shows and confirms unchanged, up to the last day of a leap year.
TEST(SatelliteOrbits, ImportedEpochDayIsConfirmedUnchanged)
{
    for (const char *day : {"001.00000000", "264.50000000", "366.99999999"}) {
        ClearOrbitTable();
        CountOrbitRecords();
        const std::string text =
            "ISS (ZARYA)\n" +
            WithCheckDigit(std::string("1 25544U 98067A   24") + day + "  .00016717  00000-0  10270-3 0  900") + "\n" +
            WithCheckDigit("2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.7212539143100") + "\n";
        const CTwoLineImport result = ImportTwoLineElementText(text.data(), text.size());
        ASSERT_EQ(result.added, 1) << day << ": error " << result.firstError;
        COrbitRecord *r = GetNthOrbitRecordOfType(0, ORBIT_SATELLITE);
        ASSERT_NE(r, nullptr);
        const COrbitRecord imported = *r;
        const CSatelliteFields shown = LoadSatelliteFields(imported);
        EXPECT_EQ(shown.day, std::string(day).substr(day[0] == '0' ? 2 : 0)) << "the field shows the stored day";
        COrbitRecord confirmed = imported;
        const CSatelliteFault fault = ValidateSatelliteFields(shown, confirmed);
        EXPECT_EQ(fault.item, 0) << day;
        EXPECT_EQ(confirmed.T, imported.T) << day;
        EXPECT_EQ(confirmed.epoch, imported.epoch) << day;
    }
    ClearOrbitTable();
    // A day kept with more decimals than the field shows never rounds up out
    // of range.
    COrbitRecord r{};
    r.T = 366.9999999996;
    double shown = 0;
    const CSatelliteFields f = LoadSatelliteFields(r);
    ASSERT_TRUE(std::sscanf(f.day.c_str(), "%lf", &shown) == 1);
    EXPECT_LT(shown, 367.0);
}
