// Planetary moons: the moon step of a recompute and its light times.

#include "engine/moon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/body_tables.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "fixture_table.h"
#include "engine/solar_system.h"

TEST(PlanetaryMoons, MimasKeplerMirrors)
{
    double e = 0.01986;
    EXPECT_NEAR(SolveMimasKepler(200.0, e), 360.0 - SolveMimasKepler(160.0, e), 1e-12);
    EXPECT_NEAR(SolveMimasKepler(-20.0, e), SolveMimasKepler(340.0, e), 1e-12);
    double E = SolveMimasKepler(100.0, e);
    EXPECT_NEAR(E - e * 57.29578 * std::sin(E * M_PI / 180.0), 100.0, 0.01);
}

TEST(PlanetaryMoons, LightTimeAndDistances)
{
    // A planet distance of 0 takes no light time: the same as one AU seen
    // one AU's light time later.
    std::array<CSphericalVector, 64> a{}, b{};
    double jd = 2451545.0;
    ComputePhobos(a.data(), 0.0, jd);
    ComputePhobos(b.data(), 1.0, jd + LIGHT_DAYS_PER_AU);
    EXPECT_NEAR(a[2].x, b[2].x, 1e-3);  // km: the sum jd + tau rounds
    ComputeTriton(a.data(), 0.0, jd);
    ComputeTriton(b.data(), 1.0, jd + LIGHT_DAYS_PER_AU);
    EXPECT_NEAR(a[55].y, b[55].y, 1e-3);

    // Every computed moon lies at about its table distance from its planet,
    // and its longitude goes with its x, y.
    std::array<CSphericalVector, 64> m{};
    for (auto *f : {ComputePhobos, ComputeDeimos, ComputeGalileanMoons, ComputeJupiterOuterMoons, ComputeSaturnMoons,
                    ComputeSaturnMoonsB, ComputeTitania, ComputeOberon, ComputeMiranda, ComputeAriel, ComputeUmbriel,
                    ComputeTriton, ComputeCharon})
        f(m.data(), 5.0, 2460000.5);
    for (int i :
         {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 26, 27, 38, 39, 40, 41, 42, 55, 63}) {
        const CSphericalVector &v = m[i];
        double r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        EXPECT_NEAR(r, v.radius, 1e-6 * v.radius) << i;
        EXPECT_NEAR(r, GetMoonInfo(i).distance, 0.2 * GetMoonInfo(i).distance) << GetMoonInfo(i).name;
        EXPECT_NEAR(std::cos(v.longitude) * std::cos(v.latitude) * r, v.x, 1e-6 * r) << i;
    }
    // The Galilean moons keep near Jupiter's equator, within 4 degrees of the ecliptic.
    for (int i = 4; i <= 7; ++i) EXPECT_LT(std::fabs(m[i].latitude), 4.0 * M_PI / 180.0) << i;
}

// Io, Europa, Ganymede and Callisto from Jupiter, in the ecliptic of date,
// against a modern theory of the Galilean moons from a second program
// (tests/fixtures/answers_galilean.tsv, tools/answers_ref), 2016 to 2036.
TEST(PlanetaryMoons, GalileanMoonsAgreeWithAModernTheory)
{
    const auto rows = LoadFixture("answers_galilean.tsv");
    ASSERT_GE(rows.size(), 24u);
    constexpr double kJupiterRadiusKm = 71492.0;
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    InitTime(time);
    CSolarSystem ss;
    ASSERT_TRUE(InitSolarSystem(ss, &site, &time, nullptr));
    for (const auto &r : rows) {
        TimeSet(time, int32_t(r.integer("jday")), int32_t(r.integer("jtime")));
        SolarSystemSetTimeTwice(ss, -1, 1);
        const CSphericalVector &m = ss.ephemeris.moons[size_t(r.integer("moon"))];
        const double off =
            std::sqrt(std::pow(m.x - r.num("x"), 2) + std::pow(m.y - r.num("y"), 2) + std::pow(m.z - r.num("z"), 2));
        EXPECT_LT(off / kJupiterRadiusKm, 0.05) << "moon " << r.text("moon") << " day " << r.text("jday");
    }
    FreeSolarSystem(ss);
}
