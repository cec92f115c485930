// A frame size change redrawn (goal: under 50 ms at 1920 x 1080): the screen
// follows the new size, the frame-filling chart is re-laid out and rendered
// again, and the menu bar, panels and desktop are drawn, until no update is
// left. The program starts in a child process on a headless 1920 x 1080
// screen with the Time, Location and Data Panels open; the child switches
// between 1920 x 1080 and 1280 x 800 and reports the mean time of a change
// to the full size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_program.h"
#include "bench/bench_child.h"
#include "chart/chart_object.h"
#include "host/headless_display.h"
#include "shell/window_kinds.h"
#include "toolbox/devices.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/resources.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char *kReport = "NELVORA_RESIZE_BENCH_REPORT";

void FrameResizeChild(benchmark::State &state)
{
    for (auto _ : state) {}
    const char *report = std::getenv(kReport);
    if (!report) return;
    auto *display = new host::HeadlessDisplay(1920, 1080);
    SetHostDisplay(display);
    SetPausesSkipped(true);
    if (OpenProgramResFile() < 0 || !RunStartup() || !GetFrontChart()) std::_Exit(2);
    for (int n : {1, 3, 6}) ShowPanel(GetPanelWindow(n), n);
    ProcessPendingUpdates();
    auto change = [&](int width, int height) {
        const auto t0 = Clock::now();
        display->Resize(width, height);
        PumpHostEvents(0);
        ProcessPendingUpdates();
        PresentScreen();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    const int rounds = 10;
    double full = 0, small = 0;
    for (int i = 0; i < rounds; ++i) {
        small += change(1280, 800);
        full += change(1920, 1080);
    }
    if (FILE *f = std::fopen(report, "w")) {
        std::fprintf(f, "%f %f\n", full / rounds, small / rounds);
        std::fclose(f);
    }
    std::_Exit(0);
}
BENCHMARK(FrameResizeChild)->Iterations(1);

void FrameResizeRedraw(benchmark::State &state)
{
    if (std::getenv(kReport)) return;
    double full = 0, small = 0;
    for (auto _ : state) {
        const std::string report = RunBenchChild(kReport, "FrameResizeChild");
        if (std::sscanf(report.c_str(), "%lf %lf", &full, &small) != 2) {
            state.SkipWithError("the resizing child failed");
            break;
        }
        state.SetIterationTime(full / 1000.0);
    }
    state.counters["to_1920x1080_ms"] = full;
    state.counters["to_1280x800_ms"] = small;
}
BENCHMARK(FrameResizeRedraw)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
