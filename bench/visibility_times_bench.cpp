// Rise, transit and set: a year of daily times of the Sun, the Moon and the
// planets Mercury to Pluto, as the Planet Report's graphs ask for them (the
// chart's sky computed for each day, untimed), at a mid-latitude site and at
// 69.6 degrees north.
#include <benchmark/benchmark.h>

#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chart_visibility.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"

namespace {

void BM_RiseSetYearEveryBody(benchmark::State &state)
{
    CChartOptions options;
    CChartTarget target;
    CJulianTime time, search;
    CObserverSite site;
    CSkyChart chart;
    InitChartSettings(options);
    InitChartSettings2(target);
    InitObserverSite(site);
    SiteSetLonLat(site, 18955300, state.range(0) ? 69649200 : 40000000);
    site.zone = 60;
    InitTimeWithZone(time, 2461041, 39600, 60, 0);  // 2026 January 1, local noon
    search = time;
    chart.options = &options;
    chart.target = &target;
    chart.time = &time;
    chart.searchTime = &search;
    chart.site = &site;
    ChartCreateSolarSystem(chart);
    ChartRecomputeSky(chart);
    const CJulianTime start = time;
    long events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        time = start;
        ChartRecomputeSky(chart);
        state.ResumeTiming();
        for (int day = 0; day < 365; ++day) {
            for (int body : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}) {
                int32_t rise, transit, set;
                ComputeRiseSetFor(chart, body, rise, transit, set);
                events += (rise >= 0) + (transit >= 0) + (set >= 0);
            }
            // The next day's sky, as a report computes it before asking
            // (not timed: the search is what is measured).
            state.PauseTiming();
            TimeAdd(time, 1, 0);
            ChartRecomputeSky(chart);
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(events);
    ChartFreeSolarSystem(chart);
}
BENCHMARK(BM_RiseSetYearEveryBody)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
