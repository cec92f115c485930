// Chart benchmarks on the generated catalogue: the default chart at 1920 x 1080,
// whole-sky maps to magnitudes 6 and 9, a 1-degree field, hover identify over a
// dense Milky Way field, and the solar system: every body with a full orbit
// table, a textured planet globe, and an animation step with trails.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <memory>
#include <vector>

#include "catalog/data_extensions.h"
#include "catalog/hipparcos.h"
#include "chart/chart_epoch.h"
#include "chart/chart_interaction.h"
#include "chart/identify.h"
#include "chart/chart_bodies.h"
#include "chart/chart_object.h"
#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/chart_time.h"
#include "chart/planet_globes.h"
#include "chart/surface_maps.h"
#include "chart/trails.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"
#include "chart/render.h"
#include "chart/projections.h"
#include "chart/star_images.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "toolbox/gworld.h"
#include "toolbox/osutils.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/colortable.h"

namespace {

struct BenchChart {
    CChartOptions options;
    CChartTarget target;
    CJulianTime time;
    CObserverSite site;
    CSkyChart chart;
    GWorldPtr world = nullptr;

    BenchChart(int width, int height)
    {
        InitChartSettings(options);
        InitChartSettings2(target);
        InitObserverSite(site);
        InitTimeWithZone(time, 2451545, 0, site.zone, 0);
        UInt32 secs;
        GetDateTime(&secs);
        TimeFromClockSeconds(time, secs);
        chart.options = &options;
        chart.target = &target;
        chart.time = &time;
        chart.site = &site;
        Rect r = {0, 0, SInt16(height), SInt16(width)};
        InitChartView(chart, r);
        chart.chartRect = r;
        NewGWorld(&world, 32, &r, nullptr, nullptr, 0);
        chart.offscreen = world;
        chart.offscreenDepth = 32;
        ChartCreateSolarSystem(chart);
        RefreshChartSiderealTime(chart);
    }
    ~BenchChart()
    {
        ChartFreeSolarSystem(chart);
        if (world) DisposeGWorld(world);
    }
    void Limits(int magnitude)
    {
        SetOptionWord(options, OPT_STAR_LIMITS, uint32_t(magnitude * 100));
        SetOptionWord(options, OPT_STAR_LIMITS + 4, uint32_t(magnitude * 100));
    }
};

bool Ready()
{
    static bool ready = [] {
        InitGraf(&qd.thePort);
        ResetObjectColors();
        InitSubpixelWeights();
        if (OpenProgramResFile() < 0) return false;
        AllocateCatalogBuffer();
        OpenHipparcosFiles();
        return true;
    }();
    return ready;
}

void Render(benchmark::State &state, BenchChart &b)
{
    for (auto _ : state) RenderChartOffscreen(b.chart);
    state.counters["faint_stars"] = double(HippFaintCount());
    state.counters["bright_stars"] = double(HippBrightCount());
}

void BM_ChartDefault1920x1080(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    Render(state, b);
}
BENCHMARK(BM_ChartDefault1920x1080)->Unit(benchmark::kMillisecond);

void BM_ChartWholeSky(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    b.Limits(int(state.range(1)));
    SetChartField(b.chart, int16_t(state.range(0)));
    if (state.range(0) == 360) ZoomToField(b.chart, 360.0);
    Render(state, b);
}
BENCHMARK(BM_ChartWholeSky)->Args({360, 6})->Args({360, 9})->Args({450, 6})->Args({450, 9})->Unit(benchmark::kMillisecond);

void BM_ChartOneDegreeField(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    SetChartCenterRADec(b.chart, 83822000, -5391000);  // the Orion Nebula
    ZoomToField(b.chart, 1.0);
    Render(state, b);
}
BENCHMARK(BM_ChartOneDegreeField)->Unit(benchmark::kMillisecond);

void BM_ChartHoverIdentify(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    // Cygnus, a dense Milky Way field, 20 degrees across.
    SetChartCenterRADec(b.chart, 305000000, 40000000);
    ZoomToField(b.chart, 20.0);
    RenderChartOffscreen(b.chart);
    // Hover where stars were drawn: bright pixels of the rendered field.
    std::vector<Point> spots;
    PixMapHandle pm = GetGWorldPixMap(b.world);
    const auto *base = reinterpret_cast<const uint8_t *>(GetPixBaseAddr(pm));
    const SInt32 rowBytes = GetPixRowBytes(pm);
    for (int v = 100; v < 950 && spots.size() < 256; v += 7)
        for (int h = 100; h < 1800 && spots.size() < 256; h += 5) {
            const uint8_t *px = base + v * rowBytes + h * 4;
            if (std::max({px[0], px[1], px[2], px[3]}) > 0xC0) spots.push_back(Point{SInt16(v), SInt16(h)});
        }
    if (spots.empty()) return state.SkipWithError("no stars drawn");
    size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        // The whole identify of a click: every lister, the constellation and the sort.
        b.chart.clickPoint = spots[i++ % spots.size()];
        IdentifyAtClick(b.chart);
        found += CountCandidatesWithin(IDENTIFY_CLICK_RADIUS);
    }
    state.counters["found_per_call"] = double(found) / double(i ? i : 1);
}
BENCHMARK(BM_ChartHoverIdentify)->Unit(benchmark::kMicrosecond);

// Every body shown and named, the orbit-object layer on, the orbit table filled
// to its 256 records from the comet and asteroid catalogues, all shown with
// their names.
void BM_ChartAllBodies256OrbitObjects(benchmark::State &state)
{
    if (!Ready() || !LoadOrbitCatalogues()) return state.SkipWithError("no resource file");
    SetDefaultOrbitTable();
    for (int k = 0; FindFreeOrbitSlot() >= 0 && k < 4000; ++k)
        AddCatalogueOrbit(k % 2 ? ORBIT_ASTEROID : ORBIT_COMET, k / 2);
    for (int i = 0; i < ORBIT_TABLE_SIZE; ++i) SetOrbitShowFlags(i, true, ORBIT_SHOWN | ORBIT_NAME);
    BenchChart b(1905, 1050);
    SetLayerWord(b.options, OptionWord(b.options, OPT_LAYERS) | LAYER_ORBIT_OBJECTS | LAYER_LABELS);
    for (int body = 0; body <= 10; ++body) SetTargetWord(b.target, 4 * body, TargetWord(b.target, 4 * body) | 0x5);
    ChartRecomputeSky(b.chart);
    Render(state, b);
    state.counters["orbit_records"] = double(CountOrbitRecords());
    SetDefaultOrbitTable();
}
BENCHMARK(BM_ChartAllBodies256OrbitObjects)->Unit(benchmark::kMillisecond);

// Jupiter as a globe of radius 400 pixels with its surface map, phase and moons.
void BM_PlanetGlobe400(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    LoadPlanetMaps();
    BenchChart b(1905, 1050);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(b.world, nullptr);
    PixMapHandle pm = GetGWorldPixMap(b.world);
    b.chart.pixels.base = reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm));
    b.chart.pixels.rowBytes = GetPixRowBytes(pm);
    b.chart.pixels.width = 1905;
    b.chart.pixels.height = 1050;
    b.chart.drawingDepth = 32;
    int32_t ra, dec;
    ChartBodyRaDec(b.chart, 5, ra, dec);
    SetChartCenterRADec(b.chart, ra, dec);
    PrepareChartView(b.chart);
    SetGlobeFrame(b.chart, 5, 0, ra - 180000000, -dec, 0);
    if (!SelectSurfaceMap(5, b.chart.pixels.base, b.chart.pixels.rowBytes, 1905, 1050))
        return state.SkipWithError("no Jupiter map");
    for (auto _ : state) DrawPlanetGlobe(b.chart, 5, 400.0, 952, 525);
    SetGWorld(savedPort, savedDevice);
}
BENCHMARK(BM_PlanetGlobe400)->Unit(benchmark::kMillisecond);

// One animation step of a day with trails on for every body and a full trail
// ring: the recompute, the new trail points and the render.
void BM_AnimationStepWithTrails(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    for (int body = 0; body <= 10; ++body)
        SetTargetWord(b.target, 4 * body, TargetWord(b.target, 4 * body) | 0x1 | TRAIL_LINES);
    SetChartCenterRADec(b.chart, 0, 0);
    ClearObjectTrails(b.chart);
    auto step = [&] {
        TimeAdd(b.time, 1, 0);
        ChartApplyStepMode(b.chart, 1);
    };
    for (int i = 0; i < 400; ++i) step();
    for (auto _ : state) {
        step();
        RenderChartOffscreen(b.chart);
    }
    state.counters["trail_points"] = double(b.chart.solarSystem->trailCount);
}
BENCHMARK(BM_AnimationStepWithTrails)->Unit(benchmark::kMillisecond);

}  // namespace
