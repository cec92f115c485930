// The orbit table: housekeeping, catalogue conversions, the settings
// document block, and Kepler positions.

#include "engine/orbit_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/julian_time.h"
#include "engine/orbit_kepler.h"
#include "engine/spherical_vector.h"

namespace {

COrbitRecord Asteroid(const char *name, double a, double e)
{
    COrbitRecord r{};
    std::strcpy(r.name, name);
    r.a = a;
    r.e = e;
    r.i = 0.1;
    r.node = 1.0;
    r.peri = 2.0;
    r.meanAnomaly = 0.5;
    r.epoch = 2451700.5;
    r.equinox = 2451545;
    r.form = FORM_ASTEROID;
    ComputeAsteroidFormConstants(r, false, false);
    SetOrbitDisplayDefaults(r);
    return r;
}

void Fill(const std::vector<const char *> &names)
{
    ClearOrbitTable();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i]) *GetOrbitRecord(static_cast<int>(i)) = Asteroid(names[i], 2.5, 0.1);
    CountOrbitRecords();
}

// Small stand-ins for the catalogue resources, built with the encoders.
std::vector<uint8_t> CometTable()
{
    CCometElementRecord c{};
    std::strcpy(c.name, "Example                    ");
    std::strcpy(c.designation, "C/2004 X1    ");
    c.perihelionDay = 110663;  // 11 July, 0.0663 day
    c.month = 7;
    c.year = 2004;
    c.q = 12345678;  // 1.2345678 AU
    c.e = 99000000;  // 0.99
    c.peri = 10000000;
    c.node = 20000000;
    c.incl = 30000000;
    std::vector<uint8_t> bytes(2 * COMET_ELEMENT_RECORD_SIZE);
    EncodeCometElementRecord(c, bytes.data());
    c.e = 100000050;  // 1.0000005: a parabola
    std::strcpy(c.name, "Parabolic");
    EncodeCometElementRecord(c, bytes.data() + COMET_ELEMENT_RECORD_SIZE);
    return bytes;
}

std::vector<uint8_t> AsteroidTable()
{
    CAsteroidElementRecord a{};
    std::strcpy(a.name, "Testoid         ");
    a.number = 99;
    a.a = 25000000;
    a.e = 10000000;
    a.incl = 5000000;
    std::vector<uint8_t> bytes(ASTEROID_ELEMENT_RECORD_SIZE);
    EncodeAsteroidElementRecord(a, bytes.data());
    return bytes;
}

int gMenuRebuilds = 0;

}  // namespace

TEST(OrbitTable, CompactKeepsOrderAndCounts)
{
    Fill({nullptr, "B", "C", "D", "E", nullptr, nullptr, "H", "I"});
    EXPECT_EQ(CountOrbitRecords(), 0);  // the first empty record ends the used part
    EXPECT_EQ(CompactOrbitTable(), 6);
    const char *expected[] = {"B", "C", "D", "E", "H", "I"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(GetOrbitRecord(i)->name, expected[i]);
    EXPECT_EQ(GetOrbitType(6), ORBIT_EMPTY);
    ExcludeOrbitRecord(1);
    EXPECT_EQ(FindNthOrbitOfType(1, ORBIT_ASTEROID), 2);
    EXPECT_EQ(FindOrbitByName("C", ORBIT_ASTEROID), -1);  // excluded records are not found
    EXPECT_EQ(RefreshOrbitTable(), 5);
    EXPECT_STREQ(GetOrbitRecord(1)->name, "D");
    int n;
    EXPECT_NE(GetOrbitPath(1, n), nullptr);  // the refresh built the polylines
    EXPECT_EQ(n, 361);
    EXPECT_EQ(FindNthOrbitOfType(7, ORBIT_ASTEROID), 0xFFFF);
}

TEST(OrbitTable, AFullTableRefusesAdditions)
{
    ClearOrbitTable();
    for (int i = 0; i < ORBIT_TABLE_SIZE; ++i) *GetOrbitRecord(i) = Asteroid("Full", 2.5, 0.1);
    std::strcpy(GetOrbitRecord(255)->name, "Last");
    EXPECT_EQ(FindFreeOrbitSlot(), -1);
    EXPECT_EQ(GetFreeOrbitRecord(), nullptr);
    std::vector<uint8_t> asteroids = AsteroidTable();
    SetAsteroidElementTable(asteroids.data(), asteroids.size());
    EXPECT_EQ(AddCatalogueOrbit(ORBIT_ASTEROID, 0), 0);
    EXPECT_EQ(AddAsteroidGroup(0), nullptr);
    EXPECT_STREQ(GetOrbitRecord(255)->name, "Last");
    SetAsteroidElementTable(nullptr, 0);
    ClearOrbitTable();
}

TEST(OrbitTable, CatalogueConversions)
{
    ClearOrbitTable();
    std::vector<uint8_t> comets = CometTable(), asteroids = AsteroidTable();
    SetCometElementTable(comets.data(), comets.size() + 7);  // a ragged tail is not a record
    SetAsteroidElementTable(asteroids.data(), asteroids.size());
    EXPECT_EQ(CometTableCount(), 2);
    EXPECT_EQ(AddCatalogueOrbit(ORBIT_COMET, 0), 1);
    EXPECT_EQ(AddCatalogueOrbit(ORBIT_COMET, 0), 0);  // same name and designation
    EXPECT_EQ(AddCatalogueOrbit(ORBIT_COMET, 1), 1);
    EXPECT_EQ(AddCatalogueOrbit(ORBIT_ASTEROID, 0), 1);
    EXPECT_EQ(AddCatalogueOrbit(ORBIT_ASTEROID, 5), 0);  // outside the table
    const COrbitRecord &comet = *GetOrbitRecord(0);
    EXPECT_STREQ(comet.name, "Example");
    EXPECT_STREQ(comet.designation, "C/2004 X1");
    CJulianTime t;
    TimeSetCalendar(t, 2004, 7, 11, 0);
    // 0.0663 day is 5728.32 s; the calendar date holds whole seconds.
    EXPECT_NEAR(comet.T, TimeGetJulianDate(t) + 5728.0 / 86400.0, 1e-7);
    EXPECT_EQ(comet.kind, ORBIT_ELLIPTIC);
    EXPECT_EQ(comet.periodic, 0);
    EXPECT_NEAR(comet.a, 1.2345678 / 0.01, 1e-6);
    const COrbitRecord &parabola = *GetOrbitRecord(1);
    EXPECT_EQ(parabola.kind, ORBIT_PARABOLIC);
    EXPECT_EQ(parabola.e, 1.0);
    EXPECT_EQ(parabola.a, parabola.q);
    const COrbitRecord &asteroid = *GetOrbitRecord(2);
    EXPECT_STREQ(asteroid.name, "Testoid");
    EXPECT_EQ(asteroid.number, 99);
    EXPECT_NEAR(asteroid.n, 0.017202099 / std::pow(2.5, 1.5), 1e-12);
    EXPECT_EQ(asteroid.tailLength, 0);
    EXPECT_STREQ(GetAsteroidRecordOrDefault(4000).name, "Group Asteroid");
    SetCometElementTable(nullptr, 0);
    SetAsteroidElementTable(nullptr, 0);
}

TEST(OrbitTable, ElementFormsAndRefusals)
{
    // The asteroid form has no parabola.
    COrbitRecord r = Asteroid("Near", 2.0, 1.0000005);
    EXPECT_EQ(r.e, 0.9999);
    EXPECT_EQ(r.kind, ORBIT_ELLIPTIC);
    // A satellite is never recomputed as an asteroid.
    COrbitRecord sat{};
    sat.type = ORBIT_SATELLITE;
    sat.form = FORM_TWO_LINE;
    sat.n = 15.5;
    COrbitRecord before = sat;
    EXPECT_FALSE(RecomputeOrbitConstants(sat));
    EXPECT_EQ(std::memcmp(&sat, &before, sizeof sat), 0);
    // Elements that give no orbit are refused and give no position.
    CSphericalVector v;
    COrbitRecord bad = Asteroid("Zero", 0.0, 0.1);
    EXPECT_FALSE(ComputeOrbitPosition(bad, 2451545.0, v));
    EXPECT_EQ(v.x, 0.0);
    COrbitRecord comet{};
    comet.q = 0.0;
    comet.e = 1.0;
    EXPECT_FALSE(ComputeCometFormConstants(comet, false));
    comet.kind = ORBIT_PARABOLIC;
    EXPECT_FALSE(ComputeOrbitPosition(comet, 2451545.0, v));
    comet.kind = 9;
    comet.q = 1.0;
    comet.n = 0.01;
    EXPECT_FALSE(ComputeOrbitPosition(comet, 2451545.0, v));
}

TEST(Kepler, SolversConvergeAndStop)
{
    for (double e : {0.0, 0.1, 0.5, 0.9, 0.99, 0.999999}) {
        for (double M : {1e-6, 0.3, 1.0, 3.0, 3.14159, 5.0}) {
            double E = SolveKeplerElliptic(M, e);
            EXPECT_NEAR(E - e * std::sin(E), M, 1e-8) << M << " " << e;
        }
    }
    for (double W : {-50.0, -1.0, 0.0, 0.5, 30.0, 1e4}) {
        double s = SolveParabolic(W);
        EXPECT_NEAR(s * s * s + 3 * s, W, 1e-6 * std::max(1.0, std::fabs(W))) << W;
    }
    for (double e : {1.0001, 1.2, 3.0, 50.0}) {
        for (double M : {-20.0, -0.1, 0.01, 2.0, 100.0}) {
            double H = SolveKeplerHyperbolic(M, e);
            EXPECT_NEAR(e * std::sinh(H) - H, M, 1e-6 * std::max(1.0, std::fabs(M))) << M << " " << e;
        }
    }
    EXPECT_TRUE(std::isnan(SolveKeplerElliptic(NAN, 0.5)));
}

TEST(Kepler, AnomaliesAndPositions)
{
    // E exactly pi gives a true anomaly of exactly pi.
    COrbitRecord r = Asteroid("Pi", 2.0, 0.3);
    double dist, v;
    ASSERT_TRUE(OrbitAnomalyElliptic(r, r.T + M_PI / r.n, dist, v));
    EXPECT_EQ(v, M_PI);
    EXPECT_NEAR(dist, 2.0 * 1.3, 1e-9);
    // The node moves with precession from the equinox to the date, not to
    // the perihelion: two records with different T but the same date and
    // anomaly lie at the same place.
    COrbitRecord a = Asteroid("A", 2.0, 0.0);
    a.i = 0.0;
    a.peri = 0.0;
    a.node = 0.0;
    CSphericalVector p;
    double t = 2451545.0 + 36525.0;
    ASSERT_TRUE(ComputeOrbitPosition(a, t, p));
    double u;
    OrbitAnomalyElliptic(a, t, dist, u);
    double expected = u + 36525.0 * 6.675e-7;
    EXPECT_NEAR(std::atan2(p.y, p.x), std::remainder(expected, 2 * M_PI), 1e-9);
    EXPECT_NEAR(p.radius, 2.0, 1e-9);
}

TEST(Kepler, Polylines)
{
    COrbitRecord comet{};
    comet.q = 1.0;
    comet.i = 0.2;
    for (double e : {0.5, 1.000001, 1.5, 1.05}) {
        comet.e = e;
        std::vector<double> pts = BuildOrbitPathPoints(comet);
        size_t n = pts.size() / 3;
        if (e < 1.0) {
            EXPECT_EQ(n, 361u);
        } else if (e < 1.00001) {
            EXPECT_EQ(n, 309u);  // near-parabolic: -154 .. 154 degrees
        } else {
            EXPECT_LE(n, 359u);
            double far = 0;
            for (size_t k = 0; k < n; ++k)
                far = std::max(far, std::hypot(pts[3 * k], std::hypot(pts[3 * k + 1], pts[3 * k + 2])));
            EXPECT_LE(far, 20.0 * 1.0 * 1.0001) << e;
        }
    }
    comet.q = 0.0;
    EXPECT_TRUE(BuildOrbitPathPoints(comet).empty());
}

TEST(OrbitDocument, RoundTripAndDamagedRecords)
{
    Fill({"One", "Two", "Three"});
    COrbitTableHooks hooks{};
    hooks.rebuildMenus = [] { ++gMenuRebuilds; };
    SetOrbitTableHooks(hooks);
    std::vector<uint8_t> block(3 * ORBIT_RECORD_SIZE);
    ASSERT_EQ(WriteAscomTable(block.data(), block.size()), 3);
    // The record's bytes are little-endian field by field.
    EXPECT_EQ(block[47], ORBIT_ASTEROID);
    double a;
    std::memcpy(&a, block.data() + 104, 8);
    EXPECT_EQ(a, 2.5);

    std::vector<uint8_t> damaged = block;
    std::memset(damaged.data() + ORBIT_RECORD_SIZE, 'x', 28);  // name without its NUL
    int32_t count = 3;
    gMenuRebuilds = 0;
    EXPECT_EQ(ReadAscomTable(damaged.data(), damaged.size(), false, count), 2);
    EXPECT_EQ(gMenuRebuilds, 1);
    EXPECT_STREQ(GetOrbitRecord(0)->name, "One");
    EXPECT_STREQ(GetOrbitRecord(1)->name, "Three");

    damaged = block;
    damaged[47] = 3;                      // no such type
    damaged[ORBIT_RECORD_SIZE + 46] = 7;  // no such orbit kind
    double nan = NAN;
    std::memcpy(damaged.data() + 2 * ORBIT_RECORD_SIZE + 128, &nan, 8);  // eccentricity
    count = 3;
    EXPECT_EQ(ReadAscomTable(damaged.data(), damaged.size(), false, count), 0);
    EXPECT_EQ(CountOrbitRecords(), 0);

    // Short data: what is whole is kept, the result says the read failed.
    count = 3;
    EXPECT_EQ(ReadAscomTable(block.data(), 2 * ORBIT_RECORD_SIZE + 10, false, count), -1);
    EXPECT_EQ(CountOrbitRecords(), 2);

    // A count of 0 leaves the table empty and rebuilds the menus.
    count = 0;
    gMenuRebuilds = 0;
    EXPECT_EQ(ReadAscomTable(block.data(), block.size(), false, count), 0);
    EXPECT_EQ(CountOrbitRecords(), 0);
    EXPECT_EQ(gMenuRebuilds, 1);

    // A big-endian record reads the same.
    COrbitRecord r = Asteroid("Big", 3.0, 0.2), back{};
    uint8_t le[ORBIT_RECORD_SIZE], be[ORBIT_RECORD_SIZE];
    EncodeOrbitRecord(r, le);
    std::memcpy(be, le, ORBIT_RECORD_SIZE);
    auto swap = [&](int offset, int size) { std::reverse(be + offset, be + offset + size); };
    for (int o : {42, 44, 50, 52, 54, 56, 58, 72, 74, 76, 78, 80, 82, 84, 86, 88, 90}) swap(o, 2);
    for (int o : {60, 64, 68, 92, 96, 100}) swap(o, 4);
    for (int o = 104; o < 192; o += 8) swap(o, 8);
    DecodeOrbitRecord(be, true, back);
    EXPECT_EQ(std::memcmp(&r, &back, sizeof r), 0);
    SetOrbitTableHooks(COrbitTableHooks{});
}

TEST(OrbitTable, DefaultTable)
{
    SetDefaultOrbitTable();
    EXPECT_EQ(CountOrbitRecords(), 16);
    EXPECT_EQ(CountOrbitsOfType(ORBIT_COMET), 6);
    EXPECT_EQ(CountOrbitsOfType(ORBIT_ASTEROID), 6);
    EXPECT_EQ(CountOrbitsOfType(ORBIT_SATELLITE), 4);
    EXPECT_STREQ(GetOrbitRecord(3)->name, "Halley");
    EXPECT_EQ(GetOrbitRecord(3)->periodic, 1);
    EXPECT_EQ(GetOrbitShowFlags(0), 0x403);
    EXPECT_EQ(GetOrbitRecord(12)->type, ORBIT_SATELLITE);
    EXPECT_NEAR(GetOrbitRecord(12)->i, 51.64 * M_PI / 180, 1e-12);
    EXPECT_EQ(GetOrbitMenuItem(12), 8);
    EXPECT_EQ(OrbitTypeFromMenuItem(3), ORBIT_COMET | ORBIT_ASTEROID);
    ClearOrbitTable();
}
