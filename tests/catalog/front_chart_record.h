// A front chart with its own time, site and solar system, registered with a
// plain window of the chart kind so that the front-chart services find it.
// Needs a screen first (tests: tktest::Screen; benchmarks: their own).
#pragma once

#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/solar_system.h"
#include "shell/window_kinds.h"
#include "toolbox/windows.h"

struct FrontChartRecord {
    CChartOptions options;
    CChartTarget target;
    CJulianTime time, search;
    CObserverSite site;
    CSkyChart chart;
    WindowPtr window = nullptr;

    // San Francisco at 2024 March 20, 0h local (zone -480), unless told.
    explicit FrontChartRecord(SInt32 jday = 2460390, SInt32 jtime = 0, SInt32 lon = -122419400, SInt32 lat = 37774900,
                              SInt16 zone = -480)
    {
        InitChartSettings(options);
        InitChartSettings2(target);
        InitObserverSite(site);
        SiteSetLonLat(site, lon, lat);
        site.zone = zone;
        InitTimeWithZone(time, jday, jtime, zone, 0);
        search = time;
        chart.options = &options;
        chart.target = &target;
        chart.time = &time;
        chart.searchTime = &search;
        chart.site = &site;
        ChartCreateSolarSystem(chart);
        UpdateChartObliquity(chart);
        UpdateChartPrecession(chart);
        ChartRecomputeSky(chart);
        Rect r = {40, 40, 240, 340};
        const Str255 title = {5, 'C', 'h', 'a', 'r', 't'};
        window = NewCWindow(nullptr, &r, title, true, 8, reinterpret_cast<WindowPtr>(-1), true, 0);
        SetWRefCon(window, REFCON_CHART);
        chart.window = window;
        RegisterChart(&chart);
    }
    ~FrontChartRecord()
    {
        UnregisterChart(&chart);
        DisposeWindow(window);
        ChartFreeSolarSystem(chart);
    }
    FrontChartRecord(const FrontChartRecord &) = delete;
    FrontChartRecord &operator=(const FrontChartRecord &) = delete;
};
