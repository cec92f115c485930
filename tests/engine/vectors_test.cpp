#include "engine/angles.h"
#include "engine/vectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

void ExpectVecNear(const Vec3 &a, const Vec3 &b, double tol)
{
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tol) << "component " << i;
}

}  // namespace

TEST(Vectors, MicroRoundTripKeepsRanges)
{
    std::mt19937 gen(5);
    std::uniform_int_distribution<SInt32> lonD(0, 359999999), latD(-89999999, 89999999);
    for (int i = 0; i < 20000; ++i) {
        SInt32 lon = lonD(gen), lat = latD(gen), lon2, lat2;
        VectorToMicro(VectorFromMicro(lon, lat), lon2, lat2);
        ASSERT_GE(lon2, 0);
        ASSERT_LT(lon2, 360000000);
        ASSERT_NEAR(lat2, lat, 1) << lat;
        SInt32 dl = lon2 - lon;
        NormalizeMicro180(dl);
        ASSERT_LE(std::abs(dl), std::abs(lat) > 89000000 ? 100 : 1) << lon << " " << lat;
    }
    SInt32 lon, lat;
    XYZToMicro(0, 0, 1, lon, lat);
    EXPECT_EQ(lat, 89999999);            // pi/2 x 57295779.51308232 truncates just below
    XYZToMicro(1, -1e-12, 0, lon, lat);  // a hair below longitude 0
    EXPECT_EQ(lon, 0);
    XYZToMicro(1, -1e-7, 0, lon, lat);
    EXPECT_EQ(lon, 359999995);
    double rl, rb;
    VectorToRadians({1, -1e-300, 0}, rl, rb);
    EXPECT_GE(rl, 0);
    EXPECT_LT(rl, TWO_PI);
}

TEST(Vectors, IntVectorRoundsAndSaturatesAsTheLongRounding)
{
    // The 16-bit form without a branch on the sign: every component must be
    // what rounding to 32 bits and then saturating to 16 gives.
    auto reference = [](double x) -> SInt16 {
        const SInt32 r = RoundToLong(x * 32000.0);
        return SInt16(r > 32767 ? 32767 : r < -32768 ? -32768 : r);
    };
    const double h = 1.0 / 64000;  // half a unit of the 16-bit form
    const double inf = INFINITY;
    std::vector<double> xs = {0.0,           -0.0,           h,        -h,          3 * h,      -3 * h,
                              h * 0.999999,  -h * 0.999999,  1.0,      -1.0,        1.0239,     -1.0241,
                              32767.49 / 32000, 32767.5 / 32000, -32768.49 / 32000, -32768.5 / 32000, 1e300, -1e300,
                              inf,           -inf,           std::nan(""), 5e-324,  -5e-324,    2147483647.0};
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> d(-1.1, 1.1);
    for (int i = 0; i < 20000; ++i) xs.push_back(d(gen));
    // Values a hair either side of every half between two units near the ends and the middle.
    for (int k : {-32769, -32768, -16001, -1, 0, 1, 16000, 32766, 32767}) {
        const double half = (k + 0.5) / 32000;
        xs.push_back(std::nextafter(half, -inf));
        xs.push_back(half);
        xs.push_back(std::nextafter(half, inf));
    }
    for (double x : xs) {
        const Vec16 v = VectorToIntVector({x, -x, x * 0.5});
        ASSERT_EQ(v[0], reference(x)) << x;
        ASSERT_EQ(v[1], reference(-x)) << x;
        ASSERT_EQ(v[2], reference(x * 0.5)) << x;
    }
}

TEST(Vectors, FromRadiansKeepsEachAnglesOwnSineAndCosine)
{
    // Points along a parallel, along a meridian, then back and forth: every
    // one must be the vector of its own angles, signed zeros included.
    auto direct = [](double lon, double lat) {
        const double cl = std::cos(lat);
        return Vec3{cl * std::cos(lon), cl * std::sin(lon), std::sin(lat)};
    };
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k <= 36; ++k) pts.push_back({k * 0.1745, 0.6});
    for (int k = -9; k <= 9; ++k) pts.push_back({1.2, k * 0.1745});
    const double edge[][2] = {{0.0, 0.0}, {0.0, -0.0}, {-0.0, 0.0}, {-0.0, -0.0}, {0.0, 0.0},    {3.0, -0.0},
                              {3.0, 0.0}, {-0.0, 1.5}, {0.0, 1.5},  {1.0, 1.0},   {1.0, -1.0},   {-1.0, -1.0},
                              {1.0, 1.0}, {M_PI, M_PI / 2}, {M_PI, -M_PI / 2}, {1e-300, -1e-300}, {-1e-300, 1e-300}};
    for (auto &e : edge) pts.push_back({e[0], e[1]});
    for (auto [lon, lat] : pts) {
        const Vec3 got = VectorFromRadians(lon, lat), want = direct(lon, lat);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(got[i], want[i]) << lon << " " << lat << " component " << i;
            ASSERT_EQ(std::signbit(got[i]), std::signbit(want[i])) << lon << " " << lat << " component " << i;
        }
    }
}

TEST(Vectors, UnitVectorAndFallback)
{
    Vec3 v;
    EXPECT_DOUBLE_EQ(MakeUnitVector(0, 3, 4, v), 5.0);
    ExpectVecNear(v, {0, 0.6, 0.8}, 1e-15);
    EXPECT_EQ(MakeUnitVector(0, 0, 0, v), 0.0);
    EXPECT_EQ(v, (Vec3{1, 0, 0}));
    MakeUnitVector(std::nan(""), 1, 1, v);
    EXPECT_EQ(v, (Vec3{1, 0, 0}));
    Vec3 w{0, 0, -2};
    NormalizeVector(w);
    EXPECT_EQ(w, (Vec3{0, 0, -1}));
    EXPECT_DOUBLE_EQ(VectorDistance({1, 0, 0}, {0, 1, 0}), std::sqrt(2.0));
    EXPECT_EQ(VectorAddScaled({1, 1, 1}, 2, {1, 0, -1}), (Vec3{3, 1, -1}));
}

TEST(Vectors, IntegerForms)
{
    EXPECT_EQ(IntVectorFromTenths(0, 900), (Vec16{0, 0, 32000}));
    EXPECT_EQ(IntVectorFromTenths(900, 0), (Vec16{0, 32000, 0}));
    EXPECT_EQ(IntVectorFromTenths(1800, -900), (Vec16{0, 0, -32000}));
    EXPECT_EQ(IntVectorFromMilli(270000, 0), (Vec16{0, -32000, 0}));
    EXPECT_EQ(VectorToIntVector({0.5, -0.5, 1.0 / 64000}), (Vec16{16000, -16000, 1}));
    EXPECT_EQ(VectorToIntVector({2, -2, 0}), (Vec16{32767, -32768, 0}));
    ExpectVecNear(IntVectorToVector({16000, 0, -32000}), {0.5, 0, -1}, 0);
    for (SInt32 lat = -80000; lat <= 80000; lat += 7919)
        for (SInt32 lon = 0; lon < 360000; lon += 12347) {
            SInt32 lon2, lat2;
            IntVectorToMilli(IntVectorFromMilli(lon, lat), lon2, lat2);
            EXPECT_NEAR(lat2, lat, 10) << lon << " " << lat;
            SInt32 dl = lon2 - lon;
            NormalizeMilli180(dl);
            EXPECT_LE(std::abs(dl), 20) << lon << " " << lat;
            EXPECT_GE(lon2, 0);
            EXPECT_LT(lon2, 360000);
        }
}

TEST(Vectors, AnglesBetweenDirections)
{
    Vec16 a = IntVectorFromTenths(123, 456);
    Vec16 opposite{SInt16(-a[0]), SInt16(-a[1]), SInt16(-a[2])};
    EXPECT_EQ(IntVectorAngleTenths(a, a), 0);
    EXPECT_EQ(IntVectorAngleTenths(a, opposite), 1800);
    EXPECT_EQ(IntVectorAngleTenths({32000, 0, 0}, {0, 32000, 0}), 900);
    EXPECT_EQ(IntVectorDot({32000, 0, 0}, {16000, 0, 0}), 16000);
    EXPECT_EQ(VectorAngleMicro({1, 0, 0}, {0, 1, 0}), 90000000);
    EXPECT_EQ(VectorAngleMicro({1, 0, 0}, {-1, 0, 0}), 180000000);
    EXPECT_EQ(VectorAngleMicro({1, 0, 0}, {1, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(ChordToAngle(2.0000000000000004), 3.141592653589793);
    EXPECT_EQ(SeparationMicro(0, 0, 90000000, 0), 90000000);
    EXPECT_NEAR(SeparationMicro(10000000, 0, 190000000, 0), 180000000, 2);  // the chord is blunt at the antipode
    EXPECT_EQ(SeparationMicro(0, 90000000, 123456789, 90000000), 0);
    // small separations through the chord keep their precision
    EXPECT_EQ(SeparationMicro(100000000, 20000000, 100000000, 20000001), 1);
    EXPECT_NEAR(SeparationRadians(0, 0, 1e-9, 0), 1e-9, 1e-20);
}

TEST(Vectors, PositionAngleFromTheNorthThroughTheEast)
{
    struct Case {
        SInt32 lon1, lat1, lon2, lat2, want;
    };
    const Case cases[] = {
        {100000000, 10000000, 100000000, 11000000, 0},   // north
        {100000000, 10000000, 101000000, 10000000, 90},  // east: larger longitude
        {100000000, 10000000, 100000000, 9000000, 180},  // south
        {100000000, 10000000, 99000000, 10000000, 270},  // west
        {359500000, 0, 500000, 0, 90},                   // east across longitude 0
        {500000, 0, 359500000, 0, 270},                  // west across longitude 0
        {100000000, 10000000, 101000000, 11000000, 44},  // 44.43
        {100000000, 10000000, 99000000, 9000000, 225},
        {100000000, 10000000, 100000000, 10000000, 90},  // same point: no direction, cos A taken as 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(PositionAngleDegrees(c.lon1, c.lat1, c.lon2, c.lat2), c.want)
            << c.lon1 << " " << c.lat1 << " -> " << c.lon2 << " " << c.lat2;
}

TEST(Vectors, RayAndSphere)
{
    double nearD = -1, closest = -1;
    EXPECT_EQ(IntersectRaySphere({10, 0, 0}, 2, {0, 0, 0}, {1, 0, 0}, nearD, closest), 1);
    EXPECT_DOUBLE_EQ(nearD, 8);
    EXPECT_DOUBLE_EQ(closest, 10);
    nearD = -1;
    EXPECT_EQ(IntersectRaySphere({10, 5, 0}, 2, {0, 0, 0}, {1, 0, 0}, nearD, closest), 0);
    EXPECT_DOUBLE_EQ(closest, 10);
    EXPECT_EQ(nearD, -1);
    EXPECT_EQ(IntersectRaySphere({-10, 0, 0}, 2, {0, 0, 0}, {1, 0, 0}, nearD, closest), 0);
    EXPECT_EQ(closest, 0);
}

TEST(Matrices, RotationsAgreeInBothForms)
{
    Mat16 rz;
    IntRotationMatrixMilli(3, rz, 90000);
    EXPECT_EQ(rz, (Mat16{{{0, 32000, 0}, {-32000, 0, 0}, {0, 0, 32000}}}));
    Mat16 rx;
    IntRotationMatrixMilli(1, rx, 30000);
    Vec3 v = VectorFromMicro(40000000, 25000000);
    Vec3 w = v;
    RotateVectorX(w, 30.0);
    Vec16 wi = IntMatrixApply(rx, VectorToIntVector(v));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(wi[i], w[i] * 32000, 2.0);
    Mat16 ry;
    IntRotationMatrixMilli(2, ry, -70000);
    w = v;
    RotateVectorY(w, -70.0);
    wi = IntMatrixApply(ry, VectorToIntVector(v));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(wi[i], w[i] * 32000, 2.0);
    // the transpose undoes the rotation
    Vec16 back = IntMatrixTransposeApply(ry, wi);
    Vec16 orig = VectorToIntVector(v);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], orig[i], 2);
    // B A in place equals the product taken the other way round
    Mat16 p, a = rx;
    IntMatrixMultiply(rz, rx, p);
    IntMatrixMultiplyInPlace(a, rz);
    EXPECT_EQ(a, p);
    IntMatrixMultiply(p, p, p);  // the output may be a factor
    Mat3 dz{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}, dp;
    MatrixMultiply(dz, dz, dp);
    EXPECT_EQ(dp, (Mat3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}));
    Vec3 u{0.3, 0.4, 0.5};
    Vec3 z = u;
    RotateVectorZ(z, 90.0);
    ExpectVecNear(MatrixApply(dz, u), z, 1e-15);
    ExpectVecNear(MatrixTransposeApply(dz, MatrixApply(dz, u)), u, 1e-15);
}
