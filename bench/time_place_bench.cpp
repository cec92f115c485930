// Time and place: the animation at the smallest step (the time moved, the
// sky recomputed and the default chart drawn again, per step), and the Set
// Location globe drawn again as on a drag, at scales from the whole Earth to
// a region (the detailed maps from 160 pixels).
#include <benchmark/benchmark.h>

#include "bench/bench_chart.h"
#include "chart/chart_time.h"
#include "panels/set_location_dialog.h"

namespace {

void BM_AnimationStepDefaultChart(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart b(1905, 1050);
    for (auto _ : state) {
        ChartAddTime(b.chart, 0, 1);  // "1 sec", the smallest row
        ChartApplyStepMode(b.chart, 1);
        RenderChartOffscreen(b.chart);
    }
    state.counters["redraws_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnimationStepDefaultChart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetLocationGlobeRedraw(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    GWorldPtr world = nullptr;
    Rect r = {0, 0, 320, 320};
    NewGWorld(&world, 32, &r, nullptr, nullptr, 0);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    const SInt16 scale = SInt16(state.range(0));
    SInt32 lon = 2350;
    for (auto _ : state) {
        // A drag turns the globe a little each time.
        lon = lon >= 179000 ? -179000 : lon + 1000;
        DrawLocationGlobe(scale, lon, 48850, 2350, 48850);
    }
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
}
BENCHMARK(BM_SetLocationGlobeRedraw)
    ->Arg(120)
    ->Arg(400)
    ->Arg(1200)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
