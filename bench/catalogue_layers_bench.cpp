// The faint-star and deep-sky layers on the generated catalogues: a 5-degree
// Milky Way field in Cygnus with Tycho-2 stars and deep-sky objects, and the
// whole-sky 360 map to magnitude 11 with Tycho-2.
#include <benchmark/benchmark.h>

#include "bench/bench_chart.h"
#include "catalog/deep_sky_files.h"
#include "catalog/tycho_stars.h"
#include "chart/chart_interaction.h"

namespace {

bool CataloguesReady()
{
    static bool ready = [] {
        if (!Ready()) return false;
        OpenWTS2File();
        OpenDeepSkyExtFiles();
        OpenDeepSkyZoneFile();
        return Tycho2FileOpen() != 0;
    }();
    return ready;
}

void RenderLayers(benchmark::State &state, BenchChart &b)
{
    for (auto _ : state) RenderChartOffscreen(b.chart);
    state.counters["tycho2_stars"] = double(Tycho2Count());
    state.counters["star_limit"] = double(b.chart.starLimit);
}

void BM_CygnusFiveDegreesTycho2DeepSky(benchmark::State &state)
{
    if (!CataloguesReady()) return state.SkipWithError("no Tycho-2 file");
    BenchChart b(1905, 1050);
    b.Limits(11);
    SetOptionWord(b.options, OPT_DEEPSKY_LIMITS, 1400);
    SetOptionWord(b.options, OPT_DEEPSKY_LIMITS + 4, 1400);
    SetLayerWord(b.options, OptionWord(b.options, OPT_LAYERS) | LAYER_DEEP_SKY);
    SetChartCenterRADec(b.chart, 305000000, 40000000);  // 20h 20m, +40 degrees
    ZoomToField(b.chart, 5.0);
    RenderLayers(state, b);
}
BENCHMARK(BM_CygnusFiveDegreesTycho2DeepSky)->Unit(benchmark::kMillisecond);

void BM_WholeSkyMapTycho2(benchmark::State &state)
{
    if (!CataloguesReady()) return state.SkipWithError("no Tycho-2 file");
    BenchChart b(1905, 1050);
    b.Limits(11);
    SetChartField(b.chart, PROJ_MAP360);
    ZoomToField(b.chart, 360.0);
    RenderLayers(state, b);
}
BENCHMARK(BM_WholeSkyMapTycho2)->Unit(benchmark::kMillisecond);

}  // namespace
