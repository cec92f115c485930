// A time step with every panel open (goal: under 25 ms): the front chart's
// time moved by the Time Panel's step, the sky recomputed, the chart drawn
// again and every panel and tool window that the step invalidates redrawn,
// as the Time Panel's step button does it. The program starts in a child
// process on a headless 1920 x 1080 screen (its start-up owns global state);
// the child opens the Time, Display, Location, Position, Planet and Data
// Panels, the Legend and Chart Status, times the steps and reports back
// through a file. The same steps with no panel open are reported beside.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_program.h"
#include "chart/chart_object.h"
#include "host/headless_display.h"
#include "panels/time_panel.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/devices.h"
#include "toolbox/osutils.h"
#include "toolbox/resources.h"

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char *kReport = "NELVORA_PANELS_BENCH_REPORT";

void PanelsStepChild(benchmark::State &state)
{
    for (auto _ : state) {
    }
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
    if (!std::getenv("NELVORA_DATA_DIR")) setenv("NELVORA_DATA_DIR", NELVORA_BINARY_DIR "/data", 1);
    char dir[] = "/tmp/nelvora_panels_bench_XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string report = std::string(dir) + "/report.txt";
    setenv("NELVORA_USER_DIR", dir, 1);
    setenv(kReport, report.c_str(), 1);
    char self[] = "/proc/self/exe";
    char filter[] = "--benchmark_filter=PanelsStepChild";
    char *argv[] = {self, filter, nullptr};
    double ms = 0, chartOnly = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the stepping child failed");
            break;
        }
        if (FILE *f = std::fopen(report.c_str(), "r")) {
            if (std::fscanf(f, "%lf %lf", &ms, &chartOnly) != 2) ms = 0;
            std::fclose(f);
        }
        state.SetIterationTime(ms / 1000.0);
    }
    unsetenv(kReport);
    state.counters["step_ms"] = ms;
    state.counters["no_panels_ms"] = chartOnly;
    std::filesystem::remove_all(dir);
}
BENCHMARK(TimeStepWithAllPanelsOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
