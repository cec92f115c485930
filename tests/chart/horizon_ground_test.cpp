// The open ground below a flat horizon on the two maps of an altazimuth
// chart: below the horizon's row everything is ground, above it sky; on the
// sinusoidal map the ground keeps inside the map's curved edge.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/white_world.h"
#include "chart/chart_layers.h"
#include "chart/chart_options.h"
#include "chart/coordinate_systems.h"
#include "chart/horizon_landscape.h"
#include "chart/horizon_profile.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "chart_fixture.h"
#include "engine/int_trig.h"
#include "engine/observer_site.h"
#include "toolkit/colortable.h"

namespace {

class HorizonGround : public WhiteWorldTest<640, 480> {
protected:
    bool Ground(int h, int v) const { return Pixel(h, v) == 0xFF0000; }
};

}  // namespace

TEST_F(HorizonGround, FillsBelowTheHorizonOnBothMaps)
{
    auto t = MakeTestChart(Rect{0, 0, kHeight, kWidth});
    CSkyChart &c = t->chart;
    CObserverSite site;
    InitObserverSite(site);
    c.site = &site;
    CHorizonProfile profile;
    BuildFlatHorizon(profile, 360);
    c.horizon = &profile;
    SetOptionWord(t->options, OPT_HORIZON, 0x8);  // opaque, no outline or shadows
    const RGBColor red{0xFFFF, 0, 0};
    SetColorEntry(93, &red);
    SetCoordSystem(c, COORD_ALTAZIMUTH);
    for (int16_t projection : {PROJ_MAP360, PROJ_SINUSOIDAL}) {
        SetChartField(c, projection);
        ZoomToField(c, projection == PROJ_MAP360 ? 360.0 : 400.0);
        SetChartCenterInSystem(c, 180000000, 0);
        PrepareChartView(c);
        c.fieldClass = 3600;
        Clear();
        DrawHorizonLandscapeOverlay(c);
        // Rows of altitude +10, -10 and -60 degrees at the centre's azimuth.
        auto row = [&](double alt) {
            Vec3 d = VectorFromRadians(M_PI, alt * M_PI / 180);
            FromChartSystem(c, COORD_ALTAZIMUTH, d);
            int32_t h, v;
            ProjectDirection(c, d, h, v);
            return int(v);
        };
        const int above = row(10), below = row(-10), deep = row(-60);
        ASSERT_TRUE(above > 0 && deep < kHeight) << projection;
        const int hc = c.viewHcen;
        EXPECT_FALSE(Ground(hc, above)) << projection;
        EXPECT_TRUE(Ground(hc, below)) << projection;
        EXPECT_TRUE(Ground(hc, deep)) << projection;
        EXPECT_TRUE(Ground(hc + c.pixelsPer360 / 3, below)) << projection;
        if (projection == PROJ_SINUSOIDAL) {
            // At 60 degrees below the map's half-width is halved.
            const int half = c.pixelsPer360 / 2;
            EXPECT_TRUE(Ground(hc + int(0.4 * half), deep));
            EXPECT_FALSE(Ground(hc + int(0.6 * half), deep));
        }
    }
}
