// Chart line primitives and overlay pictures at 1920 x 1080: a full coordinate
// grid (meridians every 15 degrees, parallels every 10, one point per degree)
// on the orthographic chart, the 360 and 450 maps, and a far-zoomed field where
// every segment is clipped, drawn a point at a time and collected in a line
// batch; a 600-pixel overlay picture turned by 30 degrees.
#include <benchmark/benchmark.h>

#include <cmath>

#include "chart/chart_lines.h"
#include "chart/overlay_pictures.h"
#include "chart/view_geometry.h"
#include "engine/vectors.h"
#include "toolbox/gworld.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

Vec16 RaDec16(double ra, double dec)
{
    return VectorToIntVector(
        {std::cos(dec * kDeg) * std::cos(ra * kDeg), std::cos(dec * kDeg) * std::sin(ra * kDeg), std::sin(dec * kDeg)});
}

struct LinesChart {
    CChartOptions options;
    CChartTarget target;
    CSkyChart chart;
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;

    LinesChart(int16_t projection, double field)
    {
        InitGraf(&qd.thePort);
        InitChartSettings(options);
        InitChartSettings2(target);
        chart.options = &options;
        chart.target = &target;
        Rect r{0, 0, 1080, 1920};
        InitChartView(chart, r);
        chart.chartRect = r;
        chart.viewLatitude = 37780000;
        chart.LST = 95000000;
        SetChartField(chart, projection);
        if (field > 0) ZoomToField(chart, field);
        PrepareChartView(chart);
        chart.fieldClass = int16_t(RoundToLong(GetChartFieldWidth(chart, chart.viewDiagonal) * 10));
        GetGWorld(&savedPort, &savedDevice);
        NewGWorld(&world, 32, &r, nullptr, nullptr, 0);
        SetGWorld(world, nullptr);
    }
    ~LinesChart()
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
    }
};

// 24 meridians and 17 parallels, 10440 segments.
void DrawGrid(CSkyChart &c)
{
    for (int ra = 0; ra < 360; ra += 15)
        for (int dec = -90; dec <= 90; ++dec)
            ChartDrawToPoint(c, RaDec16(ra, dec), dec == -90 ? LINE_MOVE : LINE_SOLID);
    for (int dec = -80; dec <= 80; dec += 10)
        for (int ra = 0; ra <= 360; ++ra) ChartDrawToPoint(c, RaDec16(ra, dec), ra == 0 ? LINE_MOVE : LINE_SOLID);
}

void BM_GridLines(benchmark::State &state, int16_t projection, double field)
{
    LinesChart lc(projection, field);
    for (auto _ : state) DrawGrid(lc.chart);
    state.counters["segments"] = 24 * 180 + 17 * 360;
}
BENCHMARK_CAPTURE(BM_GridLines, orthographic, PROJ_ORTHOGRAPHIC, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GridLines, map360, PROJ_MAP360, 360.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GridLines, sinusoidal450, PROJ_SINUSOIDAL, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GridLines, field1deg, PROJ_ORTHOGRAPHIC, 1.0)->Unit(benchmark::kMillisecond);

// The same grid collected by a line batch: each unbroken chain one PolyLineTo.
void BM_GridChains(benchmark::State &state, int16_t projection, double field)
{
    LinesChart lc(projection, field);
    for (auto _ : state) {
        ChartLineBatch batch;
        DrawGrid(lc.chart);
    }
    state.counters["segments"] = 24 * 180 + 17 * 360;
}
BENCHMARK_CAPTURE(BM_GridChains, orthographic, PROJ_ORTHOGRAPHIC, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GridChains, map360, PROJ_MAP360, 360.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GridChains, sinusoidal450, PROJ_SINUSOIDAL, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GridChains, field1deg, PROJ_ORTHOGRAPHIC, 1.0)->Unit(benchmark::kMillisecond);

void BM_OverlayPicture(benchmark::State &state)
{
    LinesChart lc(PROJ_ORTHOGRAPHIC, 0);
    // A 400 by 300 picture made in place of a resource one.
    COverlayPicture p;
    Rect bounds{0, 0, 300, 400};
    NewGWorld(&p.world, 32, &bounds, nullptr, nullptr, 0);
    p.pixMap = GetGWorldPixMap(p.world);
    p.pictureId = 1;
    p.width = 400;
    p.height = 300;
    p.depth = 32;
    p.rowBytes = GetPixRowBytes(p.pixMap);
    PixMapHandle pm = GetGWorldPixMap(lc.world);
    SetOverlayClipExtent(1920, 1080);
    for (auto _ : state) DrawOverlayPicture(p, 960, 540, 300, 600.0, GetPixBaseAddr(pm), GetPixRowBytes(pm));
    OverlayPictureDispose(p);
}
BENCHMARK(BM_OverlayPicture)->Unit(benchmark::kMillisecond);

}  // namespace
