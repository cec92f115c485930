// The render pipeline on an offscreen world the size of the shared one: the
// pixels it takes, what it paints where, the zoom state it leaves alone, the
// natural sky's brightness, the proper-motion caption, and the sky layers
// switched by their bits.
#include <gtest/gtest.h>

#include <vector>

#include "chart/render.h"
#include "chart/view_geometry.h"
#include "chart_fixture.h"
#include "toolbox/gworld.h"
#include "toolkit/colortable.h"

namespace {

// A chart drawing into a 2048 x 1536 world, wider than the chart itself.
class RenderWorld : public ::testing::Test {
protected:
    std::unique_ptr<TestChart> t;
    GWorldPtr world = nullptr;

    void SetUp() override
    {
        InitGraf(&qd.thePort);
        Rect r{0, 0, 1536, 2048};
        ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
        // A mark the render must not touch: it lies outside the chart.
        Pixels()[size_t(100 * Stride() + 900)] = 0x123456;
        t = MakeTestChart(Rect{0, 0, 480, 640});
        t->chart.chartRect = t->chart.area;
        t->chart.offscreen = world;
        t->chart.usesSharedOffscreen = 1;
    }
    void TearDown() override { DisposeGWorld(world); }
    uint32_t *Pixels() { return reinterpret_cast<uint32_t *>(GetPixBaseAddr(GetGWorldPixMap(world))); }
    int Stride() { return GetPixRowBytes(GetGWorldPixMap(world)) / 4; }
    uint32_t At(int h, int v) { return Pixels()[size_t(v * Stride() + h)] & 0xFFFFFF; }
    // The chart's pixels after a render.
    std::vector<uint32_t> Rendered()
    {
        RenderChartOffscreen(t->chart);
        std::vector<uint32_t> out;
        const Rect &r = t->chart.chartRect;
        for (int v = r.top; v < r.bottom; ++v)
            for (int h = r.left; h < r.right; ++h) out.push_back(At(h, v));
        return out;
    }
    static uint32_t Entry(SInt16 i)
    {
        RGBColor c;
        GetColorEntry(&c, i);
        return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
    }
};

}  // namespace

TEST_F(RenderWorld, TakesTheWorldsOwnPixelsAndPaintsOnlyTheChart)
{
    CSkyChart &c = t->chart;
    RenderChartOffscreen(c);
    PixMapHandle pm = GetGWorldPixMap(world);
    EXPECT_EQ(reinterpret_cast<char *>(c.pixels.base), GetPixBaseAddr(pm));
    EXPECT_EQ(c.pixels.rowBytes, GetPixRowBytes(pm));
    EXPECT_EQ(c.pixels.width, 2048);
    EXPECT_EQ(c.pixels.height, 1536);
    EXPECT_EQ(At(900, 100), 0x123456u);
    // The sky inside the disc, the chart background in the corners outside it.
    EXPECT_EQ(At(c.viewHcen, c.viewVcen), Entry(95));
    EXPECT_EQ(At(2, 2), Entry(105));
}

TEST_F(RenderWorld, MapsPaintNothingOutsideTheirSky)
{
    CSkyChart &c = t->chart;
    SetChartField(c, PROJ_MAP360);
    RenderChartOffscreen(c);
    EXPECT_EQ(At(2, 2), Entry(95));
    SetChartField(c, PROJ_SINUSOIDAL);
    RenderChartOffscreen(c);
    EXPECT_EQ(At(2, 2), Entry(105));  // beyond the sinusoid's outline
    EXPECT_EQ(At(c.viewHcen, c.viewVcen), Entry(95));
}

TEST_F(RenderWorld, ReturnToMapSurvivesARender)
{
    CSkyChart &c = t->chart;
    SetChartField(c, PROJ_MAP360);
    ZoomToField(c, 45);  // zooming in leaves the map...
    ASSERT_LT(c.viewProjection, PROJ_MAP360);
    c.returnToMap = 1;  // ...which the zoom step remembers
    RenderChartOffscreen(c);
    EXPECT_EQ(c.returnToMap, 1);
    // Choosing a projection still clears it.
    SetChartField(c, PROJ_ORTHOGRAPHIC);
    EXPECT_EQ(c.returnToMap, 0);
}

TEST_F(RenderWorld, ProperMotionCaptionOnlyAbove100Percent)
{
    CSkyChart &c = t->chart;
    const int h = c.viewHcen, v = c.chartRect.top + 6;
    RenderChartOffscreen(c);
    const uint32_t without = At(h - 130, v);
    SetOptionWord(t->options, OPT_PROPER_MOTION, 101);
    RenderChartOffscreen(c);
    EXPECT_EQ(without, Entry(95));
    EXPECT_NE(At(h - 130, v), without);  // the caption's erased box
}

TEST_F(RenderWorld, LimitsAtTheEndOfTheirRangeNeverOverflow)
{
    // Limits as a document could carry them (1/100 magnitude), with and
    // without the natural sky dimming them (the sanitizer build watches the
    // products).
    CSkyChart &c = t->chart;
    for (uint32_t limit : {0x7FFFFFFFu, 0x80000000u}) {
        for (int offset : {int(OPT_STAR_LIMITS), int(OPT_DEEPSKY_LIMITS)}) {
            SetOptionWord(t->options, offset, limit);
            SetOptionWord(t->options, offset + 4, limit);
            SetOptionWord(t->options, offset + 8, 599);
        }
        PrepareChartRendering(c);
        EXPECT_EQ(c.starLimit, limit == 0x7FFFFFFFu ? 65535 : 0);
        c.naturalSkyActive = true;
        c.skyBrightness = 3000;
        PrepareChartRendering(c);
    }
}

TEST_F(RenderWorld, ALayerDrawsOnlyWithItsBitAndLabelsOnlyWithTheLabelsBit)
{
    // Reference points have no layer bit of their own: their option word and
    // the labels bit switch them. The grids' option words are on by default;
    // the layer bit alone switches them.
    const struct {
        const char *what;
        uint32_t layers;
        int word;  // an option word with every bit set (-1: none)
        bool drawn;
    } cases[] = {
        {"grids", LAYER_GRIDS, -1, true},
        {"reference points without the labels bit", 0, OPT_REFERENCE_POINTS, false},
        {"reference points", LAYER_LABELS, OPT_REFERENCE_POINTS, true},
        {"the labels bit alone", LAYER_LABELS, -1, false},
    };
    for (const auto &k : cases) {
        SetOptionWord(t->options, OPT_REFERENCE_POINTS, 0);
        SetLayerWord(t->options, 0);
        const std::vector<uint32_t> bare = Rendered();
        SetLayerWord(t->options, k.layers);
        if (k.word >= 0) SetOptionWord(t->options, k.word, 0xFFFF);
        EXPECT_EQ(Rendered() != bare, k.drawn) << k.what;
    }
}

TEST(Render, NaturalSkyBrightnessBySunAltitude)
{
    const struct {
        int32_t altitude;  // microdegrees
        int16_t brightness;
    } cases[] = {{-30000000, 0},  {-18000000, 0},    {-17999000, 0},    {-17997000, 1},   {0, 6000},
                 {6000000, 8000}, {12000000, 10000}, {12001000, 10000}, {45000000, 10000}};
    for (const auto &k : cases) EXPECT_EQ(SkyBrightnessForSunAltitude(k.altitude), k.brightness) << k.altitude;
}
