// The real program on the SDL frame under an X server (Xvfb will do): its
// start to the first full chart presented, with the start-up's pauses skipped
// and with them; its memory and processor use while it sits idle; and the
// default chart's redraw with its present on the frame. Each is skipped with a
// message where no X server answers.
//
// The start is timed from the moment the process is made to the moment the
// Linux shell has presented the first chart (it writes the monotonic clock to
// the file NELVORA_FIRST_CHART_REPORT names, then quits).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <glob.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalog/data_extensions.h"
#include "catalog/hipparcos.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/render.h"
#include "chart/star_images.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "host/sdl_display.h"
#include "toolbox/devices.h"
#include "toolbox/gworld.h"
#include "toolbox/osutils.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/colortable.h"

extern char **environ;

namespace {

double Monotonic()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// An X server to draw on: $DISPLAY names one whose socket is there.
bool XServerAnswers()
{
    const char *d = std::getenv("DISPLAY");
    if (!d || d[0] != ':') return false;
    struct stat st {};
    return stat((std::string("/tmp/.X11-unix/X") + std::string(d + 1).substr(0, std::string(d + 1).find('.'))).c_str(),
                &st) == 0;
}

struct Child {
    pid_t pid = 0;
    std::string userDir;
};

// Starts the program with an empty user folder and the build's data folder.
bool StartProgram(Child &child, const std::vector<std::string> &extraEnv)
{
    char dir[] = "/tmp/nelvora_program_bench_XXXXXX";
    if (!mkdtemp(dir)) return false;
    child.userDir = dir;
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "NELVORA_", 8) != 0 || std::strncmp(*e, "NELVORA_DATA_DIR=", 17) == 0) env.push_back(*e);
    if (!std::getenv("NELVORA_DATA_DIR")) env.push_back("NELVORA_DATA_DIR=" NELVORA_BINARY_DIR "/data");
    env.push_back("NELVORA_USER_DIR=" + child.userDir);
    for (const auto &e : extraEnv) env.push_back(e);
    std::vector<char *> envp;
    for (auto &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    char program[] = NELVORA_BINARY_DIR "/nelvora";
    char *argv[] = {program, nullptr};
    const bool ok = posix_spawn(&child.pid, program, &quiet, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    return ok;
}

void RemoveUserDir(const Child &child)
{
    const std::string cmd = "rm -rf '" + child.userDir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", child.userDir.c_str());
}

void StartToFirstChart(benchmark::State &state, bool skipPauses)
{
    if (!XServerAnswers()) return state.SkipWithError("no X server: run under Xvfb with DISPLAY set");
    double rssSum = 0, cpuSum = 0;
    int runs = 0;
    for (auto _ : state) {
        Child child;
        char reportName[] = "/tmp/nelvora_first_chart_XXXXXX";
        const int fd = mkstemp(reportName);
        if (fd < 0) return state.SkipWithError("no temporary file");
        close(fd);
        std::vector<std::string> env = {std::string("NELVORA_FIRST_CHART_REPORT=") + reportName};
        if (skipPauses) env.push_back("NELVORA_SKIP_PAUSES=1");
        const double t0 = Monotonic();
        if (!StartProgram(child, env)) return state.SkipWithError("the program could not be started");
        int status = 0;
        rusage usage{};
        wait4(child.pid, &status, 0, &usage);
        double presented = 0;
        std::ifstream(reportName) >> presented;
        std::remove(reportName);
        RemoveUserDir(child);
        if (!WIFEXITED(status) || presented <= t0)
            return state.SkipWithError("the program did not report its first chart");
        state.SetIterationTime(presented - t0);
        rssSum += double(usage.ru_maxrss) / 1024.0;
        cpuSum += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
        ++runs;
    }
    if (runs) {
        state.counters["peak_rss_MiB"] = rssSum / runs;
        state.counters["cpu_ms"] = cpuSum / runs;
    }
}

// A /proc/PID/status field in kB, or a count.
long StatusField(pid_t pid, const char *task, const char *name)
{
    std::ifstream in(std::string("/proc/") + std::to_string(pid) + (task ? std::string("/task/") + task : "") +
                     "/status");
    std::string line;
    const size_t n = std::strlen(name);
    while (std::getline(in, line))
        if (line.compare(0, n, name) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

// Context switches of every thread: each is a wake-up.
long WakeUps(pid_t pid)
{
    glob_t g{};
    long sum = 0;
    if (glob(("/proc/" + std::to_string(pid) + "/task/*").c_str(), 0, nullptr, &g) == 0)
        for (size_t i = 0; i < g.gl_pathc; ++i) {
            const char *task = std::strrchr(g.gl_pathv[i], '/') + 1;
            sum += StatusField(pid, task, "voluntary_ctxt_switches") +
                   StatusField(pid, task, "nonvoluntary_ctxt_switches");
        }
    globfree(&g);
    return sum;
}

double CpuSecondsOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && rest >> field; ++i)
        if (i >= 12) ticks += std::atof(field.c_str());
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// The program started as a user starts it, left alone: after its first chart,
// 10 seconds of idling with the clock stopped.
void BM_ProgramIdleSDL(benchmark::State &state)
{
    if (!XServerAnswers()) return state.SkipWithError("no X server: run under Xvfb with DISPLAY set");
    for (auto _ : state) {
        Child child;
        if (!StartProgram(child, {})) return state.SkipWithError("the program could not be started");
        std::this_thread::sleep_for(std::chrono::seconds(4));
        const double cpu0 = CpuSecondsOf(child.pid), wall0 = Monotonic();
        const long wake0 = WakeUps(child.pid);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double cpu = CpuSecondsOf(child.pid) - cpu0, wall = Monotonic() - wall0;
        const long wakeUps = WakeUps(child.pid) - wake0;
        state.counters["rss_MiB"] = double(StatusField(child.pid, nullptr, "VmRSS")) / 1024.0;
        state.counters["threads"] = double(StatusField(child.pid, nullptr, "Threads"));
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["wakeups_per_s"] = double(wakeUps) / wall;
        kill(child.pid, SIGTERM);
        int status = 0;
        waitpid(child.pid, &status, 0);
        RemoveUserDir(child);
    }
}

// The default chart's redraw as the program shows it: rendered into its own
// world, copied to the frame's screen and presented on the SDL frame.
void BM_ChartRedrawPresentSDL(benchmark::State &state)
{
    if (!XServerAnswers()) return state.SkipWithError("no X server: run under Xvfb with DISPLAY set");
    // Texture-backed as SDL would choose on its own, or the plain framebuffer.
    if (state.range(0)) setenv("SDL_FRAMEBUFFER_ACCELERATION", "1", 1);
    std::string error;
    host::FramePlacement place;
    place.width = 1920;
    place.height = 1080;
    auto display = host::SDLDisplay::Open("Nelvora redraw", place, error);
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    if (!display) return state.SkipWithError(error.c_str());
    SetHostDisplay(display.get());
    InitGraf(&qd.thePort);
    ResetObjectColors();
    InitSubpixelWeights();
    if (OpenProgramResFile() < 0) return state.SkipWithError("no resource file");
    AllocateCatalogBuffer();
    OpenHipparcosFiles();
    {
        CChartOptions options;
        CChartTarget target;
        CJulianTime time;
        CObserverSite site;
        CSkyChart chart;
        InitChartSettings(options);
        InitChartSettings2(target);
        InitObserverSite(site);
        InitTimeWithZone(time, 2460390, 32400000, site.zone, 0);
        chart.options = &options;
        chart.target = &target;
        chart.time = &time;
        chart.site = &site;
        Rect r = {0, 0, 1050, 1905};
        InitChartView(chart, r);
        chart.chartRect = r;
        GWorldPtr world = nullptr;
        NewGWorld(&world, 32, &r, nullptr, nullptr, 0);
        chart.offscreen = world;
        chart.offscreenDepth = 32;
        ChartCreateSolarSystem(chart);
        RefreshChartSiderealTime(chart);
        PixMapHandle pm = GetGWorldPixMap(world);
        for (auto _ : state) {
            RenderChartOffscreen(chart);
            const host::ScreenPixels screen = display->Screen();
            const int top = 30, width = std::min(1905, screen.width), height = std::min(1050, screen.height - top);
            for (int v = 0; v < height; ++v)
                std::memcpy(reinterpret_cast<uint8_t *>(screen.pixels) + size_t(v + top) * screen.rowBytes,
                            GetPixBaseAddr(pm) + size_t(v) * GetPixRowBytes(pm), size_t(width) * 4);
            display->Present(host::PixelRect{0, top, width, top + height});
        }
        ChartFreeSolarSystem(chart);
        DisposeGWorld(world);
    }
    SetHostDisplay(nullptr);
}

[[maybe_unused]] const bool sRegistered = [] {
    benchmark::RegisterBenchmark("ProgramStartToFirstChartSDL/without_pauses", StartToFirstChart, true)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ProgramStartToFirstChartSDL/with_pauses", StartToFirstChart, false)
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ProgramIdleSDL", BM_ProgramIdleSDL)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("ChartRedrawPresentSDL/framebuffer", BM_ChartRedrawPresentSDL)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChartRedrawPresentSDL/texture", BM_ChartRedrawPresentSDL)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
