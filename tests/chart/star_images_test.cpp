// Star images: size indices, colours and the direct sub-pixel writes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/projections.h"
#include "chart/star_images.h"
#include "chart/view_geometry.h"
#include "chart_fixture.h"

TEST(StarImages, SizeIndexRunsFromBrightToFaint)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    c.starLimit = 600;
    c.colourScheme = 4;
    c.fieldClass = 1800;       // a whole hemisphere: no size boost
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
    } cases[] = {{721, 0}, {720, 1}, {481, 1}, {321, 2}, {241, 3}, {161, 4}, {101, 5},
                 {61, 6},  {41, 7},  {21, 8},  {20, 9},  {11, 9},  {10, 10}, {0, 10}};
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

TEST(StarImages, CurveAtOneHundredAndThreeHundredUsesPowerTwo)
{
    // k = 1 + |c - 200| / 100 = 2 for both: f = 1 - sqrt(1 - t^2) and sqrt(1 - (1 - t)^2).
    EXPECT_NEAR(StarSizeCurve(100, 0.5), 1 - std::sqrt(0.75), 1e-12);
    EXPECT_NEAR(StarSizeCurve(300, 0.5), std::sqrt(0.75), 1e-12);
    EXPECT_DOUBLE_EQ(StarSizeCurve(100, 1.7), 1.0);  // t clamped
    EXPECT_DOUBLE_EQ(StarSizeCurve(300, -0.2), 0.0);
}

TEST(StarImages, LargestDiscMaskHasTheGradedTopRow)
{
    const uint8_t *mask = nullptr;
    ASSERT_EQ(StarDiscMask(0, &mask), 28);
    const uint8_t top[28] = {0,   0,   0,   0,   0,  0, 0, 0, 0, 85, 170, 221, 255, 255,
                             255, 255, 221, 170, 85, 0, 0, 0, 0, 0,  0,   0,   0,   0};
    for (int x = 0; x < 28; ++x) EXPECT_EQ(mask[x], top[x]) << x;
    // Middle rows are all 255; every mask is symmetric and uses only the rim levels.
    for (int x = 0; x < 28; ++x) EXPECT_EQ(mask[13 * 28 + x], 255) << x;
    const int sides[16] = {28, 25, 23, 21, 18, 16, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5};
    for (int16_t index = 0; index < 16; ++index) {
        const int m = StarDiscMask(index, &mask);
        ASSERT_EQ(m, sides[index]);
        for (int y = 0; y < m; ++y)
            for (int x = 0; x < m; ++x) {
                const uint8_t l = mask[y * m + x];
                EXPECT_EQ(l, mask[y * m + (m - 1 - x)]);
                EXPECT_EQ(l, mask[x * m + y]);
                EXPECT_TRUE(l == 0 || l == 68 || l == 85 || l == 119 || l == 170 || l == 221 || l == 255) << int(l);
            }
        EXPECT_EQ(mask[(m / 2) * m + m / 2], 255);  // the centre is always full
    }
    // Sub-pixel index 0 fills a 29-cell area.
    SetStarColorAlt(0, 200);
    EXPECT_EQ(FillStarBuffer(0, 0, 0), 29);
}

TEST(StarImages, ImageThreeHasItsRimWrittenOut)
{
    // Shade 2/3 at (h +- 3, v - 10) and its reflections, 1/4 at (h +- 4, v - 10),
    // 1/2 at (h - 7, v - 8) and (h - 8, v - 7) and theirs; the core a disc of radius 10.
    const int size = 32, h = 16, v = 16;
    std::vector<uint32_t> mem(size_t(size) * size, 0);
    ChartPixels px{mem.data(), size * 4, size, size};
    SetStarColor(256, 200);  // white core: 2/3 AAAA, 1/4 4444, 1/2 7777
    DrawStarPixels(px, h, v, 3);
    auto at = [&](int x, int y) { return mem[size_t(y * size + x)]; };
    for (auto [dx, dy] : {std::pair{3, -10}, {-3, -10}, {3, 10}, {-3, 10}, {-10, 3}, {-10, -3}, {10, 3}, {10, -3}})
        EXPECT_EQ(at(h + dx, v + dy), 0xAAAAAAu) << dx << "," << dy;
    for (auto [dx, dy] : {std::pair{4, -10}, {-4, 10}, {-10, 4}, {10, -4}})
        EXPECT_EQ(at(h + dx, v + dy), 0x444444u) << dx << "," << dy;
    for (auto [dx, dy] : {std::pair{-7, -8}, {-8, -7}, {7, -8}, {8, -7}, {-7, 8}, {-8, 7}, {7, 8}, {8, 7}})
        EXPECT_EQ(at(h + dx, v + dy), 0x777777u) << dx << "," << dy;
    EXPECT_EQ(at(h, v), 0xFFFFFFu);
    EXPECT_EQ(at(h, v - 10), 0xFFFFFFu);
    EXPECT_EQ(at(h, v - 11), 0u);
    EXPECT_EQ(at(h + 10, v + 10), 0u);
}

// The small images (size index 22 and fainter) are merged straight into the
// pixels: every size, sub-pixel place, colour and edge gives what the buffer
// and its blit give, over pixels already lit.
TEST(StarImages, SmallStarsDrawnInPlaceMatchTheBufferAndBlit)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    c.starLimit = 1100;
    c.colourScheme = 4;
    c.fieldClass = 1800;
    PrepareStarParameters(c);
    c.starSaturation = 256;
    c.drawingDepth = 32;
    InitSubpixelWeights();
    const int width = 12, height = 9;
    std::vector<uint32_t> drawn(size_t(width) * height), expected(drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) drawn[i] = expected[i] = uint32_t(i * 0x010203u) & 0x0F0F0Fu;
    c.pixels = ChartPixels{drawn.data(), width * 4, width, height};
    const ChartPixels reference{expected.data(), width * 4, width, height};
    std::vector<std::pair<int32_t, int32_t>> places = {{-8, 2 * 16},
                                                       {(width - 1) * 16 + 9, 7},
                                                       {(width - 2) * 16 + 4, 5 * 16 + 2},
                                                       {3 * 16, (height - 1) * 16 + 15},
                                                       {-40, -40},
                                                       {-20, 3 * 16},
                                                       {width * 16, 3 * 16}};
    for (int f = 0; f < 256; f += 7) places.push_back({5 * 16 + (f & 15), 4 * 16 + (f >> 4)});
    bool sizes[32] = {};
    for (int16_t m = 0; m <= 2000; m += 5) {
        const int16_t index = StarSizeIndex(c, m);
        if (index < 22) continue;
        sizes[index] = true;
        for (int16_t colour : {int16_t(-300), int16_t(650), int16_t(1800), STAR_COLOUR_WHITE})
            for (auto [h16, v16] : places) {
                DrawStarAlt(c, h16, v16, m, colour);
                SetStarColorAlt(c.starSaturation, colour);
                BlitStarBufferDirect(reference, h16, v16, FillStarBuffer(index, h16, v16));
                ASSERT_EQ(drawn, expected) << "magnitude " << m << " colour " << colour << " at " << h16 << "," << v16;
            }
    }
    for (int index = 22; index <= 30; ++index) EXPECT_TRUE(sizes[index]) << index;
}

// A block of stars draws what the stars drawn one by one draw, in every
// colour mode, across block boundaries, with stars off the chart and on its
// edges among them.
TEST(StarImages, StarBlockDrawsAsStarsOneByOne)
{
    for (int mode : {1, 2, 3}) {
        auto t = MakeTestChart(Rect{0, 0, 60, 80});
        CSkyChart &c = t->chart;
        SetChartCenterRADec(c, 83822000, -5391000);
        ZoomToField(c, 4.0);
        PrepareChartView(c);
        UpdateProperMotionFactor(c, 2460000.5);
        c.starLimit = 1100;
        c.colourScheme = 4;
        c.fieldClass = 1800;
        PrepareStarParameters(c);
        c.starSaturation = 256;
        c.drawingDepth = 32;
        c.outputKind = 1;
        c.starColourMode = int16_t(mode);
        InitSubpixelWeights();
        std::vector<CStarRecord> stars;
        uint32_t seed = 777;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
        for (int i = 0; i < 150; ++i) {
            CStarRecord r;
            r.position =
                PackRaDec(83.822 + (int(next() % 2000) - 1000) * 0.0035, -5.391 + (int(next() % 2000) - 1000) * 0.0025);
            r.magnitude = int16_t(next() % 1300);
            r.colorIndex = int16_t(int(next() % 2500) - 300);
            r.pmRA = int16_t(int(next() % 4000) - 2000);
            r.pmDec = int16_t(int(next() % 4000) - 2000);
            stars.push_back(r);
        }
        std::vector<uint32_t> one(80 * 60), block(one.size());
        c.pixels = ChartPixels{one.data(), 80 * 4, 80, 60};
        if (mode == 1) SetStarColor(0, STAR_COLOUR_BLACK);
        else SetStarColor(0, STAR_COLOUR_WHITE);
        int drawn = 0;
        for (const CStarRecord &r : stars) {
            int32_t h, v;
            if (mode == 3) {
                if (ProjectStarRecordFine(c, r, h, v)) DrawStarAlt(c, h, v, r.magnitude, r.colorIndex), ++drawn;
            } else if (ProjectStarRecord(c, r, h, v)) {
                DrawStar(c, h, v, r.magnitude, mode == 1 ? STAR_COLOUR_BLACK : STAR_COLOUR_WHITE), ++drawn;
            }
        }
        c.pixels = ChartPixels{block.data(), 80 * 4, 80, 60};
        {
            CStarBlock b(c);
            for (const CStarRecord &r : stars) b.Add(r);
        }
        EXPECT_GT(drawn, 70) << mode;
        EXPECT_LT(drawn, 150) << mode;
        EXPECT_EQ(one, block) << "mode " << mode;
    }
}
