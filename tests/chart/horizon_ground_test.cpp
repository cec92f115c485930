// The open ground below a flat horizon on the two maps of an altazimuth
// chart: below the horizon's row everything is ground, above it sky; on the
// sinusoidal map the ground keeps inside the map's curved edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
    // An altazimuth chart of the whole world at a place on the Earth, with
    // the profile as its horizon and the horizon word given.
    CSkyChart &Chart(uint32_t horizonWord)
    {
        t_ = MakeTestChart(Rect{0, 0, kHeight, kWidth});
        InitObserverSite(site_);
        t_->chart.site = &site_;
        t_->chart.horizon = &profile_;
        SetOptionWord(t_->options, OPT_HORIZON, horizonWord);
        SetCoordSystem(t_->chart, COORD_ALTAZIMUTH);
        return t_->chart;
    }
    bool Ground(int h, int v) const { return Pixel(h, v) == 0xFF0000; }

    std::unique_ptr<TestChart> t_;
    CObserverSite site_;
    CHorizonProfile profile_;
};

}  // namespace

TEST_F(HorizonGround, FillsBelowTheHorizonOnBothMaps)
{
    BuildFlatHorizon(profile_, 360);
    CSkyChart &c = Chart(0x8);  // opaque, no outline or shadows
    const RGBColor red{0xFFFF, 0, 0};
    SetColorEntry(93, &red);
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

// A zig-zag profile drawn as an outline: the curves pass through the first
// and last point of each group of four, and smooth away the points between
// (a straight join would run through every point).
TEST_F(HorizonGround, OutlineFollowsCubicCurvesThroughGroupEnds)
{
    std::vector<int16_t> az(720), alt(720);
    for (int i = 0; i < 720; ++i) az[size_t(i)] = int16_t(5 * i), alt[size_t(i)] = int16_t(i % 2 ? 50 : 0);
    ASSERT_TRUE(HorizonProfileSetPoints(profile_, 720, az.data(), alt.data()));
    CSkyChart &c = Chart(0x2);  // transparent: the outline alone
    auto direction = [&](int32_t a, int32_t h) {
        Vec3 d = VectorFromRadians(a * M_PI / 1800, h * M_PI / 1800);
        FromChartSystem(c, COORD_ALTAZIMUTH, d);
        return d;
    };
    int32_t ra, dec;
    VectorToMicro(direction(915, 20), ra, dec);
    SetChartCenterRADec(c, ra, dec);
    ZoomToField(c, 8);
    PrepareChartView(c);
    c.fieldClass = 80;
    Clear();
    DrawHorizonBackground(c);
    auto inkNear = [&](int32_t a, int32_t h, int r) {
        int32_t x, y;
        if (!ProjectDirection(c, direction(a, h), x, y)) return false;
        for (int v = y - r; v <= y + r; ++v)
            for (int u = x - r; u <= x + r; ++u)
                if (u >= 0 && v >= 0 && u < kWidth && v < kHeight && Ink(u, v)) return true;
        return false;
    };
    // Sector 30 (azimuths 899..931): its run of points and their groups.
    std::vector<int32_t> run;
    for (int32_t i = profile_.sectorIndex[30]; i <= profile_.sectorIndex[31]; ++i) run.push_back(i);
    ASSERT_GE(run.size(), 5u);
    EXPECT_TRUE(inkNear(az[size_t(run[0])], alt[size_t(run[0])], 2));
    EXPECT_TRUE(inkNear(az[size_t(run[3])], alt[size_t(run[3])], 2));
    EXPECT_FALSE(inkNear(az[size_t(run[1])], alt[size_t(run[1])], 3));
    EXPECT_FALSE(inkNear(az[size_t(run[2])], alt[size_t(run[2])], 3));
}

// A steep hill on the disc: the ground rises to the hill's top and no further.
TEST_F(HorizonGround, ATallHillReachesItsOwnHeight)
{
    // A hill 40 degrees high between chart azimuths 600 and 1200 (from the
    // south), stored as the Define Horizon dialog stores it: from opposite North.
    std::vector<int16_t> az, alt;
    for (int16_t a = 0; a < 3600; a += 10) {
        az.push_back(a);
        alt.push_back(int16_t(a > 600 && a < 1200 ? 400 * std::sin((a - 600) * M_PI / 600) : 0));
    }
    std::rotate(az.begin(), az.begin() + 181, az.end());
    std::rotate(alt.begin(), alt.begin() + 181, alt.end());
    ASSERT_TRUE(HorizonProfileSetPoints(profile_, int32_t(az.size()), az.data(), alt.data()));
    const struct {
        double az, alt;
        bool ground;
    } probes[] = {{90, 30, true}, {90, 50, false}, {90, 60, false}, {40, 20, false}, {140, 20, false}};
    const RGBColor red{0xFFFF, 0, 0};
    for (uint32_t word : {0x8u, 0x8u | 0x20u | 0x10u}) {
        for (int16_t projection : {PROJ_ORTHOGRAPHIC, PROJ_AZIMUTHAL}) {
            CSkyChart &c = Chart(word);
            SetColorEntry(93, &red);
            SetChartField(c, projection);
            ZoomToField(c, 180.0);
            SetChartCenterInSystem(c, 90000000, 0);
            PrepareChartView(c);
            c.fieldClass = 1800;
            Clear();
            DrawHorizonLandscapeOverlay(c);
            for (const auto &p : probes) {
                Vec3 d = VectorFromRadians(p.az * M_PI / 180, p.alt * M_PI / 180);
                FromChartSystem(c, COORD_ALTAZIMUTH, d);
                int32_t h, v;
                ASSERT_TRUE(ProjectDirection(c, d, h, v) && h >= 0 && h < kWidth && v >= 0 && v < kHeight);
                EXPECT_EQ(Ground(h, v), p.ground) << word << " " << projection << " " << p.az << "/" << p.alt;
            }
        }
    }
}
