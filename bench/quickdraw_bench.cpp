// QuickDraw's speed on a 1920 x 1080 offscreen world: direct pixel writes,
// short lines, small filled ovals, text, and a full-screen CopyBits. The idle
// benchmark measures how much processor an idle WaitNextEvent loop takes on
// the SDL frame window (run it under an X server, e.g. xvfb-run).
#include "host/sdl_display.h"
#include "toolbox/devices.h"
#include "toolbox/events.h"
#include "toolbox/gworld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <time.h>
#include <vector>

namespace {

struct World {
    GWorldPtr world = nullptr;
    CGrafPtr saved = nullptr;
    GDHandle device = nullptr;
    World()
    {
        InitGraf(&qd.thePort);
        Rect r{0, 0, 1080, 1920};
        GetGWorld(&saved, &device);
        if (NewGWorld(&world, 0, &r, nullptr, nullptr, 0) == noErr) SetGWorld(world, nullptr);
    }
    ~World()
    {
        SetGWorld(saved, device);
        DisposeGWorld(world);
    }
};

double Seconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

uint32_t NextRandom(uint32_t &s)
{
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

void BM_SetCPixel100k(benchmark::State &state)
{
    World w;
    uint32_t seed = 1;
    RGBColor c{0xFFFF, 0x8000, 0x1000};
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i)
            SetCPixel(SInt16(NextRandom(seed) % 1920), SInt16(NextRandom(seed) % 1080), &c);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_SetCPixel100k)->Unit(benchmark::kMillisecond);

// The charts' own direct writes: per-channel maximum into the world's pixels by row bytes.
void BM_DirectPixelMax100k(benchmark::State &state)
{
    World w;
    PixMapHandle pm = GetGWorldPixMap(w.world);
    LockPixels(pm);
    char *base = GetPixBaseAddr(pm);
    const long rowBytes = GetPixRowBytes(pm);
    uint32_t seed = 1;
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) {
            uint32_t *p =
                reinterpret_cast<uint32_t *>(base + (NextRandom(seed) % 1080) * rowBytes) + NextRandom(seed) % 1920;
            uint32_t v = *p, s = 0x406080;
            *p = std::max(v & 0xFF0000, s & 0xFF0000) | std::max(v & 0xFF00, s & 0xFF00) | std::max(v & 0xFF, s & 0xFF);
        }
    UnlockPixels(pm);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_DirectPixelMax100k)->Unit(benchmark::kMillisecond);

void BM_ShortLines10k(benchmark::State &state)
{
    World w;
    uint32_t seed = 7;
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) {
            SInt16 h = SInt16(NextRandom(seed) % 1900), v = SInt16(NextRandom(seed) % 1060);
            MoveTo(h, v);
            LineTo(SInt16(h + NextRandom(seed) % 20), SInt16(v + NextRandom(seed) % 20));
        }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ShortLines10k)->Unit(benchmark::kMillisecond);

void BM_SmallFilledOvals1k(benchmark::State &state)
{
    World w;
    uint32_t seed = 3;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            SInt16 h = SInt16(NextRandom(seed) % 1900), v = SInt16(NextRandom(seed) % 1060);
            SInt16 d = SInt16(3 + NextRandom(seed) % 12);
            Rect r{v, h, SInt16(v + d), SInt16(h + d)};
            PaintOval(&r);
        }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SmallFilledOvals1k)->Unit(benchmark::kMillisecond);

void BM_TextStrings1k(benchmark::State &state)
{
    World w;
    TextFont(geneva);
    TextSize(10);
    const unsigned char label[] = "\x16"
                                  "Alpha Centauri 4.37 ly";
    uint32_t seed = 5;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            MoveTo(SInt16(NextRandom(seed) % 1800), SInt16(12 + NextRandom(seed) % 1060));
            DrawString(label);
        }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TextStrings1k)->Unit(benchmark::kMillisecond);

// A full-screen unscaled CopyBits, and beside it in every iteration a plain
// copy of the same bytes (goal: CopyBits within 1.5 times the plain copy).
void BM_CopyBitsFullScreen(benchmark::State &state)
{
    World w;
    GWorldPtr src = nullptr;
    Rect r{0, 0, 1080, 1920};
    NewGWorld(&src, 0, &r, nullptr, nullptr, 0);
    const BitMap *sb = reinterpret_cast<const BitMap *>(*GetGWorldPixMap(src));
    const BitMap *db = GetPortBitMapForCopyBits(w.world);
    PixMapHandle spm = GetGWorldPixMap(src), dpm = GetGWorldPixMap(w.world);
    const size_t bytes = size_t(GetPixRowBytes(spm)) * 1080;
    std::vector<double> copyBits, plain;
    for (auto _ : state) {
        double t0 = Seconds();
        CopyBits(sb, db, &r, &r, srcCopy, nullptr);
        double t1 = Seconds();
        std::memcpy(GetPixBaseAddr(dpm), GetPixBaseAddr(spm), bytes);
        benchmark::ClobberMemory();
        double t2 = Seconds();
        copyBits.push_back(t1 - t0);
        plain.push_back(t2 - t1);
        state.SetIterationTime(t1 - t0);
    }
    state.SetBytesProcessed(state.iterations() * 1920LL * 1080 * 4);
    const double a = Median(copyBits), b = Median(plain);
    state.counters["plain_copy_ms"] = b * 1e3;
    state.counters["ratio_to_plain_copy"] = b > 0 ? a / b : 0;
    DisposeGWorld(src);
}
BENCHMARK(BM_CopyBitsFullScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The process's processor time from the scheduler's own clock (getrusage
// samples at timer ticks and overstates short, frequent wake-ups).
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Three seconds of an idle event loop that polls a tick at a time (a sleep
// of 0 would not sleep at all: it says work is due now) on the SDL frame;
// reports the share of one core it used and how many null events (idle
// passes) it got per second.
void BM_IdleWaitNextEventSDL(benchmark::State &state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X server: run under xvfb-run");
        return;
    }
    std::string error;
    host::FramePlacement place;
    place.width = 800;
    place.height = 600;
    auto display = host::SDLDisplay::Open("Nelvora idle", place, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    SetHostDisplay(display.get());
    InitGraf(&qd.thePort);
    EventRecord e;
    RgnHandle mouseRgn = NewRgn();
    for (auto _ : state) {
        // Let the window settle first.
        double settle = WallSeconds() + 0.5;
        while (WallSeconds() < settle) WaitNextEvent(everyEvent, &e, 1, nullptr);
        double cpu0 = CpuSeconds(), wall0 = WallSeconds();
        long nulls = 0;
        while (WallSeconds() - wall0 < 3.0)
            if (!WaitNextEvent(everyEvent, &e, 1, nullptr)) ++nulls;
        double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["idle_per_second"] = double(nulls) / wall;
    }
    DisposeRgn(mouseRgn);
    SetHostDisplay(nullptr);
}
BENCHMARK(BM_IdleWaitNextEventSDL)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
