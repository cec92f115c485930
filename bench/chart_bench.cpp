// Chart benchmarks on the generated catalogue: the default chart at 1920 x 1080,
// whole-sky maps to magnitudes 6 and 9, a 1-degree field, hover identify
// over a dense Milky Way field with the Position Panel's values, Find, and the
// solar system: every body with a full orbit table, a textured planet globe,
// and an animation step with trails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "catalog/bright_star_lookups.h"
#include "catalog/data_extensions.h"
#include "catalog/deep_sky_files.h"
#include "catalog/find.h"
#include "chart/messier_pictures.h"
#include "chart/info/info_text.h"
#include "catalog/hipparcos.h"
#include "chart/chart_epoch.h"
#include "chart/chart_interaction.h"
#include "chart/identify.h"
#include "chart/chart_bodies.h"
#include "chart/chart_object.h"
#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/chart_time.h"
#include "chart/horizon_profile.h"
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
#include "panels/position_panel.h"
#include "toolbox/gworld.h"
#include "toolbox/osutils.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/colortable.h"
#include "bench/bench_chart.h"

namespace {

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

// The thread's own processor time: on a machine shared with other work the
// wall clock counts the waits for a core as well.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A plain copy of the chart's whole frame of pixels: the machine's unit for
// the render benchmarks that report a ratio.
double FrameCopySeconds(BenchChart &b, double (*clock)() = Seconds)
{
    PixMapHandle pm = GetGWorldPixMap(b.world);
    const size_t bytes = size_t(GetPixRowBytes(pm)) * size_t(b.chart.chartRect.bottom - b.chart.chartRect.top);
    std::vector<uint8_t> copy(bytes);
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        const double t0 = clock();
        std::memcpy(copy.data(), GetPixBaseAddr(pm), bytes);
        benchmark::ClobberMemory();
        times.push_back(clock() - t0);
    }
    return Median(times);
}

// Every layer on: stars, deep sky, Messier, doubles and variables, the Milky
// Way, grids and reference lines, constellation lines, figures, boundaries and
// names, labels, planets and orbit objects. Each iteration renders it and the
// default chart (BM_ChartDefault1920x1080) in turn; the counter gives the
// ratio of their medians (goal: under 2).
void EveryLayerOn(CChartOptions &o)
{
    SetLayerWord(o, OptionWord(o, OPT_LAYERS) | LAYER_PLANETS | LAYER_ORBIT_OBJECTS | LAYER_STARS | LAYER_CONST_LINES |
                        LAYER_CONST_FIGURES | LAYER_CONST_BOUNDARIES | LAYER_GRIDS | LAYER_REFERENCE_LINES | LAYER_GSC |
                        LAYER_VARIABLES | LAYER_DOUBLES | LAYER_MILKY_WAY | LAYER_MESSIER | LAYER_DEEP_SKY |
                        LAYER_LABELS);
    SetOptionWord(o, OPT_CONST_LABELS, OptionWord(o, OPT_CONST_LABELS) | 0x1);
    SetOptionWord(o, 320, 0x7F);  // every reference line
}

void BM_ChartEveryLayer1920x1080(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart every(1905, 1050), plain(1905, 1050);
    EveryLayerOn(every.options);
    std::vector<double> plainTimes;
    const auto [a, b] = RenderInTurn(state, every, plain, &plainTimes);
    state.counters["default_ms"] = b * 1e3;
    state.counters["ratio_to_default"] = b > 0 ? a / b : 0;
    // The default chart rendered alone, one after another, as
    // BM_ChartDefault1920x1080 does: its data stays in the caches, where after
    // the every-layer chart it has to come back. These counters only explain
    // the ratio above; they do not replace it.
    std::vector<double> aloneTimes;
    for (size_t i = 0; i < std::clamp<size_t>(plainTimes.size(), 21, 201); ++i) {
        const double t0 = Seconds();
        RenderChartOffscreen(plain.chart);
        aloneTimes.push_back(Seconds() - t0);
    }
    const double alone = Median(aloneTimes);
    state.counters["default_alone_ms"] = alone * 1e3;
    state.counters["ratio_to_default_alone"] = alone > 0 ? a / alone : 0;
}
BENCHMARK(BM_ChartEveryLayer1920x1080)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same two charts when the view moves between renders (the centre steps
// back and forth by a quarter of a degree, as a pan does): what the charts
// keep from one render to the next in an unchanged view is of no use here, so
// this is the cost of drawing every layer afresh.
void BM_ChartEveryLayerMovingView1920x1080(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart every(1905, 1050), plain(1905, 1050);
    EveryLayerOn(every.options);
    const auto [a, b] = RenderInTurn(state, every, plain, nullptr, [&](int i) {
        const int32_t ra = 300000000 + (i % 2) * 250000;
        SetChartCenterRADec(every.chart, ra, 40000000);
        SetChartCenterRADec(plain.chart, ra, 40000000);
    });
    state.counters["default_ms"] = b * 1e3;
    state.counters["ratio_to_default"] = b > 0 ? a / b : 0;
}
BENCHMARK(BM_ChartEveryLayerMovingView1920x1080)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole sky (the 360-degree map) to magnitude 11: the cost a star, and
// that cost against a plain copy of the frame's pixels measured in the same
// run (nanoseconds a star per millisecond of frame copy). The cpu_ counters
// give the same on the thread's processor time, which a loaded machine
// disturbs far less than the wall clock.
void BM_ChartWholeSkyMagnitude11(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    b.Limits(11);
    SetChartField(b.chart, PROJ_MAP360);
    ZoomToField(b.chart, 360.0);
    RenderChartOffscreen(b.chart);
    std::vector<double> times, cpuTimes;
    for (auto _ : state) {
        const double t0 = Seconds(), c0 = ThreadSeconds();
        RenderChartOffscreen(b.chart);
        cpuTimes.push_back(ThreadSeconds() - c0);
        times.push_back(Seconds() - t0);
        state.SetIterationTime(times.back());
    }
    const double stars = double(HippFaintCount() + HippBrightCount());
    const double ns = stars > 0 ? Median(times) / stars * 1e9 : 0;
    const double cpuNs = stars > 0 ? Median(cpuTimes) / stars * 1e9 : 0;
    const double copyMs = FrameCopySeconds(b) * 1e3;
    const double cpuCopyMs = FrameCopySeconds(b, ThreadSeconds) * 1e3;
    state.counters["stars"] = stars;
    state.counters["ns_per_star"] = ns;
    state.counters["frame_copy_ms"] = copyMs;
    state.counters["ns_per_star_per_copy_ms"] = copyMs > 0 ? ns / copyMs : 0;
    state.counters["cpu_ns_per_star"] = cpuNs;
    state.counters["cpu_frame_copy_ms"] = cpuCopyMs;
    state.counters["cpu_ns_per_star_per_copy_ms"] = cpuCopyMs > 0 ? cpuNs / cpuCopyMs : 0;
}
BENCHMARK(BM_ChartWholeSkyMagnitude11)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChartWholeSky(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    b.Limits(int(state.range(1)));
    SetChartField(b.chart, int16_t(state.range(0)));
    if (state.range(0) == 360) ZoomToField(b.chart, 360.0);
    Render(state, b);
}
BENCHMARK(BM_ChartWholeSky)
    ->Args({360, 6})
    ->Args({360, 9})
    ->Args({450, 6})
    ->Args({450, 9})
    ->Unit(benchmark::kMillisecond);

// The reference layers on: grids with their numbers, constellation lines,
// boundaries and names (and, from 1, the reference lines and the horizon frame).
void ReferenceLayersOn(BenchChart &b, bool referenceLines)
{
    uint32_t L =
        OptionWord(b.options, OPT_LAYERS) | LAYER_GRIDS | LAYER_CONST_LINES | LAYER_CONST_BOUNDARIES | LAYER_LABELS;
    if (referenceLines) L |= LAYER_REFERENCE_LINES;
    SetLayerWord(b.options, L);
    SetOptionWord(b.options, OPT_CONST_LABELS, OptionWord(b.options, OPT_CONST_LABELS) | 0x1);
    if (referenceLines) SetOptionWord(b.options, 320, 0x7F);
}

void BM_ChartDefaultReferenceLayers(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    ReferenceLayersOn(b, state.range(0) != 0);
    Render(state, b);
}
BENCHMARK(BM_ChartDefaultReferenceLayers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChartWholeSkyReferenceLayers(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    ReferenceLayersOn(b, state.range(0) != 0);
    SetChartField(b.chart, PROJ_MAP360);
    ZoomToField(b.chart, 360.0);
    Render(state, b);
}
BENCHMARK(BM_ChartWholeSkyReferenceLayers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChartOneDegreeField(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    SetChartCenterRADec(b.chart, 83822000, -5391000);  // the Orion Nebula
    ZoomToField(b.chart, 1.0);
    Render(state, b);
}
BENCHMARK(BM_ChartOneDegreeField)->Unit(benchmark::kMillisecond);

// Cygnus, a dense Milky Way field, 20 degrees across, rendered; the points
// where stars were drawn (bright pixels), to hover over.
std::vector<Point> DenseFieldSpots(BenchChart &b)
{
    SetChartCenterRADec(b.chart, 305000000, 40000000);
    ZoomToField(b.chart, 20.0);
    RenderChartOffscreen(b.chart);
    std::vector<Point> spots;
    PixMapHandle pm = GetGWorldPixMap(b.world);
    const auto *base = reinterpret_cast<const uint8_t *>(GetPixBaseAddr(pm));
    const SInt32 rowBytes = GetPixRowBytes(pm);
    for (int v = 100; v < 950 && spots.size() < 256; v += 7)
        for (int h = 100; h < 1800 && spots.size() < 256; h += 5) {
            const uint8_t *px = base + v * rowBytes + h * 4;
            if (std::max({px[0], px[1], px[2], px[3]}) > 0xC0) spots.push_back(Point{SInt16(v), SInt16(h)});
        }
    return spots;
}

void BM_ChartHoverIdentify(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    const std::vector<Point> spots = DenseFieldSpots(b);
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

// What one mouse move over a chart costs: the hover identify of the
// Position Panel's Identify page and the Auto Identify label, and every value
// of its Coordinates page (position, other system, constellation, offsets and
// separations from the selection) with their texts.
void BM_HoverIdentifyAndPositionPanel(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    const std::vector<Point> spots = DenseFieldSpots(b);
    if (spots.empty()) return state.SkipWithError("no stars drawn");
    size_t i = 0;
    int named = 0;
    for (auto _ : state) {
        const Point p = spots[i++ % spots.size()];
        char name[48];
        named += IdentifyObjectAt(b.chart, p, name) > 0;
        const CPositionReadout v = ReadPositionAt(b.chart, p);
        benchmark::DoNotOptimize(RAText(v.ra) + DecText(v.dec) + v.constellation);
    }
    state.counters["named_per_call"] = double(named) / double(i ? i : 1);
}
BENCHMARK(BM_HoverIdentifyAndPositionPanel)->Unit(benchmark::kMicrosecond);

// Find by name: a star's proper name in "Any Object" (the matchers before it
// run first), a deep-sky designation, and a miss that runs every matcher.
void BM_FindByName(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    static const char *const texts[] = {"Vega", "NGC 7000", "Zzyzx"};
    const char *text = texts[state.range(0)];
    OpenSaoFiles();
    OpenDeepSkyExtFiles();
    FindObjectHits(text, kFindAnyObject, false, 1);  // the extended names are read once
    size_t hits = 0;
    for (auto _ : state) hits += FindObjectHits(text, kFindAnyObject, false, 1).size();
    state.SetLabel(text);
    state.counters["hits"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_FindByName)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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

// The natural sky of the default chart in horizon coordinates: the landscape
// (Translucent, with shadows), the twilight glows and the Milky Way's band.
void BM_ChartNaturalSkyAltazimuth(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    CHorizonProfile horizon;
    b.chart.horizon = &horizon;
    SetCoordSystem(b.chart, COORD_ALTAZIMUTH);
    SetLayerWord(b.options, OptionWord(b.options, OPT_LAYERS) | LAYER_MILKY_WAY | LAYER_NATURAL_SKY);
    Render(state, b);
    b.chart.horizon = nullptr;
}
BENCHMARK(BM_ChartNaturalSkyAltazimuth)->Unit(benchmark::kMillisecond);

// A Messier picture on a 2-degree field centred on its object (Arg 1),
// against the same chart without it (Arg 0); the picture is loaded before the
// timing starts.
void MessierPictureOn2DegreeField(benchmark::State &state, int32_t ra, int32_t dec, int row)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    SetChartCenterRADec(b.chart, ra, dec);
    ZoomToField(b.chart, 2.0);
    SetLayerWord(b.options, OptionWord(b.options, OPT_LAYERS) | LAYER_MESSIER);
    SetOptionWord(b.options, OPT_MESSIER, state.range(0) ? 0x73 : 0x71);
    RenderChartOffscreen(b.chart);
    Render(state, b);
    state.counters["picture_loaded"] = CachedMessierPicture(row) != nullptr;
}

// The Orion Nebula's picture, turned by less than a quarter: laid along the
// chart's rows.
void BM_ChartMessierPicture2Degrees(benchmark::State &state)
{
    MessierPictureOn2DegreeField(state, 83822000, -5391000, 10);
}
BENCHMARK(BM_ChartMessierPicture2Degrees)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The Andromeda Galaxy's picture, turned by more than a quarter: laid down
// the chart's columns.
void BM_ChartMessierPictureAndromeda(benchmark::State &state)
{
    MessierPictureOn2DegreeField(state, 10675000, 41347000, 8);
}
BENCHMARK(BM_ChartMessierPictureAndromeda)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
