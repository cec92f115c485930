// The Satellite Map's ground track: the sub-satellite point against an
// independent SGP4 run (the verification table) turned by the sidereal time
// of each moment, and the map's projection.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/orbit_table.h"
#include "engine/two_line_elements.h"
#include "reports/satellite_map.h"
#include "tests/engine/fixture_table.h"

namespace {

// Greenwich mean sidereal time in degrees (IAU 1982), written here apart
// from the engine's own.
double Gmst(double jd)
{
    const double d = jd - 2451545.0, t = d / 36525;
    return std::fmod(280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 38710000, 360.0);
}

double LongitudeDifference(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

TEST(SatelliteMap, SubPointsFollowAnIndependentSgp4Run)
{
    std::string file;
    for (const FixtureRow &row : LoadFixture("sgp4_tle.tsv"))
        file += "SAT " + row.text("satnum") + "\r\n" + row.text("line1") + "\r\n" + row.text("line2") + "\r\n";
    ClearOrbitTable();
    ASSERT_GT(ImportTwoLineElementText(file.data(), file.size()).added, 0);
    int compared = 0;
    double worst = 0;
    for (const FixtureRow &row : LoadFixture("sgp4_ref.tsv")) {
        const double minutes = row.num("tsince_min");
        // The map's span: 100 minutes either side of now, within the 60 days of validity.
        if (row.integer("e_floor") != 0 || minutes < 0 || minutes > 1440) continue;
        const int slot = FindOrbitByName(("SAT " + row.text("satnum")).c_str(), ORBIT_SATELLITE);
        if (slot < 0) continue;
        const COrbitRecord &r = *GetOrbitRecord(slot);
        const double jd = r.epoch + minutes / 1440;
        const double x = row.num("x_km"), y = row.num("y_km"), z = row.num("z_km");
        const double lon = std::atan2(y, x) * 180 / M_PI - Gmst(jd);
        const double lat = std::atan2(z, std::hypot(x, y)) * 180 / M_PI;
        SInt32 mapLon = -1, mapLat = 0;
        double distance = 0;
        SatelliteSubPoint(r, jd, &mapLon, &mapLat, &distance, nullptr);
        ASSERT_GE(mapLon, 0);
        ASSERT_LT(mapLon, 360000);
        const double d = LongitudeDifference(mapLon / 1000.0, lon);
        worst = std::max(worst, std::fabs(d));
        EXPECT_LT(std::fabs(d), 0.01) << row.text("satnum") << " at " << minutes;
        EXPECT_NEAR(mapLat / 1000.0, lat, 0.002) << row.text("satnum") << " at " << minutes;
        EXPECT_NEAR(distance, std::sqrt(x * x + y * y + z * z), 0.01);
        ++compared;
    }
    EXPECT_GT(compared, 20);
    SetDefaultOrbitTable();
}

TEST(SatelliteMap, ProjectionSpans168WestTo192East)
{
    const Rect map = {52, 36, 274, 584};  // 548 x 222, the initial window's
    const CSatelliteMapScale s = SatelliteMapScale(map);
    EXPECT_EQ(s.zeroH, 310 - 18);
    EXPECT_EQ(s.equator, 163);
    EXPECT_EQ(SatelliteMapPixel(s, 0, 0).h, s.zeroH);
    EXPECT_EQ(SatelliteMapPixel(s, 0, 90000).v, 52);
    EXPECT_EQ(SatelliteMapPixel(s, 0, -90000).v, 274);
    // 191.999 degrees east is still at the right edge; 192 comes back at the
    // left (a column in: Greenwich sits a whole 18 columns left of centre).
    EXPECT_EQ(SatelliteMapPixel(s, 191999, 0).h, 584);
    EXPECT_EQ(SatelliteMapPixel(s, 192000, 0).h, 37);
    EXPECT_EQ(SatelliteMapPixel(s, 270000, 0).h, s.zeroH - 137);  // 90 W
    // Columns back to longitudes agree with the pixels within a column.
    for (SInt32 lon : {-168000, -90000, 0, 45000, 180000})
        EXPECT_NEAR(SatelliteMapLongitudeAt(s, SatelliteMapPixel(s, (lon + 360000) % 360000, 0).h), lon, 700);
}

}  // namespace
