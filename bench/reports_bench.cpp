// Reports: the default conjunction search (fifteen years of solar eclipses,
// goal under 2 s), a year of daily Planet Ephemeris rows for one planet (goal
// under 50 ms), and a Planet Report graph drawn again from its recorded
// picture (goal under 30 ms), with the first drawing that computes it beside.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "chart/chart_object.h"
#include "engine/julian_time.h"
#include "host/headless_display.h"
#include "reports/conjunction_search.h"
#include "reports/planet_ephemeris.h"
#include "reports/planet_report.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "tests/catalog/front_chart_record.h"
#include "toolbox/devices.h"
#include "toolbox/dialogs.h"
#include "toolbox/menus.h"
#include "toolbox/qdglobals.h"
#include "toolbox/resources.h"
#include "toolbox/textedit.h"
#include "toolbox/windows.h"
#include "toolkit/colortable.h"

namespace {

// A front chart at San Francisco, 2027 March 20, on the headless screen.
struct ReportChart : FrontChartRecord {
    ReportChart() : FrontChartRecord(2461485, 28800) {}
};

bool Screen()
{
    static bool ready = [] {
        SetHostDisplay(new host::HeadlessDisplay(1024, 768));
        InitGraf(&qd.thePort);
        InitWindows();
        InitMenus();
        TEInit();
        InitDialogs(nullptr);
        ResetObjectColors();
        return OpenProgramResFile() >= 0;
    }();
    return ready;
}

// Each iteration runs the search twice: computing the chosen bodies alone
// (the timed run) and recomputing the whole sky at every step as it once did;
// the counter is the ratio of their medians (goal: at least 4).
void BM_ConjunctionSearchDefault(benchmark::State &state)
{
    if (!Screen()) return state.SkipWithError("no resource file");
    ReportChart c;
    CConjunctionSettings settings;  // 1990 to 2004, the Sun and the Moon, 5 degrees
    settings.bodies[0] = settings.bodies[10] = true;
    size_t hits = 0;
    std::vector<double> chosen, whole;
    auto run = [&](bool wholeSky) {
        const auto t0 = std::chrono::steady_clock::now();
        CConjunctionSearch s;
        s.wholeSky = wholeSky;
        StartSearch(s, c.chart, settings);
        while (!s.Done()) RunSearchSlice(s, 3);
        hits = s.hits.size();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
        chosen.push_back(run(false));
        whole.push_back(run(true));
        state.SetIterationTime(chosen.back());
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["hits"] = double(hits);
    state.counters["whole_sky_ms"] = median(whole) * 1e3;
    state.counters["speedup"] = median(whole) / median(chosen);
}
BENCHMARK(BM_ConjunctionSearchDefault)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_EphemerisYearOfDailyRows(benchmark::State &state)
{
    if (!Screen()) return state.SkipWithError("no resource file");
    ReportChart c;
    CEphemerisSettings s;
    s.firstYear = s.lastYear = 2027;
    s.firstMonth = 1;
    s.lastMonth = 12;
    s.stepMinutes = 1440;
    s.columns = kEphemerisEquatorial | kEphemerisDistance | kEphemerisMagnitude;
    for (bool &b : gEphemerisBodies) b = false;
    gEphemerisBodies[5] = true;
    for (auto _ : state) {
        std::string text;
        BuildPlanetEphemerisText(c.chart, s, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = double(CountEphemerisRows(s));
}
BENCHMARK(BM_EphemerisYearOfDailyRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 0: drawn again from the recorded picture; 1: computed and recorded anew.
void BM_PlanetReportGraph(benchmark::State &state)
{
    if (!Screen()) return state.SkipWithError("no resource file");
    ReportChart c;
    if (!gPlanetReportWindow) {
        const Rect bounds = {44, 4, 444, 636};
        gPlanetReportWindow = NewInfoWindow(&bounds, "Planet Report", 8);
        CreatePlanetReportWindow();
        ShowWindow(gPlanetReportWindow);
    }
    SetPlanetReportKind(kReportAltitudes);
    DrawPlanetReport();
    const bool anew = state.range(0) != 0;
    for (auto _ : state) {
        if (anew) InvalidatePlanetReport();
        DrawPlanetReport();
    }
}
BENCHMARK(BM_PlanetReportGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
