// The apparent orbit of a visual binary: Kepler's equation, the separation
// and position angle, the orbit's refusals and the plot's grid step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "catalog/binary_orbit_table.h"
#include "reports/binary_orbits.h"

namespace {

CBinaryOrbitRecord Record(UInt16 period, UInt16 axis, SInt16 incl, SInt16 node, SInt16 t, SInt16 ecc, SInt16 arg)
{
    CBinaryOrbitRecord r;
    std::strcpy(r.designation, "STF 1234");
    std::strcpy(r.name, "Test");
    r.period = period;
    r.semiAxis = axis;
    r.inclination = incl;
    r.node = node;
    r.periastronYear = t;
    r.eccentricity = ecc;
    r.periastronArg = arg;
    return r;
}

TEST(BinaryOrbits, SeparationAndAngleAlongACircularOrbit)
{
    // A circular orbit of 1": the companion at 90 degrees from the node of an
    // edge-on orbit sits on the primary (0, not 0/0); inclined by 60 degrees
    // it is cos 60 = 0.5" away, 90 degrees round from the node.
    struct Case {
        SInt16 inclination;
        double meanAnomaly;  // millidegrees
        SInt32 separation, angle;
    } cases[] = {
        {900, 90000, 0, -1},      // edge-on, 90 degrees from the node: no angle to speak of
        {600, 90000, 500, 1100},  // 60 degrees
        {600, 0, 1000, 200},      // at the node
        {0, 45000, 1000, 650},    // face-on: the angle runs with the anomaly
        {0, 350000, 1000, 100},   // past 360 degrees folds into 0..3599
    };
    for (const Case &c : cases) {
        CBinaryOrbit o;
        ASSERT_TRUE(MakeBinaryOrbit(Record(1000, 1000, c.inclination, 200, 20000, 0, 0), &o));
        SInt32 rho = -1, theta = -1;
        BinaryOrbitPosition(o, c.meanAnomaly, &rho, &theta);
        EXPECT_EQ(rho, c.separation) << c.inclination << " " << c.meanAnomaly;
        if (c.angle >= 0) {
            EXPECT_NEAR(theta, c.angle, 1) << c.inclination << " " << c.meanAnomaly;
        }
        EXPECT_TRUE(theta >= 0 && theta < 3600);
    }
}

TEST(BinaryOrbits, KeplerSolutionAndTrueAnomaly)
{
    for (double e : {0.0, 0.3, 0.9, 0.999}) {
        for (double m : {0.1, 1.0, 3.0, 5.5}) {
            const double big = SolveBinaryKepler(m, e);
            EXPECT_NEAR(big - e * std::sin(big), m, 1e-5) << e << " " << m;
        }
    }
    // M = 180 degrees: E = pi and the companion at apastron, r = a (1 + e).
    CBinaryOrbit o;
    ASSERT_TRUE(MakeBinaryOrbit(Record(1000, 1000, 0, 0, 20000, 500, 0), &o));
    SInt32 rho, theta;
    BinaryOrbitPosition(o, 180000, &rho, &theta);
    EXPECT_EQ(rho, 1500);
    EXPECT_NEAR(theta, 1800, 1);
}

TEST(BinaryOrbits, OrbitsThatCannotBeDrawnAreRefused)
{
    CBinaryOrbit o;
    EXPECT_FALSE(MakeBinaryOrbit(Record(1000, 1000, 0, 0, 0, 1000, 0), &o));  // e = 1
    EXPECT_FALSE(MakeBinaryOrbit(Record(1000, 1000, 0, 0, 0, 1200, 0), &o));
    EXPECT_FALSE(MakeBinaryOrbit(Record(0, 1000, 0, 0, 0, 100, 0), &o));  // no period
    EXPECT_TRUE(MakeBinaryOrbit(Record(1000, 1000, 0, 0, 0, 999, 0), &o));
    // A period above 3276.7 years is unsigned; the mean motion is not cut to
    // whole millidegrees.
    ASSERT_TRUE(MakeBinaryOrbit(Record(36000, 41150, 0, 0, 0, 0, 0), &o));
    EXPECT_DOUBLE_EQ(o.meanMotion, 10.0);
    ASSERT_TRUE(MakeBinaryOrbit(Record(26000, 41150, 0, 0, 0, 0, 0), &o));
    EXPECT_NEAR(o.meanMotion, 13.846153846, 1e-9);
}

TEST(BinaryOrbits, MeanAnomalyAcrossTheYears)
{
    CBinaryOrbit o;
    ASSERT_TRUE(MakeBinaryOrbit(Record(1000, 1000, 0, 0, 19900, 0, 0), &o));
    EXPECT_DOUBLE_EQ(BinaryMeanAnomalyAt(o, 19900), 0.0);
    EXPECT_DOUBLE_EQ(BinaryMeanAnomalyAt(o, 20150), 90000.0);
    EXPECT_DOUBLE_EQ(BinaryMeanAnomalyAt(o, 19650), 270000.0);  // before periastron
    EXPECT_DOUBLE_EQ(BinaryMeanAnomalyAt(o, -100), 0.0);        // year -10: 2000 years = 20 periods back
}

TEST(BinaryOrbits, GridStepBySemiAxis)
{
    const SInt32 cases[][2] = {{499, 50},    {500, 100},    {999, 100},    {1999, 200},    {4999, 500},
                               {9999, 1000}, {19999, 2000}, {41150, 5000}, {50000, 10000}, {65535, 10000}};
    for (const auto &c : cases) EXPECT_EQ(BinaryGridStep(c[0]), c[1]) << c[0];
}

TEST(BinaryOrbits, RecordsReadFieldByField)
{
    CBinaryOrbitRecord r = Record(36000, 41150, -900, 3599, -100, 999, 1800);
    std::strcpy(r.designation, "GRB  34");
    std::strcpy(r.name, "Groombr");
    UInt8 bytes[BINARY_ORBIT_RECORD_SIZE];
    EncodeBinaryOrbitRecord(r, bytes);
    EXPECT_EQ(bytes[22], 36000 >> 8);  // big-endian
    EXPECT_EQ(bytes[23], 36000 & 0xFF);
    const CBinaryOrbitRecord back = DecodeBinaryOrbitRecord(bytes);
    EXPECT_STREQ(back.designation, "GRB  34");
    EXPECT_STREQ(back.name, "Groombr");
    EXPECT_EQ(back.period, 36000);
    EXPECT_EQ(back.semiAxis, 41150);
    EXPECT_EQ(back.inclination, -900);
    EXPECT_EQ(back.node, 3599);
    EXPECT_EQ(back.periastronYear, -100);
    EXPECT_EQ(back.eccentricity, 999);
    EXPECT_EQ(back.periastronArg, 1800);
    // Text fields of a full eight characters still end.
    std::memset(bytes, 'X', 18);
    EXPECT_EQ(std::strlen(DecodeBinaryOrbitRecord(bytes).designation), 8u);
    EXPECT_EQ(std::strlen(DecodeBinaryOrbitRecord(bytes).name), 10u);
}

}  // namespace
