// Positions of object references through the front chart.
#include <gtest/gtest.h>

#include <cmath>

#include "sky_front_chart.h"
#include "catalog/object_positions.h"
#include "chart/object_places.h"
#include "catalog/star_record.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/coordinate_systems.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/solar_system.h"

using FrontChart = cattest::SkyFrontChart;

TEST(ObjectPositions, NothingWithoutAChart)
{
    tktest::Screen();
    SInt32 ra = 1, dec = 1;
    EXPECT_EQ(GetObjectRaDec(1, 0, 0, ra, dec), 0);
    EXPECT_EQ(ra, 0);
    EXPECT_EQ(dec, 0);
    EXPECT_EQ(GetObjectRecordInFront(1, 0, 0), nullptr);
}

TEST(ObjectPositions, BodiesFromTheFrontChartsModel)
{
    FrontChart front;
    ASSERT_EQ(GetFrontChart(), &front.chart);
    for (int body : {0, 5, 10}) {
        SInt32 ra, dec, ra0, dec0;
        ASSERT_EQ(GetObjectRaDec(1, 0, body, ra, dec), 1);
        ChartBodyRaDec(front.chart, body, ra0, dec0);
        // Truncated here, rounded there.
        EXPECT_NEAR(ra, ra0, 1) << body;
        EXPECT_NEAR(dec, dec0, 1) << body;
    }
    SInt32 ra, dec;
    EXPECT_EQ(GetObjectRaDec(1, 0, 16, ra, dec), 0);
    EXPECT_EQ(GetObjectRaDec(2, 3, 64, ra, dec), 0);
    EXPECT_EQ(GetObjectRaDec(40, 0, 0, ra, dec), 0);
    EXPECT_EQ(GetObjectRaDec(99, 0, 0, ra, dec), 0);
    EXPECT_EQ(ra, 0);
    EXPECT_EQ(dec, 0);
    // The Sun on 2024 March 20 stands at the equinox.
    ASSERT_EQ(GetObjectRaDec(1, 0, 0, ra, dec), 1);
    EXPECT_NEAR(dec, 0, 300000);
}

TEST(ObjectPositions, CatalogueObjectsFromTheResourceFile)
{
    FrontChart front;
    const SInt16 ref = OpenProgramResFile();
    // Closing the file releases the tables the positions were read from.
    struct Closer {
        SInt16 ref;
        ~Closer()
        {
            if (ref >= 0) CloseResFile(ref);
        }
    } closer{ref};
    if (ref < 0 || !GetObjectRecordInFront(60, 0, 0)) GTEST_SKIP() << "Nelvora.RSR not built (run ./nelvora.sh build)";
    SInt32 ra, dec;
    // Sirius (HR 2491) at J2000: 101.287 and -16.716 degrees.
    ASSERT_EQ(GetObjectRaDec(21, 0, 2490, ra, dec), 1);
    EXPECT_NEAR(ra, 101287155, 3000);
    EXPECT_NEAR(dec, -16716116, 3000);
    const double *v = GetStarCatalogVector(21, 0, 2490);
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(std::hypot(v[0], v[1], v[2]), 1.0, 1e-9);
    EXPECT_EQ(GetStarCatalogVector(80, 0, 0), nullptr);
    // Orion's centre lies in Orion, near 5.6 h and +6 degrees.
    ASSERT_EQ(GetObjectRaDec(60, 0, 59, ra, dec), 1);
    EXPECT_NEAR(ra, 84000000, 6000000);
    EXPECT_NEAR(dec, 6000000, 8000000);
    EXPECT_EQ(GetObjectRaDec(60, 0, 400, ra, dec), 0);
    EXPECT_EQ(GetObjectRaDec(80, 0, 2578, ra, dec), 0);
}
