// Label placement at 1920 x 1080: 1000 star names placed around pseudo-random
// stars, each walking the twelve positions until it finds room (the table fills
// at 255 and later names are no longer tested), as a dense star-name layer does.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "toolbox/gworld.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"

namespace {

struct LabelField {
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    std::vector<Point> stars;
    std::vector<std::array<char, 16>> names;

    explicit LabelField(int count)
    {
        InitGraf(&qd.thePort);
        GetGWorld(&savedPort, &savedDevice);
        Rect r{0, 0, 1080, 1920};
        NewGWorld(&world, 32, &r, nullptr, nullptr, 0);
        SetGWorld(world, nullptr);
        InitLabelStyles();
        // A fixed linear congruential sequence: the same field every run.
        uint32_t seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % uint32_t(range));
        };
        for (int i = 0; i < count; ++i) {
            stars.push_back(Point{SInt16(20 + next(1040)), SInt16(20 + next(1880))});
            std::array<char, 16> n{};
            std::snprintf(n.data(), n.size(), "HIP %d", 1000 + next(118000));
            names.push_back(n);
        }
    }
    ~LabelField()
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
    }
};

void BM_PlaceStarNames(benchmark::State &state)
{
    LabelField f(int(state.range(0)));
    SetLabelTextStyle(kLabelBrightStars, 1);
    const SInt16 size = GetLabelTextSize(kLabelBrightStars, 1);
    int placed = 0;
    for (auto _ : state) {
        ResetPlacedLabels();
        placed = 0;
        for (size_t i = 0; i < f.stars.size(); ++i)
            placed += PlaceLabelAround(f.stars[i].h, f.stars[i].v, 2, 1, 6, size, false, f.names[i].data());
        benchmark::ClobberMemory();
    }
    state.counters["placed"] = placed;
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PlaceStarNames)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
