// Readers of outside input at their worst: a 1 MB INI file of distinct
// sections and keys (goal: under 50 ms), and huge shapes from a picture
// drawn into a small port (goal: an arc under 1 ms).
#include "host/ini_file.h"
#include "toolbox/gworld.h"
#include "toolbox/qdglobals.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string MegabyteIni()
{
    std::string text;
    for (int s = 0; text.size() < (1u << 20) - 300; ++s) {
        text += "[Section" + std::to_string(s) + "]\n";
        for (int k = 0; k < 8; ++k) text += "key" + std::to_string(k) + "=" + std::to_string(s * 8 + k) + "\n";
    }
    return text;
}

void BM_IniLoadMegabyte(benchmark::State &state)
{
    const std::string text = MegabyteIni();
    for (auto _ : state) {
        host::IniFile ini;
        ini.LoadText(text);
        benchmark::DoNotOptimize(ini.Has("Section7", "key3"));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_IniLoadMegabyte)->Unit(benchmark::kMillisecond);

struct SmallPort {
    GWorldPtr world = nullptr;
    SmallPort()
    {
        InitGraf(&qd.thePort);
        Rect r{0, 0, 64, 64};
        NewGWorld(&world, 32, &r, nullptr, nullptr, 0);
        SetGWorld(world, nullptr);
    }
    ~SmallPort() { DisposeGWorld(world); }
};

void BM_HugeArcIntoSmallPort(benchmark::State &state)
{
    SmallPort port;
    Rect huge{-1968, -1968, 2032, 2032};
    for (auto _ : state) {
        PaintArc(&huge, 30, 100);
        FrameArc(&huge, 200, 120);
    }
}
BENCHMARK(BM_HugeArcIntoSmallPort)->Unit(benchmark::kMicrosecond);

void BM_HugePolygonIntoSmallPort(benchmark::State &state)
{
    SmallPort port;
    PolyHandle p = OpenPoly();
    MoveTo(-30000, -30000);
    LineTo(30000, -20000);
    LineTo(10, 30000);
    LineTo(-30000, -30000);
    ClosePoly();
    for (auto _ : state) {
        PaintPoly(p);
        FramePoly(p);
    }
    KillPoly(p);
}
BENCHMARK(BM_HugePolygonIntoSmallPort)->Unit(benchmark::kMicrosecond);

}  // namespace
