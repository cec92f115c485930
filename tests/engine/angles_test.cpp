#include "engine/angles.h"
#include "toolbox/qdglobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(RoundToLong, HalvesGoAwayFromZero)
{
    struct Case {
        double x;
        SInt32 want;
    };
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {0.0, 0},
        {0.4999, 0},
        {-0.4999, 0},
        {1.5, 2},
        {-1.5, -2},
        {2147483646.4, 2147483646},
        {-2147483647.6, INT32_MIN},
    };
    for (const Case &c : cases) EXPECT_EQ(RoundToLong(c.x), c.want) << c.x;
    EXPECT_EQ(RoundToInteger(-7.5), -8);
    EXPECT_EQ(DegreesToMicro(-12.3456785), -12345679);
}

TEST(RoundToLong, SaturatesWhatDoesNotFit)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RoundToLong(std::nan("")), 0);
    EXPECT_EQ(RoundToLong(inf), INT32_MAX);
    EXPECT_EQ(RoundToLong(-inf), INT32_MIN);
    EXPECT_EQ(RoundToLong(3e9), INT32_MAX);
    EXPECT_EQ(RoundToLong(2147483647.5), INT32_MAX);
    EXPECT_EQ(RoundToLong(-3e9), INT32_MIN);
    EXPECT_EQ(TruncToLong(-1e300), INT32_MIN);
    EXPECT_EQ(TruncToLong(-2.9), -2);
    EXPECT_EQ(DegreesToMicro(1e10), INT32_MAX);
}

TEST(Clamps, PinAndRangeAndAbs)
{
    EXPECT_EQ(PinShort(5, 0, 3), 3);
    EXPECT_EQ(PinShort(-5, 0, 3), 0);
    EXPECT_EQ(PinShort(5, 10, 3), 3);  // the high bound is applied last
    EXPECT_EQ(PinLong(5, 10, 3), 3);
    EXPECT_EQ(PinLong(-7, -5, 5), -5);
    EXPECT_TRUE(ShortInRange(3, 3, 3));
    EXPECT_FALSE(ShortInRange(4, 3, 3));
    EXPECT_EQ(MaxShort(-1, 2), 2);
    EXPECT_EQ(MinShort(-1, 2), -1);
    EXPECT_EQ(AbsLong(-5), 5);
    EXPECT_EQ(AbsLong(INT32_MIN), INT32_MAX);
    EXPECT_EQ(HypotLong(3, 4), 5);
    EXPECT_EQ(HypotLong(INT32_MIN, INT32_MIN), INT32_MAX);
    EXPECT_EQ(FracDouble(-2.25), -0.25);
    EXPECT_EQ(TruncDouble(-2.75), -2.0);
    EXPECT_EQ(PinDouble(2.0, -1.0, 1.0), 1.0);
}

TEST(Normalizers, IntegerUnits)
{
    struct Case {
        SInt32 in, want;
    };
    auto check = [](SInt32 (*f)(SInt32 &), std::initializer_list<Case> cases, const char *name) {
        for (const Case &c : cases) {
            SInt32 a = c.in;
            EXPECT_EQ(f(a), c.want) << name << " " << c.in;
            EXPECT_EQ(a, c.want) << name << " " << c.in;
        }
    };
    check(NormalizeMicro360, {{0, 0}, {360000000, 0}, {-1, 359999999}, {INT32_MIN, 12516352}, {INT32_MAX, 347483647}},
          "NormalizeMicro360");
    check(NormalizeMicro180, {{180000000, 180000000}, {-180000000, 180000000}, {180000001, -179999999}, {-5, -5}},
          "NormalizeMicro180");
    check(FoldMicroLatitude,
          {{100000000, 80000000},
           {-100000000, -80000000},
           {90000000, 90000000},
           {-90000000, -90000000},
           {270000000, -90000000},
           {400000000, 40000000}},
          "FoldMicroLatitude");
    check(ReflectMicroAngle, {{0, 180000000}, {180000000, 0}, {270000000, 270000000}, {INT32_MIN, 167483648}},
          "ReflectMicroAngle");
    check(NormalizeMilli360, {{-360000, 0}, {720001, 1}, {INT32_MIN, 276352}}, "NormalizeMilli360");
    check(NormalizeMilli180, {{-180000, 180000}, {180001, -179999}}, "NormalizeMilli180");
    check(FoldMilliLatitude, {{100000, 80000}, {-90001, -89999}, {500000, 40000}}, "FoldMilliLatitude");
}

TEST(Normalizers, Tenths)
{
    struct Case {
        SInt16 in, want;
    };
    auto check = [](SInt16 (*f)(SInt16 &), std::initializer_list<Case> cases, const char *name) {
        for (const Case &c : cases) {
            SInt16 a = c.in;
            EXPECT_EQ(f(a), c.want) << name << " " << c.in;
        }
    };
    check(NormalizeTenths360, {{3600, 0}, {-1, 3599}, {-32768, 3232}, {32767, 367}}, "NormalizeTenths360");
    check(NormalizeTenths180, {{1800, 1800}, {-1800, 1800}, {1801, -1799}}, "NormalizeTenths180");
    check(FoldTenthsLatitude, {{1000, 800}, {-1000, -800}, {-900, -900}, {2700, -900}}, "FoldTenthsLatitude");
}

TEST(Normalizers, Floating)
{
    double a = 7.0;
    EXPECT_NEAR(Normalize2PiOnce(a), 7.0 - TWO_PI, 1e-15);
    a = -1.0;
    EXPECT_NEAR(Normalize2PiOnce(a), TWO_PI - 1.0, 1e-15);
    a = 3 * TWO_PI + 1.0;  // only one turn is taken off
    EXPECT_NEAR(Normalize2PiOnce(a), 2 * TWO_PI + 1.0, 1e-12);
    a = -3 * TWO_PI - 1.0;
    EXPECT_NEAR(NormalizeRadians(a), TWO_PI - 1.0, 1e-12);
    double d = -725.0;
    EXPECT_DOUBLE_EQ(NormalizeDegrees360(d), 355.0);
}

TEST(Splitting, HoursDegreesMinutesWithCarries)
{
    struct Case {
        SInt32 micro;
        SInt32 a, b, c;
    };
    const Case hours[] = {
        {359999999, 0, 0, 0},                                       // every carry runs
        {15000000, 1, 0, 0},   {15000000 + 250000 + 625, 1, 1, 2},  // 1.5 tenths rounds up
        {-15000000, 23, 0, 0}, {187654321, 12, 30, 370},
    };
    for (const Case &c : hours) {
        SInt32 h, m, t;
        SplitHours(c.micro, h, m, t);
        EXPECT_EQ(h, c.a) << c.micro;
        EXPECT_EQ(m, c.b) << c.micro;
        EXPECT_EQ(t, c.c) << c.micro;
    }
    const Case degrees[] = {
        {359999999, 360, 0, 0},                                                                   // no wrap at 360
        {12500000, 12, 30, 0},  {-1000000, 359, 0, 0}, {45508333, 45, 30, 30}, {8333, 0, 0, 30},  // 29.9988 seconds
    };
    for (const Case &c : degrees) {
        SInt32 d, m, s;
        SplitDegrees(c.micro, d, m, s);
        EXPECT_EQ(d, c.a) << c.micro;
        EXPECT_EQ(m, c.b) << c.micro;
        EXPECT_EQ(s, c.c) << c.micro;
    }
    const Case dm[] = {{12500000, 12, 30, 0}, {12991667, 13, 0, 0}, {12008333, 12, 0, 0}, {-12500000, -12, -30, 0}};
    for (const Case &c : dm) {
        SInt32 d, m;
        SplitDegreesMinutes(c.micro, d, m);
        EXPECT_EQ(d, c.a) << c.micro;
        EXPECT_EQ(m, c.b) << c.micro;
    }
}

TEST(RandomDirections, StayInRangeAndFollowTheGenerator)
{
    qd.randSeed = 12345;
    for (int i = 0; i < 20000; ++i) {
        SInt16 lon = RandomTenths();
        ASSERT_GE(lon, 0);
        ASSERT_LT(lon, 3600);
        SInt16 lat = RandomLatitudeTenths();
        ASSERT_GE(lat, -900);
        ASSERT_LE(lat, 900);
    }
    qd.randSeed = 1;  // the first value of seed 1 is 16807
    EXPECT_EQ(RandomTenths(), 1847);
}

TEST(FloatingHelpers, TrigOfUnits)
{
    EXPECT_NEAR(SinMicro(30000000), 0.5, 1e-15);
    EXPECT_NEAR(CosMicro(60000000), 0.5, 1e-15);
    EXPECT_NEAR(SinDegrees(-30.0), -0.5, 1e-15);
    EXPECT_NEAR(CosDegrees(180.0), -1.0, 1e-15);
    EXPECT_DOUBLE_EQ(Hypot3(2, 3, 6), 7.0);
    EXPECT_DOUBLE_EQ(Hypot2(3, 4), 5.0);
}
