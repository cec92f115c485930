// The Time Panel's animation through the program's own event loop
// (MainEventLoopOnce), on the default chart at 1920 x 1080 and with every
// layer on (goals: 60 and 30 steps a second). The program starts in a child
// process (its start-up owns global state) on a headless screen whose waits
// for input sleep for their whole time, as a real display with no input does,
// so a loop that sleeps when it should not is measured as it would be seen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/main_program.h"
#include "bench/bench_child.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "engine/julian_time.h"
#include "host/headless_display.h"
#include "panels/time_panel.h"
#include "shell/preferences.h"
#include "toolbox/devices.h"
#include "toolbox/osutils.h"
#include "toolbox/resources.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char *kReport = "NELVORA_ANIMATION_BENCH_REPORT";
constexpr const char *kLayers = "NELVORA_ANIMATION_BENCH_EVERY_LAYER";

class SleepingDisplay : public host::HeadlessDisplay {
public:
    SleepingDisplay() : host::HeadlessDisplay(1920, 1080) {}
    bool NextEvent(host::InputEvent &event, int timeoutMs) override
    {
        if (host::HeadlessDisplay::NextEvent(event, 0)) return true;
        if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return false;
    }
};

void AnimationLoopChild(benchmark::State &state)
{
    for (auto _ : state) {}
    const char *report = std::getenv(kReport);
    if (!report) return;
    SetHostDisplay(new SleepingDisplay);
    SetPausesSkipped(true);
    if (OpenProgramResFile() < 0 || !RunStartup()) std::_Exit(2);
    CSkyChart *c = GetFrontChart();
    if (!c || !c->options || !c->time) std::_Exit(3);
    if (std::getenv(kLayers)) {
        SetLayerWord(*c->options, OptionWord(*c->options, OPT_LAYERS) | LAYER_PLANETS | LAYER_ORBIT_OBJECTS |
                                      LAYER_STARS | LAYER_CONST_LINES | LAYER_CONST_FIGURES | LAYER_CONST_BOUNDARIES |
                                      LAYER_GRIDS | LAYER_REFERENCE_LINES | LAYER_GSC | LAYER_VARIABLES |
                                      LAYER_DOUBLES | LAYER_MILKY_WAY | LAYER_MESSIER | LAYER_DEEP_SKY | LAYER_LABELS);
        SetOptionWord(*c->options, OPT_CONST_LABELS, OptionWord(*c->options, OPT_CONST_LABELS) | 0x1);
        SetOptionWord(*c->options, 320, 0x7F);  // every reference line
    }
    // Let the start-up's own work settle; from here the waits are real.
    for (int i = 0; i < 50; ++i) MainEventLoopOnce();
    SetPausesSkipped(false);
    SetPreferenceWord(kPrefDynamicTimeUpdate, 1);
    SetPreferenceWord(kPrefLimitAnimationSpeed, 0);
    TimePanelStartStop(1);
    auto runFor = [&](double seconds) {
        long steps = 0;
        SInt32 day = c->time->Jday, secs = c->time->Jtime;
        const auto t0 = Clock::now();
        double elapsed = 0;
        while ((elapsed = std::chrono::duration<double>(Clock::now() - t0).count()) < seconds) {
            MainEventLoopOnce();
            if (c->time->Jday != day || c->time->Jtime != secs) ++steps;
            day = c->time->Jday;
            secs = c->time->Jtime;
        }
        return double(steps) / elapsed;
    };
    runFor(0.3);
    const double perSecond = runFor(2.0);
    TimePanelStartStop(27);
    if (FILE *f = std::fopen(report, "w")) {
        std::fprintf(f, "%f\n", perSecond);
        std::fclose(f);
    }
    std::_Exit(0);
}
BENCHMARK(AnimationLoopChild)->Iterations(1);

// Arg 0: the default chart; 1: every layer on.
void BM_AnimationLoop(benchmark::State &state)
{
    if (std::getenv(kReport)) return;
    double perSecond = 0;
    for (auto _ : state) {
        if (state.range(0)) setenv(kLayers, "1", 1);
        const std::string report = RunBenchChild(kReport, "AnimationLoopChild");
        unsetenv(kLayers);
        if (std::sscanf(report.c_str(), "%lf", &perSecond) != 1 || perSecond <= 0) {
            state.SkipWithError("the animating child failed");
            break;
        }
        state.SetIterationTime(1.0 / perSecond);
    }
    state.counters["steps_per_second"] = perSecond;
}
BENCHMARK(BM_AnimationLoop)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
