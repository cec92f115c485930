// Start-up to the first chart on screen. Each iteration starts this program
// afresh as a child process that runs the program's start-up on a headless
// screen of 1920 x 1080 with the generated catalogue and ends as soon as the
// default chart has been drawn on it; the time runs from the start of the
// process to its end. Measured twice: with the start-up's own pauses (the
// catalogue start-up's 90 ticks, the About picture's and the system line's
// 20 ticks each, the start-up dialog's 7 ticks of drawing, the opening
// animation's 20 ticks: 2.6 s in all) and with them skipped, when none of
// them is waited. The counters split the child's time into the start-up
// proper and the first chart's drawing, as the child measured them, and give
// the child's processor time. The real program on the SDL frame is timed in
// program_start_bench.cpp.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/main_program.h"
#include "chart/chart_object.h"
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/osutils.h"
#include "toolbox/resources.h"

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char *kChildMode = "NELVORA_STARTUP_BENCH_CHILD";
constexpr const char *kChildReport = "NELVORA_STARTUP_BENCH_REPORT";

double MillisecondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The child's work: the start-up, then the event loop until the default
// chart's first update has drawn it.
void RunChild(benchmark::State &state)
{
    for (auto _ : state) {}
    const auto t0 = Clock::now();
    const bool skip = std::strcmp(std::getenv(kChildMode), "nopause") == 0;
    auto *display = new host::HeadlessDisplay(1920, 1080);
    SetHostDisplay(display);
    if (OpenProgramResFile() < 0) std::_Exit(2);
    SetPausesSkipped(skip);
    if (!RunStartup()) std::_Exit(3);
    const double startup = MillisecondsSince(t0);
    CSkyChart *chart = GetChart(0);
    if (chart == nullptr) std::_Exit(4);
    for (int i = 0; i < 10000 && chart->redrawReason != 1; i++) MainEventLoopOnce();
    if (chart->redrawReason != 1) std::_Exit(5);
    const double total = MillisecondsSince(t0);
    if (const char *path = std::getenv(kChildReport)) {
        if (FILE *f = std::fopen(path, "w")) {
            std::fprintf(f, "%f %f\n", startup, total);
            std::fclose(f);
        }
    }
    std::_Exit(0);
}

void StartupToFirstChart(benchmark::State &state, bool pauses)
{
    // The program finds its data folder and its user folder through the
    // environment; the user folder is an empty one, so that nothing of the
    // person running the benchmark is read.
    if (std::getenv("NELVORA_DATA_DIR") == nullptr) setenv("NELVORA_DATA_DIR", NELVORA_BINARY_DIR "/data", 1);
    char dir[] = "/tmp/nelvora_startup_bench_XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string user = dir, report = user + "/report.txt";
    setenv("NELVORA_USER_DIR", user.c_str(), 1);
    setenv(kChildMode, pauses ? "pause" : "nopause", 1);
    setenv(kChildReport, report.c_str(), 1);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    char self[] = "/proc/self/exe";
    char filter[] = "--benchmark_filter=StartupChild";
    char *argv[] = {self, filter, nullptr};

    double startupSum = 0, drawSum = 0, cpuSum = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, "/proc/self/exe", &quiet, nullptr, argv, environ) != 0) {
            state.SkipWithError("the child could not be started");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        cpuSum += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("the child's start-up failed, status " + std::to_string(status)).c_str());
            break;
        }
        double startup = 0, total = 0;
        if (FILE *f = std::fopen(report.c_str(), "r")) {
            if (std::fscanf(f, "%lf %lf", &startup, &total) == 2) {
                startupSum += startup;
                drawSum += total - startup;
                runs++;
            }
            std::fclose(f);
        }
    }
    if (runs > 0) {
        state.counters["startup_ms"] = startupSum / runs;
        state.counters["first_chart_ms"] = drawSum / runs;
        state.counters["cpu_ms"] = cpuSum / runs;
    }
    posix_spawn_file_actions_destroy(&quiet);
    unsetenv(kChildMode);
    unsetenv(kChildReport);
    unsetenv("NELVORA_USER_DIR");
    std::remove(report.c_str());
    rmdir(dir);
}

// In the child only the child's benchmark exists; in the parent only the two
// measurements.
[[maybe_unused]] const bool sRegistered = [] {
    if (std::getenv(kChildMode) != nullptr) {
        benchmark::RegisterBenchmark("StartupChild", RunChild)->Iterations(1);
        return true;
    }
    benchmark::RegisterBenchmark("StartupToFirstChart/with_pauses", StartupToFirstChart, true)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartupToFirstChart/without_pauses", StartupToFirstChart, false)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
