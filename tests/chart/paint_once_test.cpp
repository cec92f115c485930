// Charts whose pixels are each painted once: the sky's colour goes only where
// the outline's outside does not go over it, and the star blit clips once per
// star. Whatever the world held before, every chart comes out as it did when
// the whole rectangle was first filled with the sky's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "catalog/data_extensions.h"
#include "catalog/hipparcos.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/render.h"
#include "chart/star_images.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "toolbox/gworld.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/colortable.h"

namespace {

struct WorldChart {
    CChartOptions options;
    CChartTarget target;
    CJulianTime time;
    CObserverSite site;
    CSkyChart chart;
    GWorldPtr world = nullptr;
    Rect r;

    WorldChart(int width, int height)
    {
        InitChartSettings(options);
        InitChartSettings2(target);
        InitObserverSite(site);
        // 2024 March 20, 21:30 UT: the Moon and planets up.
        InitTimeWithZone(time, 2460390, 32400000, site.zone, 0);
        chart.options = &options;
        chart.target = &target;
        chart.time = &time;
        chart.site = &site;
        r = {0, 0, SInt16(height), SInt16(width)};
        InitChartView(chart, r);
        chart.chartRect = r;
        NewGWorld(&world, 32, &r, nullptr, nullptr, 0);
        chart.offscreen = world;
        chart.offscreenDepth = 32;
        ChartCreateSolarSystem(chart);
        RefreshChartSiderealTime(chart);
    }
    ~WorldChart()
    {
        ChartFreeSolarSystem(chart);
        if (world) DisposeGWorld(world);
    }
    uint32_t *Row(int v) const
    {
        PixMapHandle pm = GetGWorldPixMap(world);
        return reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm) + size_t(v) * GetPixRowBytes(pm));
    }
    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> out;
        for (int v = 0; v < r.bottom; ++v) out.insert(out.end(), Row(v), Row(v) + r.right);
        return out;
    }
    template <class F>
    void Fill(F value)
    {
        for (int v = 0; v < r.bottom; ++v)
            for (int h = 0; h < r.right; ++h) Row(v)[h] = value(h, v);
    }
};

void Ready()
{
    static bool ready = [] {
        InitGraf(&qd.thePort);
        ResetObjectColors();
        InitSubpixelWeights();
        // With the resource file and the catalogues when the build made them;
        // without, the charts are drawn all the same.
        if (OpenProgramResFile() >= 0) {
            AllocateCatalogBuffer();
            OpenHipparcosFiles();
        }
        return true;
    }();
    (void)ready;
}

uint32_t Pixel(const RGBColor &c) { return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | (c.blue >> 8); }

TEST(PaintOnce, ChartsDoNotDependOnWhatTheWorldHeld)
{
    Ready();
    const struct Case {
        const char *name;
        int width, height, projection, magnitude;
        double field;
    } cases[] = {
        {"default", 1905, 1050, 0, 0, 0},        {"default, odd size", 801, 603, 0, 0, 0},
        {"360 map to 9", 1905, 1050, 360, 9, 0}, {"450 map to 6", 1905, 1050, 450, 6, 0},
        {"450 map to 9", 1001, 777, 450, 9, 0},  {"azimuthal", 1001, 777, 270, 0, 0},
        {"40 degrees", 1905, 1050, 0, 0, 40},    {"tall", 500, 1000, 0, 0, 0},
    };
    std::mt19937 noise(12);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        WorldChart w(k.width, k.height);
        if (k.magnitude) {
            SetOptionWord(w.options, OPT_STAR_LIMITS, uint32_t(k.magnitude * 100));
            SetOptionWord(w.options, OPT_STAR_LIMITS + 4, uint32_t(k.magnitude * 100));
        }
        if (k.projection) SetChartField(w.chart, int16_t(k.projection));
        if (k.projection == 360) ZoomToField(w.chart, 360.0);
        if (k.field > 0) ZoomToField(w.chart, k.field);
        RenderChartOffscreen(w.chart);
        // The chart as it was drawn over a rectangle filled with the sky's colour...
        const uint32_t sky = Pixel(w.chart.skyColour);
        w.Fill([sky](int, int) { return sky; });
        RenderChartOffscreen(w.chart);
        const std::vector<uint32_t> filled = w.Pixels();
        // ...and over noise.
        w.Fill([&noise](int, int) { return uint32_t(noise()) & 0xFFFFFF; });
        RenderChartOffscreen(w.chart);
        const std::vector<uint32_t> drawn = w.Pixels();
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != filled[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "first at h " << first % size_t(k.width) << ", v " << first / size_t(k.width);
        // The sky's colour is there, and so is what lies outside it.
        EXPECT_NE(std::count(drawn.begin(), drawn.end(), sky), 0);
    }
}

// The direct blit against QuickDraw's single pixels, over and past every edge.
TEST(PaintOnce, StarBlitClipsAsSinglePixelsDo)
{
    Ready();
    constexpr int W = 41, H = 23;
    Rect bounds{0, 0, H, W};
    GWorldPtr direct = nullptr, single = nullptr;
    ASSERT_EQ(NewGWorld(&direct, 32, &bounds, nullptr, nullptr, 0), noErr);
    ASSERT_EQ(NewGWorld(&single, 32, &bounds, nullptr, nullptr, 0), noErr);
    auto pixels = [&bounds](GWorldPtr world) {
        PixMapHandle pm = GetGWorldPixMap(world);
        return ChartPixels{reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm)), GetPixRowBytes(pm), bounds.right,
                           bounds.bottom};
    };
    auto clear = [](const ChartPixels &px) {
        for (int v = 0; v < px.height; ++v)
            std::fill_n(reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(px.base) + size_t(v) * px.rowBytes),
                        px.width, 0u);
    };
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(single, nullptr);
    ClipRect(&bounds);
    const ChartPixels a = pixels(direct), b = pixels(single);
    std::mt19937 pick(7);
    int compared = 0;
    for (int16_t index : {0, 5, 12, 16, 17, 18, 21, 22, 25, 26, 31}) {
        for (int trial = 0; trial < 40; ++trial) {
            // Places from well off the left and top to well past the right and bottom.
            const int32_t h16 = int32_t(pick() % ((W + 40) * 16)) - 20 * 16;
            const int32_t v16 = int32_t(pick() % ((H + 40) * 16)) - 20 * 16;
            SetStarColorAlt(256, int16_t(pick() % 3000) - 400);
            clear(a), clear(b);
            const int n = FillStarBuffer(index, h16, v16);
            BlitStarBufferDirect(a, h16, v16, n);
            BlitStarBufferPixels(h16, v16, n);
            for (int v = 0; v < H; ++v)
                for (int h = 0; h < W; ++h) {
                    const uint32_t pa =
                        reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(a.base) + v * a.rowBytes)[h];
                    const uint32_t pb =
                        reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(b.base) + v * b.rowBytes)[h];
                    ASSERT_EQ(pa & 0xFFFFFF, pb & 0xFFFFFF) << "index " << index << " at " << h16 << ", " << v16;
                }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 11 * 40);
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(direct);
    DisposeGWorld(single);
}

}  // namespace
