// Conversions between the chart's coordinate systems.
#include <gtest/gtest.h>

#include <cstdlib>

#include "chart/coordinate_systems.h"
#include "chart/sky_chart.h"
#include "engine/angles.h"
#include "engine/precession.h"

namespace {

CSkyChart Chart(int32_t lst, int32_t lat, int32_t obliquity)
{
    SetGalacticMatrix();
    CSkyChart c;
    c.LST = lst;
    c.viewLatitude = lat;
    c.obliquity = obliquity;
    UpdateObliquitySinCos(c);
    ComputeHorizonMatrix(c);
    return c;
}

// Longitudes compared round the circle.
int64_t LonDiff(int32_t a, int32_t b)
{
    int64_t d = int64_t(a) - b;
    while (d > 180000000) d -= 360000000;
    while (d <= -180000000) d += 360000000;
    return std::llabs(d);
}

}  // namespace

TEST(CoordinateSystems, KnownPointsInEverySystem)
{
    const CSkyChart c = Chart(30000000, 40000000, 23439291);
    const struct {
        int system;
        int32_t ra, dec, lon, lat, tolerance;
    } cases[] = {
        {COORD_EQUATORIAL, 123456789, -5000000, 123456789, -5000000, 0},
        {COORD_ECLIPTIC, 90000000, 23439291, 90000000, 0, 30},   // the solstice point
        {COORD_ECLIPTIC, 0, 90000000, 90000000, 66560709, 30},   // the celestial pole
        {COORD_GALACTIC, 192850000, 27133333, 0, 90000000, 30},  // the galactic pole (longitude free)
        // The galactic centre that fixes the zero of longitude: near the
        // origin (the engine's matrix puts it 0.06 degree below the plane).
        {COORD_GALACTIC, 266425000, -29000000, 0, 0, 100000},
        {COORD_ALTAZIMUTH, 30000000, 40000000, 0, 90000000, 30},    // the zenith (azimuth free)
        {COORD_ALTAZIMUTH, 0, 90000000, 180000000, 40000000, 30},   // the pole, due north
        {COORD_ALTAZIMUTH, 210000000, 50000000, 180000000, 0, 30},  // lower culmination on the horizon
        {COORD_ALTAZIMUTH, 300000000, 0, 270000000, 0, 30},         // setting due west
    };
    for (const auto &k : cases) {
        int32_t lon, lat;
        ConvertRADecToSystem(c, k.system, k.ra, k.dec, lon, lat);
        SCOPED_TRACE(k.system);
        EXPECT_NEAR(lat, k.lat, k.tolerance);
        if (std::abs(k.lat) < 89000000) EXPECT_LE(LonDiff(lon, k.lon), k.tolerance);
        EXPECT_GE(lon, 0);
        EXPECT_LT(lon, 360000000);
    }
}

TEST(CoordinateSystems, RoundTripsInBothForms)
{
    const CSkyChart c = Chart(271000000, -33000000, 23440000);
    const int32_t points[][2] = {{0, 0}, {45000000, 30000000}, {200000000, -60000000}, {359000000, 89000000}};
    for (const auto &p : points) {
        int32_t a, b, ra, dec;
        RADecToAltAz(c, p[0], p[1], a, b);
        AltAzToRADec(c, a, b, ra, dec);
        EXPECT_LE(LonDiff(ra, p[0]), 60);
        EXPECT_NEAR(dec, p[1], 2);
        RADecToEcliptic(c, p[0], p[1], a, b);
        EclipticToRADec(c, a, b, ra, dec);
        EXPECT_LE(LonDiff(ra, p[0]), 60);
        EXPECT_NEAR(dec, p[1], 2);
        RADecToGalactic(c, p[0], p[1], a, b);
        GalacticToRADec(c, a, b, ra, dec);
        EXPECT_LE(LonDiff(ra, p[0]), 60);
        EXPECT_NEAR(dec, p[1], 2);
        // The 16-bit forms agree with the double forms to a unit of 1/32000.
        const Vec16 v = VectorToIntVector(VectorFromMicro(p[0], p[1]));
        for (int system : {COORD_ALTAZIMUTH, COORD_ECLIPTIC, COORD_GALACTIC}) {
            Vec3 d = {v[0] / 32000.0, v[1] / 32000.0, v[2] / 32000.0};
            ToChartSystem(c, system, d);
            const Vec16 w = ToChartSystemInt(c, system, v);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], d[i] * 32000, 0.5 + 1e-9);
            const Vec16 back = FromChartSystemInt(c, system, w);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], v[i], 2);
        }
    }
}

TEST(CoordinateSystems, HorizonAtAGivenTimeAndPlace)
{
    // The trail drawing turns points for other sidereal times: the same
    // rotation as the chart's own for the chart's time and place.
    const CSkyChart c = Chart(123456789, -33000000, 23440000);
    const Vec3 in = VectorFromMicro(40000000, 20000000);
    Vec3 mine = in, at;
    HorizonFromEquatorial(c, mine);
    HorizonFromEquatorialAt(c.LST, c.viewLatitude, in, at);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(at[i], mine[i]);
}
