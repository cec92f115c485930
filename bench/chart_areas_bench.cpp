// The chart's filled areas at 1920 x 1080: the default chart with the
// mythological figures filled and the Milky Way's two bands, beside the
// default chart alone in the same run (the counter gives the areas' own share
// of a render in milliseconds).
#include <benchmark/benchmark.h>

#include "bench/bench_chart.h"
#include "chart/chart_options.h"

namespace {

void BM_ChartFilledAreas1920x1080(benchmark::State &state)
{
    if (!Ready()) return state.SkipWithError("no resource file");
    BenchChart areas(1905, 1050), plain(1905, 1050);
    SetLayerWord(areas.options, OptionWord(areas.options, OPT_LAYERS) | LAYER_CONST_FIGURES | LAYER_MILKY_WAY);
    const auto [withAreas, without] = RenderInTurn(state, areas, plain);
    state.counters["areas_ms"] = (withAreas - without) * 1e3;
}
BENCHMARK(BM_ChartFilledAreas1920x1080)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
