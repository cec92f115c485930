// A chart of the generated catalogue in its own 32-bit world, for the
// chart benchmarks: the default options, San Francisco, now.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <utility>
#include <vector>

#include "catalog/data_extensions.h"
#include "catalog/hipparcos.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/view_geometry.h"
#include "chart/render.h"
#include "chart/star_images.h"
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

inline bool Ready()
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


inline double Seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Each iteration renders `measured` and then `beside`, timing the first as
// the iteration's (manual) time; the medians of both, in seconds, and every
// time of `beside` when asked.
// With `step`, it is called (with the iteration's number) before each
// iteration's renders, untimed.
template <typename Step = void (*)(int)>
inline std::pair<double, double> RenderInTurn(benchmark::State &state, BenchChart &measured, BenchChart &beside,
                                              std::vector<double> *besideTimes = nullptr, Step step = nullptr)
{
    RenderChartOffscreen(measured.chart);
    RenderChartOffscreen(beside.chart);
    std::vector<double> first, second;
    int iteration = 0;
    for (auto _ : state) {
        if constexpr (!std::is_same_v<Step, void (*)(int)>) step(iteration++);
        const double t0 = Seconds();
        RenderChartOffscreen(measured.chart);
        const double t1 = Seconds();
        RenderChartOffscreen(beside.chart);
        const double t2 = Seconds();
        first.push_back(t1 - t0);
        second.push_back(t2 - t1);
        state.SetIterationTime(t1 - t0);
    }
    if (besideTimes) *besideTimes = second;
    return {Median(first), Median(second)};
}

}  // namespace
