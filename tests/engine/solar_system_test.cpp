// The solar-system model: geocentric places against the reference
// ephemeris, the observer's viewpoints, and the recompute steps.

#include "engine/solar_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/angles.h"
#include "engine/julian_time.h"
#include "engine/moon.h"
#include "engine/observer_site.h"
#include "engine/orbit_table.h"
#include "tests/engine/fixture_table.h"

namespace {

void PutWord(std::array<uint8_t, 1024> &block, int offset, int32_t v)
{
    for (int k = 0; k < 4; ++k) block[offset + k] = uint8_t(uint32_t(v) >> (8 * k));
}

// A model whose observer sits at the Earth's centre (a solar-system view
// from body 3 at distance 0), fed a given TT: the time holds TT - 1 s and
// the correction word says 1 s.
struct Geocentre {
    CObserverSite site;
    CJulianTime time;
    std::array<uint8_t, 1024> block{};
    CSolarSystem ss;

    Geocentre()
    {
        InitObserverSite(site);
        SiteSetKind(site, SITE_SOLAR_SYSTEM);
        SiteSetViewBodyAndMoon(site, 3, 0);
        SiteSetViewDistance(site, 0.0);
        InitTime(time);
        PutWord(block, TARGET_TT_CORRECTION, 1);
        PutWord(block, TARGET_MOON_SCALE, 100);
        InitSolarSystem(ss, &site, &time, block.data());
    }
    ~Geocentre() { FreeSolarSystem(ss); }

    void SetTT(int32_t jday, int32_t jtimeTT)
    {
        TimeSet(time, jday, jtimeTT - 1);
        SolarSystemSetTimeTwice(ss, ALL_BODIES, ALL_BODIES);
    }
};

double RecordSeparation(const CBodyPosition &rec, double raDeg, double decDeg)
{
    double ra, dec;
    VectorToRadians({rec.direction.x, rec.direction.y, rec.direction.z}, ra, dec);
    return SeparationArcsec(ra * 180 / M_PI, dec * 180 / M_PI, raDeg, decDeg);
}

int BodyIndex(const std::string &name)
{
    static const std::map<std::string, int> index = {
        {"Sun_geometric", 0}, {"Mercury", 1}, {"Venus", 2},   {"Mars", 4},  {"Jupiter", 5},
        {"Saturn", 6},        {"Uranus", 7},  {"Neptune", 8}, {"Pluto", 9}, {"Moon", 10}};
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

}  // namespace

TEST(SolarSystem, GeocentricPlacesAgainstReference)
{
    Geocentre g;
    std::map<std::string, double> limit = {{"Sun_geometric", 4}, {"Sun", 4},     {"Mercury", 4}, {"Venus", 4},
                                           {"Mars", 4},          {"Jupiter", 4}, {"Saturn", 4},  {"Uranus", 8},
                                           {"Neptune", 8},       {"Pluto", 15},  {"Moon", 10}};
    std::map<std::string, double> worst;
    int compared = 0;
    for (const FixtureRow &row : LoadFixture("planets_geo.tsv")) {
        const std::string &body = row.text("body");
        double year = 2000.0 + (row.num("jd_tt") - 2451545.0) / 365.25;
        // The Pluto series holds for 1885-2099, the Moon is judged on 1900-2100.
        if (body == "Pluto" && (year < 1885.0 || year > 2099.0)) continue;
        if (body == "Moon" && (year < 1900.0 || year > 2100.0)) continue;
        g.SetTT(static_cast<int32_t>(row.integer("jday")), static_cast<int32_t>(row.integer("jtime_tt")));
        double sep, dist;
        if (body == "Sun") {
            // The light-time Sun: minus the Earth one light time ago.
            CBodyPosition rec{};
            const CSphericalVector &e = g.ss.ephemeris.earthForSun;
            SetApparentRecord(g.ss, rec, -e.x, -e.y, -e.z);
            sep = RecordSeparation(rec, row.num("ra_deg"), row.num("dec_deg"));
            dist = rec.direction.radius;
        } else {
            int i = BodyIndex(body);
            ASSERT_GE(i, 0) << body;
            sep = RecordSeparation(g.ss.bodies[i], row.num("ra_deg"), row.num("dec_deg"));
            dist = g.ss.bodies[i].direction.radius;
        }
        EXPECT_LT(sep, limit[body]) << body << " at JD " << row.text("jd_tt");
        double distLimit = body == "Moon" ? 5.0 * AU_PER_KM : body == "Pluto" ? 1e-3 : 2.5e-4;
        EXPECT_NEAR(dist, row.num("dist_au"), distLimit) << body << " at JD " << row.text("jd_tt");
        worst[body] = std::max(worst[body], sep);
        ++compared;
    }
    EXPECT_GT(compared, 100);
    for (const auto &[body, w] : worst) std::printf("  geocentric %-13s worst %.3f\"\n", body.c_str(), w);
}

TEST(Moon, SeriesAgainstReference)
{
    double worstAngle = 0, worstKm = 0;
    int compared = 0;
    for (const FixtureRow &row : LoadFixture("moon.tsv")) {
        double T = (row.integer("jday") - 2451545.0 + row.integer("jtime_tt") / 86400.0) / 36525.0;
        double sep = SeparationArcsec(MoonLongitude(T), MoonLatitude(T), row.num("lon_deg"), row.num("lat_deg"));
        double km = std::fabs(MoonDistanceKm(T) - row.num("dist_km"));
        if (std::fabs(T) <= 1.0) {
            EXPECT_LT(sep, 10.0) << "JD " << row.text("jd_tt");
            EXPECT_LT(km, 5.0) << "JD " << row.text("jd_tt");
            worstAngle = std::max(worstAngle, sep);
            worstKm = std::max(worstKm, km);
            ++compared;
        } else {
            std::printf("  Moon outside 1900-2100 at JD %s: %.1f\" %.1f km\n", row.text("jd_tt").c_str(), sep, km);
        }
    }
    EXPECT_GT(compared, 5);
    std::printf("  Moon 1900-2100 worst %.3f\" %.3f km\n", worstAngle, worstKm);
}

TEST(Moon, PrintedRowsOfTheTablesAgree)
{
    // A term (A, phi0) equals (-A, phi0 + 180); each printed row is looked
    // for among the terms of its series. Arguments agree to 1e-4 degree or
    // to half the last digit printed, whichever is wider; the DE405 fit's
    // rates of the main terms differ from the printed ones by up to 1.4e-4
    // degree per century.
    auto sameArgument = [](double a0, double a1, double b0, double b1, double tol0, double tol1, double &sign) {
        double d = std::fmod(std::fabs(a0 - b0), 360.0);
        if (std::fabs(a1 - b1) > tol1) return false;
        if (d < tol0 || std::fabs(d - 360.0) < tol0) sign = 1.0;
        else if (std::fabs(d - 180.0) < tol0) sign = -1.0;
        else return false;
        return true;
    };
    auto find = [&](const auto &table, double amp, double phi0, double phi1, double ampTol, double tol0, double tol1) {
        for (const auto &t : table) {
            double sign;
            if (sameArgument(t.phi0, t.phi1, phi0, phi1, tol0, tol1, sign) &&
                std::fabs(sign * t.amplitude - amp) <= ampTol)
                return true;
        }
        return false;
    };
    // Main terms: amplitude within 1e-6 degree (0.01 km for distance).
    EXPECT_TRUE(find(MOON_LONGITUDE_MAIN, 6.28877383, 134.9634114, 477198.8676313, 1e-6, 1e-4, 1.4e-4));
    EXPECT_TRUE(find(MOON_LONGITUDE_MAIN, 1.27401064, 100.736997, 413335.3554022, 1e-6, 1e-4, 1e-4));
    EXPECT_TRUE(find(MOON_LATITUDE_MAIN, 5.12812186, 93.2720993, 483202.0175273, 1e-6, 1e-4, 1e-4));
    EXPECT_TRUE(find(MOON_DISTANCE_MAIN, -20905.355, 134.9634114, 477198.8676313, 0.01, 1e-4, 1.4e-4));
    EXPECT_TRUE(find(MOON_DISTANCE_MAIN, -3699.1109, 100.736997, 413335.3554022, 0.01, 1e-4, 1e-4));
    // Additional groups: amplitudes in 0.001 degree (1e-6 degree is 0.001
    // of that unit), distance in km; the constant-group rows sit among the
    // main terms here (the largest terms of the same series).
    EXPECT_TRUE(find(MOON_LONGITUDE_T, 0.46578, 357.529, 35999.05, 0.001, 5e-4, 5e-3));
    EXPECT_TRUE(find(MOON_LONGITUDE_T2, 13.53, 357.5, 35999.1, 0.005, 0.05, 0.05));
    EXPECT_TRUE(find(MOON_LATITUDE_T, -0.02064, 144.899, 371333.155, 0.001, 5e-4, 5e-4));
    EXPECT_TRUE(find(MOON_DISTANCE_T, 0.514, 238.171, 854535.173, 0.001, 5e-4, 5e-4));
    EXPECT_TRUE(find(MOON_DISTANCE_T2, 14.9, 238.2, 854535.2, 0.05, 0.05, 0.05));
    // The planetary rows of the constant groups: the DE405 fit puts their
    // phases up to 0.011 degree from the printed ones; sin(x) is also
    // written sin(180 - x) with the rate negated.
    auto inSeries = [&](const auto &main, const auto &constant, double amp, double phi0, double phi1, double unit,
                        double ampTol) {
        for (double mirror : {1.0, -1.0}) {
            double p0 = mirror > 0 ? phi0 : 180.0 - phi0, p1 = mirror * phi1;
            if (find(main, amp * unit, p0, p1, ampTol * unit, 0.02, 5e-4) ||
                find(constant, amp, p0, p1, ampTol, 0.02, 5e-4))
                return true;
        }
        return false;
    };
    // Distance terms are cosines: no mirror there, but the phase test is the same.
    EXPECT_TRUE(inSeries(MOON_DISTANCE_MAIN, MOON_DISTANCE_CONSTANT, 1.0587, 233.0866, 479264.2898, 1.0, 0.01));
}

TEST(SolarSystem, DefaultSiteAtJ2000)
{
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    InitTime(time);
    CSolarSystem ss;
    ASSERT_TRUE(InitSolarSystem(ss, &site, &time, nullptr));
    int32_t ra, dec;
    GetBodyRaDecMicro(ss, 0, ra, dec);
    EXPECT_NEAR(ra, 281300000, 100000);
    EXPECT_NEAR(dec, -23000000, 100000);
    EXPECT_NEAR(ss.bodies[0].direction.radius, 0.9833, 0.0002);
    EXPECT_NEAR(ss.obliquity, 23.439291, 1e-6);
    // The Moon as body 10 copies the moon record.
    EXPECT_EQ(ss.bodies[10].direction.x, ss.moons[1].direction.x);
    EXPECT_EQ(ss.bodies[10].bodyIndex, 10);
    // Sidereal time of the chart's time was brought up to date.
    EXPECT_NEAR(time.GreenST, 280460618, 1);
    FreeSolarSystem(ss);
}

// Light times start from the places of the last computation: after the clock
// jumps ten years the first recompute must already be as right as the next.
TEST(SolarSystem, FirstRecomputeAfterAJumpIsAsRightAsTheSecond)
{
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    InitTime(time);
    CSolarSystem ss;
    ASSERT_TRUE(InitSolarSystem(ss, &site, &time, nullptr));
    auto direction = [&](int body) {
        const CSphericalVector &d = ss.bodies[size_t(body)].direction;
        return Vec3{d.x, d.y, d.z};
    };
    for (int32_t days : {3653, -7305, 1}) {
        SCOPED_TRACE(days);
        TimeSet(time, time.Jday + days, time.Jtime);
        SolarSystemSetTime(ss, ALL_BODIES, ALL_BODIES);
        const Vec3 first = direction(4);
        SolarSystemSetTime(ss, ALL_BODIES, ALL_BODIES);
        EXPECT_LT(AngleBetweenVectors(first, direction(4)) * 206264.806, 1.0);
    }
    // The single-body recompute of the rise and set searches too.
    TimeSet(time, time.Jday + 3653, time.Jtime);
    SolarSystemUpdateBody(ss, 4, false);
    const Vec3 first = direction(4);
    SolarSystemUpdateBody(ss, 4, false);
    EXPECT_LT(AngleBetweenVectors(first, direction(4)) * 206264.806, 1.0);
    FreeSolarSystem(ss);
}

TEST(SolarSystem, SurfaceSunDiffersFromTheCentreByTopocentreAndLightTime)
{
    CObserverSite surface, centre;
    InitObserverSite(surface);
    InitObserverSite(centre);
    SiteSetKind(centre, SITE_SOLAR_SYSTEM);
    SiteSetViewBodyAndMoon(centre, 3, 0);
    SiteSetViewDistance(centre, 0.0);
    CJulianTime t1, t2;
    InitTime(t1);
    InitTime(t2);
    CSolarSystem a, b;
    InitSolarSystem(a, &surface, &t1, nullptr);
    InitSolarSystem(b, &centre, &t2, nullptr);
    const CBodyPosition &sa = a.bodies[0];
    const CBodyPosition &sb = b.bodies[0];
    double sep = AngleBetweenVectors({sa.direction.x, sa.direction.y, sa.direction.z},
                                     {sb.direction.x, sb.direction.y, sb.direction.z}) *
                 206264.806;
    // About 20.5" of light-time displacement, plus at most 8.8" of parallax.
    EXPECT_GT(sep, 11.0);
    EXPECT_LT(sep, 30.0);
    FreeSolarSystem(a);
    FreeSolarSystem(b);
}

TEST(SolarSystem, ObserverBodiesAndViewpoints)
{
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    InitTime(time);
    CSolarSystem ss;
    InitSolarSystem(ss, &site, &time, nullptr);
    EXPECT_EQ(SolarSystemGetObserverBody(ss), 3);
    SiteSetKind(site, SITE_SOLAR_SYSTEM);
    SiteSetViewBodyAndMoon(site, 3, 1);
    EXPECT_EQ(SolarSystemGetObserverBody(ss), 10);
    EXPECT_EQ(SolarSystemGetObserverMoon(ss), 1);

    // A view body below 1 (the dialog stores -1 for the Sun) is the Sun: the
    // observer stands at set A around it.
    SiteSetViewBodyAndMoon(site, -1, 0);
    SolarSystemSetTime(ss, ALL_BODIES, ALL_BODIES);
    EXPECT_NEAR(ss.observer.radius, 20.0, 1e-9);
    EXPECT_EQ(SolarSystemGetObserverMoon(ss), 0);
    // Seen from 20 AU the Sun lies 20 AU away.
    EXPECT_NEAR(ss.bodies[0].direction.radius, 20.0, 1e-9);

    // From Jupiter at 0.1 AU: Jupiter is 0.1 AU away.
    SiteSetViewBodyAndMoon(site, 5, 0);
    SiteSetViewDistance(site, 0.1);
    SolarSystemSetTime(ss, ALL_BODIES, ALL_BODIES);
    EXPECT_NEAR(ss.bodies[5].direction.radius, 0.1, 1e-9);
    SolarSystemSetViewpointBody(ss, 12, 70);
    EXPECT_EQ(site.viewBody, 9);
    EXPECT_EQ(site.viewMoon, 63);
    FreeSolarSystem(ss);
}

TEST(SolarSystem, FlagsChooseTheTheories)
{
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    InitTime(time);
    CSolarSystem ss;
    InitSolarSystem(ss, &site, &time, nullptr);
    CSphericalVector mars = ss.ephemeris.bodies[4], saturn = ss.ephemeris.bodies[6], earth = ss.ephemeris.bodies[3];
    CSphericalVector moon = ss.ephemeris.moons[1];
    TimeAdd(time, 30, 0);
    SolarSystemSetTime(ss, 0x40, 0);
    EXPECT_NE(ss.ephemeris.bodies[6].x, saturn.x);
    EXPECT_NE(ss.ephemeris.bodies[3].x, earth.x);  // the Earth always
    EXPECT_EQ(ss.ephemeris.bodies[4].x, mars.x);
    EXPECT_EQ(ss.ephemeris.moons[1].x, moon.x);  // moons 0: no moon theories
    // Flags 0: only the records follow the observer.
    CSphericalVector saturnNow = ss.ephemeris.bodies[6];
    TimeAdd(time, 30, 0);
    SolarSystemSetTime(ss, 0, 0);
    EXPECT_EQ(ss.ephemeris.bodies[6].x, saturnNow.x);
    FreeSolarSystem(ss);
}

TEST(SolarSystem, MoonQueries)
{
    EXPECT_EQ(MoonAgeDays(0), 0);
    EXPECT_EQ(MoonAgeDays(180000000), 15);
    EXPECT_EQ(MoonAgeDays(359999999), 29);
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    InitTime(time);
    CSolarSystem ss;
    InitSolarSystem(ss, &site, &time, nullptr);
    ss.moons[5].direction.radius = 0.0;
    EXPECT_EQ(GetMoonAngularDiameter(ss, 5), 0.0);
    // The Moon's angular size is about half a degree.
    EXPECT_NEAR(GetMoonAngularDiameter(ss, 1) * 180 / M_PI, 0.52, 0.05);
    EXPECT_NEAR(GetMoonDistanceKm(ss, 1), 402000, 10000);
    // J2000.0 fell 5 days before a new moon (6 January): elongation near 300.
    EXPECT_NEAR(GetMoonElongationMicro(ss) / 1e6, 298.0, 6.0);
    FreeSolarSystem(ss);
}

namespace {

// A star at RA 90, Dec 0, 10 parsecs away.
bool StarAtTenParsecs(int32_t, int16_t packed[4], int32_t &parallax)
{
    packed[0] = 0;
    packed[1] = 32000;
    packed[2] = 0;
    packed[3] = 0;
    parallax = 4000;
    return true;
}

}  // namespace

TEST(SolarSystem, ShadowStarViewAndPartialRecomputes)
{
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    InitTime(time);
    CSolarSystem ss;
    InitSolarSystem(ss, &site, &time, nullptr);
    // The Earth's shadow lies opposite the Sun, at the Moon's distance.
    const CBodyPosition &sun = ss.bodies[0];
    const CBodyPosition &shadow = ss.bodies[11];
    double dot = sun.direction.x * shadow.direction.x + sun.direction.y * shadow.direction.y +
                 sun.direction.z * shadow.direction.z;
    EXPECT_LT(dot, -0.9999);
    EXPECT_NEAR(shadow.direction.radius, ss.moons[1].direction.radius, 1e-4);

    // Updating one body moves it and keeps the others.
    CBodyPosition mars = ss.bodies[4], venus = ss.bodies[2];
    TimeAdd(time, 10, 0);
    SolarSystemUpdateBody(ss, 4, false);
    EXPECT_NE(ss.bodies[4].direction.x, mars.direction.x);
    EXPECT_EQ(ss.bodies[2].direction.x, venus.direction.x);
    // Recompute-all leaves the theories alone.
    CSphericalVector jupiter = ss.ephemeris.bodies[5];
    SolarSystemRecomputeAll(ss);
    EXPECT_EQ(ss.ephemeris.bodies[5].x, jupiter.x);

    // From 10 parsecs out toward RA 90 (at the far point of the journey, a
    // ratio of 1 walks a circle), the Sun is about 10 parsecs away.
    SetStarParallaxLookup(StarAtTenParsecs);
    SiteSetKind(site, SITE_STARS);
    SiteSetTravelRatio(site, 1000);
    SiteSetTravelProgress(site, 50000000);
    SolarSystemSetTime(ss, ALL_BODIES, ALL_BODIES);
    EXPECT_NEAR(ss.bodies[0].direction.radius / 206264.8, 10.0 * std::sqrt(2.0), 0.01);
    // Without its star the site keeps its last place.
    SetStarParallaxLookup(nullptr);
    double before = ss.observer.radius;
    SolarSystemSetTime(ss, ALL_BODIES, ALL_BODIES);
    EXPECT_NEAR(ss.observer.radius, before, 1e-6 * before);
    FreeSolarSystem(ss);
}
