// The chart's pixels as hashes, for checking that a faster drawing path draws
// the same: run `nelvora_bench --benchmark_filter=ChartPixelHashes` before and
// after a change and compare the lines it prints. Each line is one set-up (a
// layer set, a coordinate system, a field, a moment) and the FNV-1a hash of
// its 32-bit frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "bench/bench_chart.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/sky_chart.h"

namespace {

uint32_t FrameHash(BenchChart &b)
{
    PixMapHandle pm = GetGWorldPixMap(b.world);
    const auto *base = reinterpret_cast<const uint8_t *>(GetPixBaseAddr(pm));
    const long rowBytes = GetPixRowBytes(pm);
    const int width = b.chart.chartRect.right - b.chart.chartRect.left;
    const int height = b.chart.chartRect.bottom - b.chart.chartRect.top;
    uint32_t h = 2166136261u;
    for (int y = 0; y < height; ++y) {
        const uint8_t *row = base + y * rowBytes;
        for (int x = 0; x < width * 4; ++x) h = (h ^ row[x]) * 16777619u;
    }
    return h;
}

struct LayerSet {
    const char *name;
    uint32_t layers;
    bool extras;                  // constellation names and every reference line as well
    uint32_t deepSkyDrawing = 0;  // bits added to the deep-sky drawing word
};

constexpr uint32_t kEvery = LAYER_PLANETS | LAYER_ORBIT_OBJECTS | LAYER_STARS | LAYER_CONST_LINES |
                            LAYER_CONST_FIGURES | LAYER_CONST_BOUNDARIES | LAYER_GRIDS | LAYER_REFERENCE_LINES |
                            LAYER_GSC | LAYER_VARIABLES | LAYER_DOUBLES | LAYER_MILKY_WAY | LAYER_MESSIER |
                            LAYER_DEEP_SKY | LAYER_LABELS;

constexpr LayerSet kLayerSets[] = {
    {"default", 0, false},
    {"every", kEvery, true},
    {"lines", LAYER_CONST_LINES | LAYER_CONST_BOUNDARIES | LAYER_GRIDS | LAYER_REFERENCE_LINES, true},
    {"figures", LAYER_CONST_FIGURES, false},
    {"milkyway", LAYER_MILKY_WAY, false},
    {"deepsky", LAYER_DEEP_SKY | LAYER_MESSIER | LAYER_LABELS, false},
    {"nebulae", LAYER_DEEP_SKY, false, 0x60},  // the nebula regions filled and outlined
};

struct View {
    const char *name;
    int16_t system;
    int16_t projection;
    double field;  // degrees; 0 keeps the start's
};

constexpr View kViews[] = {
    {"eq", COORD_EQUATORIAL, 0, 0},
    {"altaz", COORD_ALTAZIMUTH, 0, 0},
    {"ecl", COORD_ECLIPTIC, 0, 0},
    {"gal-20", COORD_GALACTIC, 0, 20},
    {"eq-map360", COORD_EQUATORIAL, PROJ_MAP360, 360},
    {"eq-sinus", COORD_EQUATORIAL, PROJ_SINUSOIDAL, 0},
};

// Two fixed moments (clock seconds since 1904): early 2001 and late 2027.
constexpr UInt32 kMoments[] = {3061152000u, 3910000000u};

void BM_ChartPixelHashes(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    for (auto _ : state) {
        for (const LayerSet &set : kLayerSets)
            for (const View &view : kViews)
                for (UInt32 moment : kMoments) {
                    BenchChart b(960, 540);
                    if (set.layers) SetLayerWord(b.options, OptionWord(b.options, OPT_LAYERS) | set.layers);
                    if (set.extras) {
                        SetOptionWord(b.options, OPT_CONST_LABELS, OptionWord(b.options, OPT_CONST_LABELS) | 0x1);
                        SetOptionWord(b.options, OPT_REFERENCE_LINES, 0x7F);
                    }
                    if (set.deepSkyDrawing)
                        SetOptionWord(b.options, OPT_DEEPSKY_DRAWING,
                                      OptionWord(b.options, OPT_DEEPSKY_DRAWING) | set.deepSkyDrawing);
                    TimeFromClockSeconds(b.time, moment);
                    // The bodies at that moment: twice, as the moons follow their planets.
                    ChartRecomputeSky(b.chart);
                    ChartRecomputeSky(b.chart);
                    RefreshChartSiderealTime(b.chart);
                    SetCoordSystem(b.chart, view.system);
                    if (view.projection) SetChartField(b.chart, view.projection);
                    if (view.field > 0) ZoomToField(b.chart, view.field);
                    RenderChartOffscreen(b.chart);
                    std::printf("%-9s %-10s %u %08x\n", set.name, view.name, unsigned(moment), unsigned(FrameHash(b)));
                }
        std::fflush(stdout);
    }
}
BENCHMARK(BM_ChartPixelHashes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
