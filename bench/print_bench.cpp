// The default chart printed to a PDF file at 300 dpi: the time to draw and
// write the page and the size of the file (goals: under 1 s and 10 MB), and
// Print Preview's page redrawn (goal: under 100 ms). The
// program starts in a child process (its start-up owns global state); the
// child times the page and reports back through a file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/main_program.h"
#include "bench/bench_child.h"
#include "app/print_chart.h"
#include "app/print_preview.h"
#include "chart/chart_object.h"
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/gworld.h"
#include "toolbox/memory.h"
#include "toolbox/printing.h"
#include "toolbox/resources.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char *kReport = "NELVORA_PRINT_BENCH_REPORT";

void PrintChild(benchmark::State &state)
{
    for (auto _ : state) {}
    const char *report = std::getenv(kReport);
    if (!report) return;
    auto *display = new host::HeadlessDisplay(1920, 1080);
    SetHostDisplay(display);
    if (OpenProgramResFile() < 0 || !RunStartup() || !GetFrontChart()) std::_Exit(2);
    const std::string pdf = std::string(report) + ".pdf";
    toolbox::SetPrintDestination({false, pdf});
    THPrint h = GetPrintRecord();
    if (!h) std::_Exit(3);
    TSetRslBlk set{};
    set.iOpCode = setRslOp;
    set.hPrint = h;
    set.iXRsl = set.iYRsl = 300;
    PrGeneral(reinterpret_cast<Ptr>(&set));
    TakePrintRecordLayout(h);
    const int runs = 5;
    double total = 0;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        PrOpen();
        TPPrPort port = PrOpenDoc(h, nullptr, nullptr);
        if (!port) std::_Exit(4);
        PrOpenPage(port, nullptr);
        PrintSkyChartPage(&port->gPort);
        PrClosePage(port);
        PrCloseDoc(port);
        PrClose();
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    // Print Preview's page redrawn (the miniature chart, the legend strip).
    GWorldPtr world = nullptr;
    const Rect dialog{0, 0, 424, 632};
    if (NewGWorld(&world, 32, &dialog, nullptr, nullptr, 0) != noErr || !world) std::_Exit(5);
    SetPort(reinterpret_cast<GrafPtr>(world));
    const Rect item{40, 4, 380, 424};
    const int redraws = 20;
    const auto p0 = Clock::now();
    for (int i = 0; i < redraws; ++i) DrawPreviewPage(item, 3);
    const double preview = std::chrono::duration<double, std::milli>(Clock::now() - p0).count() / redraws;
    if (FILE *f = std::fopen(report, "w")) {
        std::fprintf(f, "%f %ld %f\n", total / runs, long(std::filesystem::file_size(pdf)), preview);
        std::fclose(f);
    }
    std::_Exit(0);
}
BENCHMARK(PrintChild)->Iterations(1);

void PrintDefaultChartTo300DpiPdf(benchmark::State &state)
{
    if (std::getenv(kReport)) return;
    double ms = 0, bytes = 0, preview = 0;
    for (auto _ : state) {
        const std::string report = RunBenchChild(kReport, "PrintChild");
        long size = 0;
        if (std::sscanf(report.c_str(), "%lf %ld %lf", &ms, &size, &preview) != 3) {
            state.SkipWithError("the printing child failed");
            break;
        }
        bytes = double(size);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["page_ms"] = ms;
    state.counters["pdf_MB"] = bytes / (1024.0 * 1024.0);
    state.counters["preview_ms"] = preview;
}
BENCHMARK(PrintDefaultChartTo300DpiPdf)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
