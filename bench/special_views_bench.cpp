// The special views drawn into a 1280 x 800 world: the Hipparcos diagrams
// over all the stars (the pause every 200 stars off), the Solar
// Neighborhood and Redshift views as one redraw of a turn, the Minor Planets
// count of the element file and the Satellite Map's Earth.
#include <benchmark/benchmark.h>

#include "bench/bench_chart.h"
#include "catalog/asteroid_file.h"
#include "reports/hipp_stats.h"
#include "reports/minor_planets.h"
#include "reports/redshift_view.h"
#include "reports/satellite_map.h"
#include "reports/solar_neighborhood.h"

namespace {

struct ViewWorld {
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    Rect area = {0, 0, 800, 1280};
    ViewWorld()
    {
        NewGWorld(&world, 32, &area, nullptr, nullptr, 0);
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
    }
    ~ViewWorld()
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
    }
};

void BM_HippStatsDiagram(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    ViewWorld w;
    SetHippStatsPacing(false);
    SetHippStatsDiagram(state.range(0), SInt16(state.range(1)));
    Rect graph = w.area;
    InsetRect(&graph, 14, 14);
    graph.top = 56;
    for (auto _ : state) DrawHippStatsGraph(graph, true);
}
// Distance and spectral histograms and the colour-magnitude diagram of all stars.
BENCHMARK(BM_HippStatsDiagram)
    ->Args({1, 6})
    ->Args({2, 6})
    ->Args({3, 6})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_NeighborhoodRedraw(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    ViewWorld w;
    for (auto _ : state) DrawNeighborhoodMapInto(w.area);
}
BENCHMARK(BM_NeighborhoodRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedshiftRedraw(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    ViewWorld w;
    for (auto _ : state) DrawRedshiftViewInto(w.area);
}
BENCHMARK(BM_RedshiftRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MinorPlanetsCount(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    if (!OpenWA60File()) return state.SkipWithError("no asteroid file");
    UInt8 groups[kMinorPlanetGroups] = {};
    groups[kMainBelt] = 1;
    static SInt32 bins[301];
    for (auto _ : state) benchmark::DoNotOptimize(CountMinorPlanets(4, groups, bins));
}
BENCHMARK(BM_MinorPlanetsCount)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SatelliteMapEarth(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    ViewWorld w;
    const Rect map = {52, 36, 764, 1244};
    for (auto _ : state) DrawSatelliteMapInto(map);
}
BENCHMARK(BM_SatelliteMapEarth)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
