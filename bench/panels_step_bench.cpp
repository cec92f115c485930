// A time step with every panel open (goal: under 25 ms): the front chart's
// time moved by the Time Panel's step, the sky recomputed, the chart drawn
// again and every panel and tool window that the step invalidates redrawn,
// as the Time Panel's step button does it. The program starts in a child
// process on a headless 1920 x 1080 screen (its start-up owns global state);
// the child opens the Time, Display, Location, Position, Planet and Data
// Panels, the Legend and Chart Status, times the steps and reports back
// through a file. The same steps with no panel open are reported beside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_program.h"
#include "bench/bench_child.h"
#include "chart/chart_object.h"
#include "host/headless_display.h"
#include "panels/time_panel.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/devices.h"
#include "toolbox/osutils.h"
#include "toolbox/resources.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char *kReport = "NELVORA_PANELS_BENCH_REPORT";

void PanelsStepChild(benchmark::State &state)
{
    for (auto _ : state) {}
    const char *report = std::getenv(kReport);
    if (!report) return;
    auto *display = new host::HeadlessDisplay(1920, 1080);
    SetHostDisplay(display);
    SetPausesSkipped(true);
    if (OpenProgramResFile() < 0 || !RunStartup() || !GetFrontChart()) std::_Exit(2);
    const int steps = 40;
    auto timeSteps = [&] {
        TimePanelStepOnce(1);  // the first step fills what the later ones reuse
        const auto t0 = Clock::now();
        for (int i = 0; i < steps; ++i) TimePanelStepOnce(1);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / steps;
    };
    const double chartOnly = timeSteps();
    for (int n = 1; n <= 6; ++n) ShowPanel(GetPanelWindow(n), n);
    SelectWindowLayered(gLegendWindow);
    SelectWindowLayered(gChartStatus);
    ProcessPendingUpdates();
    const double ms = timeSteps();
    if (FILE *f = std::fopen(report, "w")) {
        std::fprintf(f, "%f %f\n", ms, chartOnly);
        std::fclose(f);
    }
    std::_Exit(0);
}
BENCHMARK(PanelsStepChild)->Iterations(1);

void TimeStepWithAllPanelsOpen(benchmark::State &state)
{
    if (std::getenv(kReport)) return;
    double ms = 0, chartOnly = 0;
    for (auto _ : state) {
        const std::string report = RunBenchChild(kReport, "PanelsStepChild");
        if (std::sscanf(report.c_str(), "%lf %lf", &ms, &chartOnly) != 2) {
            state.SkipWithError("the stepping child failed");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["step_ms"] = ms;
    state.counters["no_panels_ms"] = chartOnly;
}
BENCHMARK(TimeStepWithAllPanelsOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
