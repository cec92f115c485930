// A chart record registered with a window of the chart kind, so that the front
// chart accessors find it; nothing is computed or rendered.
#pragma once

#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/sky_chart.h"
#include "toolbox/windows.h"

namespace tktest {

struct FrontChart {
    CChartOptions options{};
    CChartTarget target{};
    CSkyChart chart;
    WindowPtr window = nullptr;

    FrontChart()
    {
        InitChartSettings(options);
        InitChartSettings2(target);
        chart.options = &options;
        chart.target = &target;
        Rect b{80, 40, 480, 640};
        const unsigned char title[] = "\x09Sky Chart";
        window =
            NewCWindow(nullptr, &b, title, true, documentProc, reinterpret_cast<WindowPtr>(-1), true, REFCON_CHART);
        chart.window = window;
        chart.redrawReason = 1;
        RegisterChart(&chart);
    }
    ~FrontChart()
    {
        UnregisterChart(&chart);
        DisposeWindow(window);
    }
    FrontChart(const FrontChart &) = delete;
    FrontChart &operator=(const FrontChart &) = delete;
};

}  // namespace tktest
