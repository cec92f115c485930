// A chart view on its own, with default options, for the chart math tests.
#pragma once

#include <memory>

#include "chart/chart_options.h"
#include "chart/sky_chart.h"
#include "chart/view_geometry.h"

struct TestChart {
    CChartOptions options;
    CChartTarget target;
    CSkyChart chart;

    explicit TestChart(Rect r = Rect{0, 0, 480, 640})
    {
        InitChartSettings(options);
        InitChartSettings2(target);
        chart.options = &options;
        chart.target = &target;
        InitChartView(chart, r);
        // San Francisco, an evening sidereal time.
        chart.viewLatitude = 37780000;
        chart.LST = 95000000;
        PrepareChartView(chart);
    }
};

inline std::unique_ptr<TestChart> MakeTestChart(Rect r = Rect{0, 0, 480, 640})
{
    return std::make_unique<TestChart>(r);
}
