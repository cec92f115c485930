#include "engine/angles.h"
#include "engine/packed_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

TEST(PackedVector8, Decoding)
{
    EXPECT_EQ(UnpackVector8({0, 0, 32000, 0}), (Vec3{0, 0, 1}));
    // x is 0 with fraction 3 and bit 15 set: x = -3/32 before normalising
    Vec3 v = UnpackVector8({0, 0, 32000, 0x8003});
    double len = std::sqrt(32000.0 * 32000.0 + (3.0 / 32) * (3.0 / 32));
    EXPECT_DOUBLE_EQ(v[0], -3.0 / 32 / len);
    EXPECT_DOUBLE_EQ(v[2], 32000.0 / len);
    // bit 15 with no zero component changes nothing
    EXPECT_EQ(UnpackVector8({100, -200, 300, 0x8000 | 5 | (6 << 5) | (7 << 10)}),
              UnpackVector8({100, -200, 300, 5 | (6 << 5) | (7 << 10)}));
    // fractions go away from zero
    Vec3 a = UnpackVector8({16000, -16000, 1000, 16 | (16 << 5) | (16 << 10)});
    Vec3 b;
    MakeUnitVector(16000.5, -16000.5, 1000.5, b);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(a[i], b[i]);
    SInt32 lon, lat;
    UnpackVector8ToMicro({0, 32000, 0, 0}, lon, lat);
    EXPECT_EQ(lon, 89999999);  // truncated toward zero
    EXPECT_EQ(lat, 0);
    double rl, rb;
    UnpackVector8ToRadians({0, 0, -32000, 0}, rl, rb);
    EXPECT_DOUBLE_EQ(rb, -3.141592653589793 / 2);
    EXPECT_EQ(UnpackVector8({0, 0, 0, 0}), (Vec3{1, 0, 0}));
}

TEST(PackedVector7, ZeroComponentTakesTheFractionAsNegative)
{
    Vec3 v = UnpackVector7({0, 32000, 0, 0xA0});  // x fraction 5/8
    double len = std::sqrt(32000.0 * 32000.0 + 0.625 * 0.625);
    EXPECT_DOUBLE_EQ(v[0], -0.625 / len);
    Vec3 w = UnpackVector7({100, -100, 100, (1 << 5) | (2 << 2) | 3});
    Vec3 want;
    MakeUnitVector(100.125, -100.25, 100.75, want);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(w[i], want[i]);
    const UInt8 bytes[7] = {0x01, 0x02, 0xFF, 0xFE, 0x00, 0x10, 0xE7};
    CPackedVector7 p = ReadPackedVector7(bytes, true);
    EXPECT_EQ(p.x, 0x0102);
    EXPECT_EQ(p.y, -2);
    EXPECT_EQ(p.z, 0x10);
    EXPECT_EQ(p.refinement, 0xE7);
}

TEST(PackedVector8, EncoderIsTheDecodersInverse)
{
    std::mt19937 gen(17);
    std::uniform_int_distribution<SInt32> lonD(0, 359999999), latD(-90000000, 90000000);
    double worst = 0;
    for (int i = 0; i < 50000; ++i) {
        Vec3 v = VectorFromMicro(lonD(gen), latD(gen));
        CPackedVector8 p = PackVector8(v);
        Vec3 back = UnpackVector8(p);
        double err = std::acos(std::fmin(1.0, v[0] * back[0] + v[1] * back[1] + v[2] * back[2]));
        worst = std::fmax(worst, err);
        UInt8 le[8], be[8];
        WritePackedVector8(p, le, false);
        WritePackedVector8(p, be, true);
        CPackedVector8 q = ReadPackedVector8(le, false), r = ReadPackedVector8(be, true);
        ASSERT_EQ(q.x, p.x);
        ASSERT_EQ(q.refinement, p.refinement);
        ASSERT_EQ(r.z, p.z);
        ASSERT_EQ(r.refinement, p.refinement);
    }
    // a half step of 1/32 of 1/32000 in each component
    EXPECT_LT(worst, 1.0 / 64 / 32000 * std::sqrt(3.0));
    // components with a zero integer part keep their sign through bit 15
    struct Case {
        Vec3 v;
    };
    const Vec3 small[] = {{-0.00002, 0.6, 0.8}, {0.00002, -0.6, -0.8}, {1, -0.00001, -0.00002}, {1, 0.00001, 0.00002}};
    for (const Vec3 &s : small) {
        Vec3 u;
        MakeUnitVector(s[0], s[1], s[2], u);
        Vec3 back = UnpackVector8(PackVector8(s));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], u[i], 1.0 / 64 / 32000 * 1.01);
    }
    // mixed signs among zero components: the larger keeps its value
    Vec3 u;
    MakeUnitVector(1, -0.00002, 0.00001, u);
    CPackedVector8 p = PackVector8({1, -0.00002, 0.00001});
    EXPECT_EQ(p.refinement & 0x8000, 0x8000);
    EXPECT_EQ((p.refinement >> 10) & 31, 0);
    EXPECT_NEAR(UnpackVector8(p)[1], u[1], 1.0 / 64 / 32000);
}
