// Star images: size indices, colours and the direct sub-pixel writes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/star_images.h"
#include "chart_fixture.h"

TEST(StarImages, SizeIndexRunsFromBrightToFaint)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    c.starLimit = 600;
    c.colourScheme = 4;
    c.fieldClass = 1800;  // a whole hemisphere: no size boost
    PrepareStarParameters(c);  // bright 14, faint 30, divisor 750, curve 180
    EXPECT_EQ(c.magnitudeDivisor, 750);
    EXPECT_EQ(StarSizeIndex(c, -50), c.brightSizeIndex);
    EXPECT_EQ(StarSizeIndex(c, 0), c.brightSizeIndex);
    EXPECT_EQ(StarSizeIndex(c, 750), c.faintSizeIndex);
    EXPECT_EQ(StarSizeIndex(c, 2000), c.faintSizeIndex);
    // The table agrees with the curve everywhere between.
    for (int16_t m = 0; m <= 750; m += 25) {
        double f = StarSizeCurve(180, m / 750.0);
        int expected = int(std::lround(f * (30 - 14))) + 14;
        EXPECT_EQ(StarSizeIndex(c, m), expected) << m;
    }
    // Full daylight pushes every star down by nine sizes, never past 31.
    c.skyBrightness = 10000;
    PrepareStarSizeTable(c);
    EXPECT_EQ(StarSizeIndex(c, 0), 14 + 9);
    EXPECT_EQ(StarSizeIndex(c, 750), 31);
}

TEST(StarImages, SizeCurveIsLinearAt200AndBendsBothWays)
{
    EXPECT_DOUBLE_EQ(StarSizeCurve(200, 0.3), 0.3);
    EXPECT_LT(StarSizeCurve(100, 0.3), 0.3);
    EXPECT_GT(StarSizeCurve(300, 0.3), 0.3);
}

TEST(StarImages, BoostByFieldClass)
{
    const struct {
        int32_t field;
        int16_t boost;
    } cases[] = {{721, 0}, {720, 1}, {481, 1}, {321, 2}, {241, 3}, {161, 4}, {101, 5}, {61, 6},
                 {41, 7},  {21, 8},  {20, 9},  {11, 9},  {10, 10}, {0, 10}};
    for (const auto &k : cases) EXPECT_EQ(StarSizeBoostForField(k.field), k.boost) << k.field;
}

TEST(StarImages, ColoursByIndexAndSaturation)
{
    SetStarColorAlt(256, -5000);
    EXPECT_EQ(StarShades().single.blue, 0xFFFF);
    EXPECT_EQ(StarShades().single.red, 0x0000);
    SetStarColorAlt(15, 1500);
    EXPECT_EQ(StarShades().single.green, 0xFFFF);  // below 16: white
    SetStarColor(256, 3000);
    EXPECT_EQ(StarShades().core.red, 0xFFFF);  // entry 30
    RGBColor last = StarColorForIndex(3000);
    EXPECT_EQ(last.red, 0xAAAA);  // entry 35
}

TEST(StarImages, DirectWritesStayInsideTheTargetAndUseItsRowBytes)
{
    // 40 x 30 pixels in rows of 64 pixels, as a wider world's pixel map is.
    const int width = 40, height = 30, stride = 64;
    std::vector<uint32_t> mem(size_t(stride) * (height + 2), 0);
    ChartPixels px{mem.data() + stride, stride * 4, width, height};
    SetStarColorAlt(256, 200);
    // A large star on each corner, half off the target.
    for (auto [h, v] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
        int n = FillStarBuffer(0, h * 16 + 8, v * 16 + 8);
        BlitStarBufferDirect(px, h * 16 + 8, v * 16 + 8, n);
    }
    for (int y = -1; y <= height; ++y)
        for (int x = 0; x < stride; ++x) {
            const uint32_t p = mem[size_t((y + 1) * stride + x)];
            const bool inside = y >= 0 && y < height && x < width;
            if (!inside) {
                EXPECT_EQ(p, 0u) << x << "," << y;
            }
        }
    // The corner pixels themselves are lit.
    EXPECT_NE(mem[size_t(stride)], 0u);
    EXPECT_NE(mem[size_t(stride * height + width - 1)], 0u);
}

TEST(StarImages, FaintestImageIsOneSoftPixel)
{
    const int width = 8, height = 8;
    std::vector<uint32_t> mem(size_t(width) * height, 0);
    ChartPixels px{mem.data(), width * 4, width, height};
    SetStarColorAlt(0, 200);
    int n = FillStarBuffer(26, 3 * 16, 4 * 16);  // exactly on a pixel: all weight in one cell
    EXPECT_EQ(n, 2);
    BlitStarBufferDirect(px, 3 * 16, 4 * 16, n);
    EXPECT_EQ(mem[size_t(4 * width + 3)], 0xFEFEFEu);
    EXPECT_EQ(mem[size_t(4 * width + 4)], 0u);
}
