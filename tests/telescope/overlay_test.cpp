#include "tests/telescope/telescope_fixture.h"

#include "chart/chart_object.h"
#include "chart/chart_target.h"
#include "chart/chart_time.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "telescope/telescope_overlay.h"
#include "tests/chart/chart_fixture.h"
#include "tests/telescope/shown_windows.h"
#include "toolbox/gworld.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"

#include <cmath>
#include <memory>

namespace {

using Overlay = TelescopeTest;

TEST_F(Overlay, FieldsScaleWithTheChart)
{
    CTelescopeOutlines o;
    SetTelPref(FINDER_FIELD, 5000);
    SetTelPref(EYEPIECE1_FIELD, 1000);
    SetTelPref(EYEPIECE2_FIELD, 20);
    ComputeTelescopeOutlines(10.0, 0, false, false, &o);
    EXPECT_EQ(o.finderRadius, 25);
    EXPECT_EQ(o.rf, 25);
    EXPECT_EQ(o.wideRadius, 5);
    EXPECT_EQ(o.narrowRadius, 2) << "the smallest radius drawn";
    EXPECT_EQ(o.finderX, 25);
    EXPECT_EQ(o.finderY, 0);
    // The frame: 35 x 25 mm at 200 cm is 1.003 x 0.716 degrees across.
    EXPECT_EQ(o.frameHalfWidth, 5);
    EXPECT_EQ(o.frameHalfHeight, 4);

    ComputeTelescopeOutlines(1000.0, 0, false, false, &o);
    EXPECT_EQ(o.finderRadius, 2000) << "pinned";
    EXPECT_EQ(o.wideRadius, 500);
}

TEST_F(Overlay, TurningAndFlipping)
{
    CTelescopeOutlines o;
    SetTelPref(FINDER_FIELD, 2000);  // radius 100 at 100 px per degree
    ComputeTelescopeOutlines(100.0, 900, false, false, &o);
    EXPECT_EQ(o.finderX, 0);
    EXPECT_EQ(o.finderY, 100);
    ComputeTelescopeOutlines(100.0, 300, true, false, &o);
    EXPECT_EQ(o.finderX, -86) << "mirrored across";
    EXPECT_EQ(o.finderY, 50);
    EXPECT_EQ(o.frameAngle, 1500);
    ComputeTelescopeOutlines(100.0, 300, false, true, &o);
    EXPECT_EQ(o.finderY, -50);
    EXPECT_EQ(o.frameAngle, -300);

    // Half a degree of crosshair rotation either way: the other way with
    // Option held on the keyboard.
    RotateCrosshair(500);
    EXPECT_EQ(TelPref(CROSSHAIR_ANGLE), -500);
    ComputeTelescopeOutlines(100.0, 0, false, false, &o);
    EXPECT_EQ(o.frameAngle, -5);
    alerts.HoldOption(true);
    RotateCrosshair(500);
    RotateCrosshair(500);
    EXPECT_EQ(TelPref(CROSSHAIR_ANGLE), 500);
    alerts.HoldOption(false);
    RotateCrosshair(500);
    EXPECT_EQ(TelPref(CROSSHAIR_ANGLE), 0);
}

TEST_F(Overlay, RefractionLowersTheHorizon)
{
    SInt32 at0 = RefractionTrueAltitude(0);
    EXPECT_NEAR(at0 / 1e6 * 60.0, -34.5, 0.1);
    EXPECT_EQ(RefractionTrueAltitude(-1000), -1000) << "below the horizon: no correction";
    EXPECT_NEAR(RefractionTrueAltitude(90000000), 90000000, 100);
}

TEST_F(Overlay, SquaresAndArms)
{
    Point c[4];
    SquareCorners(100, 50, 10, 0, c);
    EXPECT_EQ(c[0].h, 110);
    EXPECT_EQ(c[0].v, 60);
    EXPECT_EQ(c[1].h, 90);
    EXPECT_EQ(c[1].v, 60);
    EXPECT_EQ(c[2].h, 90);
    EXPECT_EQ(c[2].v, 40);
    EXPECT_EQ(c[3].h, 110);
    EXPECT_EQ(c[3].v, 40);
    Point from, to;
    CrosshairArm(100, 50, 0, -40, 5, &from, &to);
    EXPECT_EQ(from.v, 45);
    EXPECT_EQ(to.v, 10);
    EXPECT_EQ(from.h, 100);
}

TEST_F(Overlay, DrawsTheFinderCircleAtTheTelescope)
{
    auto tc = MakeTestChart();
    CSkyChart &chart = tc->chart;
    Rect bounds{0, 0, 480, 640};
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    chart.port = world;
    chart.chartRect = bounds;
    gTelCon->RTnow = chart.viewRacen;
    gTelCon->DTnow = chart.viewDecen;
    SetTelPref(TEL_DISPLAY, kTelFinderCircle);
    RGBColor red{0xFFFF, 0, 0};
    SetColorEntry(112, &red);
    DrawTelescopeOverlay(&chart);

    int32_t h = 0, v = 0;
    double a = chart.viewRacen * M_PI / 180e6, b = chart.viewDecen * M_PI / 180e6;
    ASSERT_TRUE(ProjectDirection(chart, Vec3{cos(b) * cos(a), cos(b) * sin(a), sin(b)}, h, v));
    CTelescopeOutlines o;
    ComputeTelescopeOutlines(chart.pixelsPerDegree, 0, false, false, &o);
    PixMapHandle pm = GetGWorldPixMap(world);
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm))[x] & 0xFFFFFF;
    };
    // Somewhere on the ring around the telescope is red; its centre is not.
    bool ring = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            ring = ring || pixel(h + o.rf + dx, v + dy) == 0xFF0000 || pixel(h + dx, v + o.rf + dy) == 0xFF0000;
    EXPECT_TRUE(ring);
    EXPECT_NE(pixel(h, v), 0xFF0000u);
    DisposeGWorld(world);
}

// A tracking chart follows the telescope: a wide one is centred on each new
// position, a zoomed-in one only when the telescope nears its edge; a chart
// not tracking, or an encoder box not yet aligned, leaves the centre alone.
TEST_F(Overlay, TrackingChartsFollowTheTelescope)
{
    RegisteredChart slot(false);
    CSkyChart &chart = slot.tc->chart;
    SetOptionWord(slot.tc->options, OPT_LAYERS, OptionWord(slot.tc->options, OPT_LAYERS) | LAYER_TELESCOPE);
    SetTargetWord(slot.tc->target, TARGET_TRACKING, 1);
    gTelCon->telescopeOn = 1;
    gTelCon->telCon = kConMeadeLX200;
    SInt32 ra0 = 0, dec0 = 0;
    GetChartCenterRADec(chart, ra0, dec0);
    auto centre = [&] {
        SInt32 ra = 0, dec = 0;
        GetChartCenterRADec(chart, ra, dec);
        return std::make_pair(ra, dec);
    };
    auto near = [](std::pair<SInt32, SInt32> a, SInt32 ra, SInt32 dec) {
        return std::abs(a.first - ra) < 2000 && std::abs(a.second - dec) < 2000;
    };

    const struct {
        const char *what;
        SInt32 fieldClass, dRa, dDec;
        bool tracking, aligned;
        SInt16 controller;
        bool follows;
    } cases[] = {
        {"wide: every position", 50, 100000, 50000, true, true, kConMeadeLX200, true},
        {"zoomed, near the middle", 300, 100000, 50000, true, true, kConMeadeLX200, false},
        {"zoomed, far off the field", 300, -180000000, 0, true, true, kConMeadeLX200, true},
        {"not tracking", 50, 3000000, 0, false, true, kConMeadeLX200, false},
        {"encoder box not aligned", 50, 3000000, 0, true, false, kConFirstEncoder, false},
    };
    for (const auto &c : cases) {
        ChartSetCenterAndRecompute(chart, ra0, dec0);
        chart.fieldClass = c.fieldClass;
        SetTargetWord(slot.tc->target, TARGET_TRACKING, c.tracking ? 1 : 0);
        gTelCon->telCon = c.controller;
        gTelCon->telAligned = c.aligned;
        gTelCon->RTnow = ra0 + c.dRa;
        gTelCon->DTnow = dec0 + c.dDec;
        UpdateTelescopeOverlays();
        if (c.follows) EXPECT_TRUE(near(centre(), gTelCon->RTnow, gTelCon->DTnow)) << c.what;
        else EXPECT_TRUE(near(centre(), ra0, dec0)) << c.what;
    }
    gTelCon->telescopeOn = 0;
}

}  // namespace

namespace {

TEST_F(Overlay, PositionForTheChartAndTheHorizonDialog)
{
    SInt32 a = 1, b = 2;
    EXPECT_EQ(GetTelescopeRaDec(&a, &b), 0);
    EXPECT_EQ(GetTelescopeViewPosition(&a, &b), 0);
    EXPECT_EQ(a, 1);

    RegisteredChart front(true);
    gTelCon->RTnow = 95000000;  // on the meridian at the chart's sidereal time
    gTelCon->DTnow = 0;
    EXPECT_EQ(GetTelescopeRaDec(&a, &b), 1);
    EXPECT_EQ(a, 95000000);
    EXPECT_EQ(GetTelescopeViewPosition(&a, &b), 1);
    EXPECT_NEAR(a, 180000000, 200000) << "due south on the compass";
    EXPECT_NEAR(b, 90000000 - 37780000, 200000);
}

}  // namespace
