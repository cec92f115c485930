// A front chart with its own time, site and solar system, registered with a
// plain window of the chart kind so that the front-chart services find it;
// and the program's resource file and catalogue files opened for a test.
#pragma once

#include <gtest/gtest.h>

#include "../toolkit/ui_support.h"
#include "catalog/bright_star_lookups.h"
#include "catalog/data_extensions.h"
#include "catalog/deep_sky_files.h"
#include "catalog/hipparcos.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/coordinate_systems.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"
#include "toolbox/resources.h"

namespace cattest {

struct SkyFrontChart {
    CChartOptions options;
    CChartTarget target;
    CJulianTime time, search;
    CObserverSite site;
    CSkyChart chart;
    WindowPtr window = nullptr;

    // San Francisco at 2024 March 20, 0h local (zone -480), unless told.
    explicit SkyFrontChart(SInt32 jday = 2460390, SInt32 jtime = 0, SInt32 lon = -122419400, SInt32 lat = 37774900,
                           SInt16 zone = -480)
    {
        tktest::Screen();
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
    ~SkyFrontChart()
    {
        UnregisterChart(&chart);
        DisposeWindow(window);
        ChartFreeSolarSystem(chart);
    }
    SkyFrontChart(const SkyFrontChart &) = delete;
    SkyFrontChart &operator=(const SkyFrontChart &) = delete;
};

// The built resource file and catalogues of the data folder, closed again
// (with the tables read from them) at the end of the test.
struct RealCatalogues {
    SInt16 ref = -1;
    RealCatalogues()
    {
        ref = OpenProgramResFile();
        if (ref < 0) return;
        AllocateCatalogBuffer();
        OpenHipparcosFiles();
        OpenSaoFiles();
        OpenDeepSkyExtFiles();
        SetDefaultOrbitTable();
    }
    ~RealCatalogues()
    {
        CloseHipparcosFiles();
        CloseSaoFiles();
        CloseDeepSkyExtFiles();
        if (ref >= 0) CloseResFile(ref);
    }
    bool Ready() const { return ref >= 0 && HipparcosFilesOpen() > 0; }
};

#define REQUIRE_CATALOGUES(cats)                                                                        \
    if (!(cats).Ready()) GTEST_SKIP() << "Nelvora.RSR or the catalogues not built (run ./nelvora.sh build)"

}  // namespace cattest
