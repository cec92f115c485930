#include "chart/chart_offscreen.h"

#include "chart/sky_chart.h"
#include "toolbox/gworld.h"
#include "toolkit/alerts.h"
#include "toolkit/offscreen.h"

namespace {

constexpr SInt16 kSharedChartWidth = 1024;
constexpr SInt16 kSharedChartHeight = 768;

}  // namespace

void CreateChartOffscreen(CSkyChart &chart)
{
    chart.screenArea = GetScreenArea();
    const SInt16 depth = ReadScreenDepth();
    Rect screen;
    GetMainScreenRect(&screen);
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 0, &screen, nullptr, nullptr, noNewDevice) == noErr && world != nullptr) {
        chart.offscreen = world;
        chart.offscreenDepth = depth;
        chart.usesSharedOffscreen = 0;
        chart.offscreenWidth = SInt16(screen.right - screen.left);
        chart.offscreenHeight = SInt16(screen.bottom - screen.top);
        return;
    }
    ErrorAlertIndexed2(54, 56);
    // The shared world is larger than this; a chart keeps to the part every
    // user of the world can count on.
    chart.offscreen = GetSharedOffscreen();
    chart.offscreenDepth = GetSharedOffscreenDepth();
    chart.usesSharedOffscreen = 1;
    chart.offscreenWidth = kSharedChartWidth;
    chart.offscreenHeight = kSharedChartHeight;
}

void FitChartOffscreen(CSkyChart &chart)
{
    if (chart.usesSharedOffscreen || !chart.offscreen) return;
    Rect screen;
    GetMainScreenRect(&screen);
    const SInt16 width = SInt16(screen.right - screen.left), height = SInt16(screen.bottom - screen.top);
    // A world at least as large serves on: a frame made smaller and larger
    // again costs no new world.
    if (width <= chart.offscreenWidth && height <= chart.offscreenHeight) return;
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 0, &screen, nullptr, nullptr, noNewDevice) != noErr || world == nullptr) return;
    DisposeGWorld(static_cast<GWorldPtr>(chart.offscreen));
    chart.offscreen = world;
    chart.offscreenWidth = width;
    chart.offscreenHeight = height;
    chart.screenArea = GetScreenArea();
}
