// View geometry: the worked numbers of a new chart and of zooming.
#include <gtest/gtest.h>

#include "chart_fixture.h"

// The scale works out as 4000 per pixel of diagonal, 800 * 4000 = 3200000, and the sky radius as
// the scale over 10000, here 320 pixels. The centre is half of 640 by 480.
TEST(ViewGeometry, NewChartHasDefaultView)
{
    auto t = MakeTestChart();  // 640 x 480: an 800-pixel diagonal
    const CSkyChart &c = t->chart;
    EXPECT_EQ(c.viewProjection, 180);
    EXPECT_EQ(c.viewCoordinates, 1);
    EXPECT_EQ(c.viewRacen, 300000000);
    EXPECT_EQ(c.viewDecen, 40000000);
    EXPECT_EQ(c.viewDiagonal, 800);
    EXPECT_EQ(c.viewSkale, 3200000);
    EXPECT_EQ(c.viewRskale, 3200000);
    EXPECT_EQ(c.viewSkyRadius, 320);
    EXPECT_EQ(c.viewHcen, 320);
    EXPECT_EQ(c.viewVcen, 240);
}

// The return value is 1 when the view changed and 0 when it already fits the request, as the
// repeated 400 shows. Results depend on the view zoomed from, so each sequence starts on a fresh
// chart.
TEST(ViewGeometry, ZoomToFieldSwitchesProjections)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    EXPECT_EQ(ZoomToField(c, 400), 1);
    EXPECT_EQ(c.viewProjection, 450);
    EXPECT_EQ(ZoomToField(c, 400), 0);
    EXPECT_EQ(ZoomToField(c, 360.005), 1);
    EXPECT_EQ(c.viewProjection, 360);
    EXPECT_EQ(c.viewSkale, 32000);

    auto u = MakeTestChart();
    CSkyChart &d = u->chart;
    EXPECT_EQ(ZoomToField(d, 300), 1);
    EXPECT_EQ(d.viewProjection, 360);
    // In projection 360 the scale follows the field: 32000 * 300 / 360 rounds to 26667, and 100
    // gives 8889.
    EXPECT_EQ(d.viewSkale, 26667);
    EXPECT_EQ(ZoomToField(d, 100), 1);
    EXPECT_EQ(d.viewProjection, 360);
    EXPECT_EQ(d.viewSkale, 8889);
    EXPECT_EQ(ZoomToField(d, 45), 1);
    EXPECT_EQ(d.viewProjection, 180);

    auto w = MakeTestChart();
    CSkyChart &e = w->chart;
    EXPECT_EQ(ZoomToField(e, 200), 1);
    EXPECT_EQ(e.viewProjection, 270);
    EXPECT_EQ(ZoomToField(e, 270), 1);
    EXPECT_EQ(e.viewSkale, 8800000);
}

TEST(ViewGeometry, ZoomByStopsAtTheLimitsInEveryProjection)
{
    for (int16_t p : {180, 270, 360}) {
        auto t = MakeTestChart();
        CSkyChart &c = t->chart;
        SetChartField(c, p);
        c.viewSkale = c.viewSkmax;
        // The projection's own stored scale is set along with viewSkale, so both stand at the
        // limit before ZoomBy runs.
        if (p == 180) c.skale180 = c.viewSkale;
        if (p == 270) c.skale270 = c.viewSkale;
        if (p == 360) c.skale360 = c.viewSkale;
        EXPECT_EQ(ZoomBy(c, 1.1), 0) << p;
        EXPECT_EQ(c.viewSkale, c.viewSkmax) << p;
        ZoomInFully(c);
        // Selecting p again makes the lower limit, read below, belong to the projection under test
        // whatever ZoomInFully left.
        SetChartField(c, p);
        int32_t *own = p == 180 ? &c.skale180 : p == 270 ? &c.skale270 : &c.skale360;
        *own = c.viewSkale = c.viewSkmin;
        EXPECT_EQ(ZoomBy(c, 0.9), 0) << p;
    }
}

TEST(ViewGeometry, FlipMakesTheHorizontalScaleNegativeOnly)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    SetOptionWord(t->options, OPT_INVERT, 2);
    PrepareChartView(c);
    EXPECT_EQ(c.viewHskale, -3200000);
    EXPECT_EQ(c.viewVskale, 3200000);
    // The radius scale keeps its sign under a flip; a negative one would turn the sky radius into
    // -320.
    EXPECT_EQ(c.viewRskale, 3200000);
    EXPECT_EQ(c.viewSkyRadius, 320);
}

TEST(ViewGeometry, HorizonSystemSuspendAndResume)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    SetCoordSystem(c, 2);
    SuspendHorizonSystem(c, 1);
    EXPECT_EQ(c.viewCoordinates, 1);
    ResumeHorizonSystem(c);
    EXPECT_EQ(c.viewCoordinates, 2);
    EXPECT_EQ(c.suspendedSystem, 0);
    // With suspendedSystem at 0 nothing is held, so a second resume must leave system 2 alone.
    ResumeHorizonSystem(c);
    EXPECT_EQ(c.viewCoordinates, 2);
}

TEST(ViewGeometry, FieldWidthOfTheDefaultView)
{
    auto t = MakeTestChart();
    // 800 pixels at scale 3200000: t = 2.5, beyond the hemisphere.
    EXPECT_DOUBLE_EQ(GetChartFieldWidth(t->chart, 800), 180.0);
    ZoomToField(t->chart, 60);
    PrepareChartView(t->chart);
    // The 60 degrees span the chart's width, not its diagonal.
    EXPECT_NEAR(GetChartFieldWidth(t->chart, t->chart.viewWidth), 60.0, 0.2);
}
