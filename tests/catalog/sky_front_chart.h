// A front chart with its own time, site and solar system, registered with a
// plain window of the chart kind so that the front-chart services find it;
// and the program's resource file and catalogue files opened for a test.
#pragma once

#include <gtest/gtest.h>

#include "../toolkit/ui_support.h"
#include "front_chart_record.h"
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

// The screen comes first: the chart's window needs it.
struct ScreenFirst {
    ScreenFirst() { tktest::Screen(); }
};

struct SkyFrontChart : private ScreenFirst, public FrontChartRecord {
    using FrontChartRecord::FrontChartRecord;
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

#define REQUIRE_CATALOGUES(cats) \
    if (!(cats).Ready()) GTEST_SKIP() << "Nelvora.RSR or the catalogues not built (run ./nelvora.sh build)"

}  // namespace cattest
