/*
 * Checks the integer trigonometry, in which sines are scaled to 32000 and angles are given in
 * tenths or thousandths of a degree. It starts with the lookup tables, then goes on to the sine,
 * arctangent and square root functions, and ends with the rounding division by 32000. Hand-worked
 * values pin exact results and edge cases, while sweeps and seeded random inputs compare the
 * functions with floating-point mathematics within a stated tolerance.
 */
#include "engine/int_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(IntTables, ComputedFromTheirFormulas)
{
    // The index is the angle in tenths of a degree, from 0 to 900, and the entry is 32000 times
    // the sine, rounded: entry 450 is 32000 * 0.70711 = 22627. The guard gives an interpolation
    // starting at entry 900 a neighbour to read.
    const IntSineTable &s = INT_SINE_TABLE();
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 56);
    EXPECT_EQ(s[2], 112);
    EXPECT_EQ(s[3], 168);
    EXPECT_EQ(s[4], 223);
    EXPECT_EQ(s[450], 22627);
    EXPECT_EQ(s[451], 22667);
    EXPECT_EQ(s[900], 32000);
    EXPECT_EQ(s[901], 32000);  // guard
    // The index is the ratio in thousandths and the entry its angle in thousandths of a degree:
    // atan(0.001) is 0.0573 degrees, hence 57.
    const IntAtanTable &a = INT_ATAN_TABLE();
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 57);
    EXPECT_EQ(a[2], 115);
    EXPECT_EQ(a[3], 172);
    EXPECT_EQ(a[999], 44971);
    EXPECT_EQ(a[1000], 45000);
    EXPECT_EQ(a[1001], 45000);  // guard
}

TEST(IntSinTenths, WorkedValues)
{
    struct Case {
        SInt32 a;
        SInt16 sin;
    };
    const Case cases[] = {{900, 32000}, {3600, 0},    {-900, -32000},  {1800, 0}, {2700, -32000},
                          {0, 0},       {300, 16000}, {-3900, -16000}, {7200, 0}};
    for (const Case &c : cases) EXPECT_EQ(IntSinTenths(c.a), c.sin) << c.a;
    EXPECT_EQ(IntCosTenths(0), 32000);
    EXPECT_EQ(IntCosTenths(1800), -32000);
}

// Every 16-bit angle, including those whose negation or cosine shift leaves 16
// bits, gives the table value of the angle taken into one turn.
TEST(IntSinTenths, EverySixteenBitAngleAgreesWithTheSine)
{
    for (SInt32 a = -32768; a <= 32767; ++a) {
        double rad = a * kPi / 1800.0;
        // A whole tenth falls exactly on a table entry, so the only error is the rounding of that
        // entry, at most half a unit.
        ASSERT_NEAR(IntSinTenths(a), 32000 * std::sin(rad), 0.51) << a;
        ASSERT_NEAR(IntCosTenths(a), 32000 * std::cos(rad), 0.51) << a;
        ASSERT_EQ(IntSinTenths(a), -IntSinTenths(-a)) << a;
        // At 31867 the shifted angle is 32767, the last one in the 16-bit range covered here.
        if (a <= 31867) {
            ASSERT_EQ(IntCosTenths(a), IntSinTenths(a + 900)) << a;
        }
    }
    // Ten turns added to -3276.8 degrees give 323.2, which is 36.8 short of a full turn, so the
    // result is entry 368 negated.
    EXPECT_EQ(IntSinTenths(-32768), -INT_SINE_TABLE()[368]);  // -3276.8 deg = 323.2 deg
}

TEST(IntSinMilli, InterpolatesBetweenEntries)
{
    EXPECT_EQ(IntSinMilli(45050), 22647);  // halfway between 22627 and 22667
    EXPECT_EQ(IntSinMilli(90000), 32000);
    EXPECT_EQ(IntSinMilli(-90000), -32000);
    EXPECT_EQ(IntSinMilli(360000), 0);
    EXPECT_EQ(IntCosMilli(0), 32000);
    EXPECT_EQ(IntCosMilli(180000), -32000);
}

TEST(IntSinMilli, WholeRangeAgreesWithTheSine)
{
    std::mt19937 gen(7);
    std::uniform_int_distribution<SInt32> any(INT32_MIN, INT32_MAX);
    // Edge angles come first: INT32_MIN has no 32-bit negation, and INT32_MAX - 89999 is the
    // smallest angle for which adding 90 degrees to get the cosine would overflow.
    std::vector<SInt32> angles = {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 89999, -1, 1, 89999, 270001};
    for (int i = 0; i < 200000; ++i) angles.push_back(any(gen));
    for (SInt32 a : angles) {
        // The whole turns are removed before the conversion to radians; fmod is exact, so large
        // angles lose nothing here.
        double rad = std::fmod(double(a), 360000.0) * kPi / 180000.0;
        ASSERT_NEAR(IntSinMilli(a), 32000 * std::sin(rad), 1.01) << a;
        ASSERT_NEAR(IntCosMilli(a), 32000 * std::cos(rad), 1.01) << a;
    }
}

TEST(IntAtan2Milli, WorkedValues)
{
    struct Case {
        SInt32 x, y, want;
    };
    // The arguments are x, then y, the reverse of std::atan2. The origin gives 0, and the negative
    // x axis gives +180000.
    const Case cases[] = {{0, 0, 0},     {32000, 32000, 45000},     {-1, 0, 180000}, {0, -5, -90000},
                          {0, 5, 90000}, {-32000, -32000, -135000}, {32000, 0, 0},   {-32000, 32000, 135000}};
    for (const Case &c : cases) EXPECT_EQ(IntAtan2Milli(c.x, c.y), c.want) << c.x << "," << c.y;
    // a ratio above 1 goes through the reciprocal: 90 deg minus atan(1/4)
    EXPECT_EQ(IntAtanRatio(128000), 90000 - IntAtanRatio(8000));
    // A ratio of 1 is passed as 32000, so -32000 gives minus 45 degrees. INT32_MIN, which cannot
    // be negated in 32 bits, must still reach the limit of -90 degrees.
    EXPECT_EQ(IntAtanRatio(-32000), -45000);
    EXPECT_EQ(IntAtanRatio(INT32_MIN), -90000);
}

TEST(IntAtan2Milli, AgreesWithAtan2OverThePlane)
{
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> comp(-32768, 32767), small(-40, 40);
    for (int i = 0; i < 100000; ++i) {
        // One pair in four is drawn from -40 to 40, so that axes, diagonals and ratios of very
        // small integers turn up often.
        SInt32 x = i % 4 ? comp(gen) : small(gen), y = i % 4 ? comp(gen) : small(gen);
        if (x == 0 && y == 0) continue;
        double want = std::atan2(double(y), double(x)) * 180000.0 / kPi;
        SInt32 got = IntAtan2Milli(x, y);
        ASSERT_GT(got, -180000);
        ASSERT_LE(got, 180000);
        ASSERT_NEAR(got, want, 3.0) << x << "," << y;
    }
}

// The inline form for the star loops gives IntAtan2Milli's value wherever y
// fits: every y against divisors small and large (the vector code's x reaches
// 46341, a root of two squares), both signs, both sides of the reciprocal.
TEST(IntAtan2Milli, ShortFormAgreesWhereYFits)
{
    // The short form takes the table as an argument, so a loop can fetch it once, ahead of its
    // calls.
    const IntAtanTable &table = INT_ATAN_TABLE();
    const SInt32 xs[] = {0,     1,     -1,     2,     -3,    7,      31,    -64,    999,
                         -1000, 16000, -31999, 32000, 32767, -32768, 46341, -46341, 65535};
    for (SInt32 y = -65535; y <= 65535; ++y)
        for (SInt32 x : xs) ASSERT_EQ(IntAtan2MilliShort(table, x, y), IntAtan2Milli(x, y)) << x << "," << y;
    std::mt19937 gen(5);
    std::uniform_int_distribution<int> comp(-32768, 32767);
    for (int i = 0; i < 200000; ++i) {
        const SInt32 x = comp(gen), y = comp(gen);
        ASSERT_EQ(IntAtan2MilliShort(table, x, y), IntAtan2Milli(x, y)) << x << "," << y;
    }
}

TEST(IntSqrt, FloorOfTheRoot)
{
    struct Case {
        SInt32 n;
        UInt16 want;
    };
    // The root is rounded down and negative input gives 0. The largest input gives 46340, since
    // 46341 squared is 2147488281, more than INT32_MAX.
    const Case cases[] = {{0, 0},  {1, 1},         {32000 * 32000 - 1, 31999}, {32000 * 32000, 32000},
                          {-5, 0}, {INT32_MIN, 0}, {INT32_MAX, 46340},         {2, 1},
                          {3, 1},  {4, 2}};
    for (const Case &c : cases) EXPECT_EQ(IntSqrt(c.n), c.want) << c.n;
    std::mt19937 gen(3);
    std::uniform_int_distribution<SInt32> any(0, INT32_MAX);
    for (int i = 0; i < 100000; ++i) {
        SInt32 n = any(gen);
        UInt32 r = IntSqrt(n);
        ASSERT_LE(uint64_t(r) * r, uint64_t(n)) << n;
        ASSERT_GT(uint64_t(r + 1) * (r + 1), uint64_t(n)) << n;
    }
    EXPECT_EQ(IntHypot2(3, 4), 5);
    // The two squares add up to 2147483648, one more than a signed 32-bit integer holds; the root
    // is 46340.95, cut to 46340.
    EXPECT_EQ(IntHypot2(-32768, -32768), 46340);
    EXPECT_EQ(IntHypot2(32000, 0), 32000);
}

TEST(FixedPoint, RoundsHalvesAwayFromZero)
{
    struct Case {
        SInt16 a, b, d;
        SInt32 want;
    };
    // 15 / 2 = 7.5 goes to 8 and -7.5 to -8, whichever operand carries the sign. A zero divisor
    // gives 0.
    const Case md[] = {{3, 5, 2, 8},
                       {-3, 5, 2, -8},
                       {3, 5, -2, -8},
                       {-3, -5, -2, -8},
                       {-3, -5, 2, 8},
                       {7, 1, 0, 0},
                       {32767, 32767, 1, 1073676289},
                       {10, 10, 3, 33}};
    for (const Case &c : md) EXPECT_EQ(MulDivRoundShort(c.a, c.b, c.d), c.want) << c.a << "*" << c.b << "/" << c.d;
    EXPECT_EQ(MulScaled32000(16000, 1), 1);
    EXPECT_EQ(MulScaled32000(-16000, 1), -1);
    EXPECT_EQ(MulScaled32000(15999, 1), 0);
    EXPECT_EQ(MulScaled32000(32000, -32000), -32000);
    EXPECT_EQ(MulScaled32000(-32768, -32768), 33554);
    // The two products are added before the one rounding: 16000 + 16000 is exactly 1 after
    // scaling, while rounding each half by itself would give 2.
    EXPECT_EQ(DotScaled2(16000, 1, 16000, 1), 1);
    EXPECT_EQ(DotScaled2(8000, 1, 7999, 1), 0);
    EXPECT_EQ(DotScaled2(-32768, 32767, -32768, 32767), -67107);
    // The integer rounding is what rounding the double quotient gives, over
    // the whole range of three 16-bit products, halves and near-halves too.
    auto viaDouble = [](int64_t p) {
        const double q = double(p) / 32000.0;
        return int64_t(q > 0 ? std::trunc(q + 0.5) : std::trunc(q - 0.5));
    };
    const int64_t top = int64_t(3) * 32768 * 32768;
    // Each k puts p near a multiple of 32000, and the offsets d then land on, just below and just
    // above the halves on both sides. Stepping k by 7 keeps the sweep short.
    for (int64_t k = -top / 32000 - 1; k <= top / 32000 + 1; k += 7)
        for (int64_t d : {-16001, -16000, -15999, -1, 0, 1, 15999, 16000, 16001})
            ASSERT_EQ(DivRound32000(k * 32000 + d), viaDouble(k * 32000 + d)) << k * 32000 + d;
    for (int64_t p : {top, -top, int64_t(0)}) EXPECT_EQ(DivRound32000(p), viaDouble(p)) << p;
}
