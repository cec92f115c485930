// The chart's filled areas at 1920 x 1080: the default chart with the
// mythological figures filled and the Milky Way's two bands, beside the
// default chart alone in the same run (the counter gives the areas' own share
// of a render in milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/bench_chart.h"
#include "chart/chart_options.h"

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void BM_ChartFilledAreas1920x1080(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart areas(1905, 1050), plain(1905, 1050);
    SetLayerWord(areas.options, OptionWord(areas.options, OPT_LAYERS) | LAYER_CONST_FIGURES | LAYER_MILKY_WAY);
    RenderChartOffscreen(areas.chart);
    RenderChartOffscreen(plain.chart);
    std::vector<double> areaTimes, plainTimes;
    for (auto _ : state) {
        const double t0 = Now();
        RenderChartOffscreen(areas.chart);
        const double t1 = Now();
        RenderChartOffscreen(plain.chart);
        const double t2 = Now();
        areaTimes.push_back(t1 - t0);
        plainTimes.push_back(t2 - t1);
        state.SetIterationTime(t1 - t0);
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["areas_ms"] = (median(areaTimes) - median(plainTimes)) * 1e3;
}
BENCHMARK(BM_ChartFilledAreas1920x1080)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
