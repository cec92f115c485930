// The Hipparcos catalogue-number labels on the real catalogues: HIP and SAO
// numbers beside Sadr on a 10-degree chart, none on a wide chart or with the
// kinds off, and the faint file's stars labelled on a narrow chart.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/layers/hipparcos_stars.h"
#include "chart/chart_options.h"
#include "chart/label_placement.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "sky_front_chart.h"
#include "tests/chart/chart_fixture.h"
#include "tests/support/white_world.h"

namespace {

class HippLabels : public WhiteWorldTest<640, 480> {};

SInt16 LabelsOn(double field, UInt32 kinds, SInt32 limit)
{
    TestChart t(Rect{0, 0, 480, 640});
    CSkyChart &c = t.chart;
    SetOptionWord(t.options, OPT_STAR_LABELS, kinds | 1);
    SetChartField(c, PROJ_ORTHOGRAPHIC);
    SetChartCenterRADec(c, 305557000, 40256700);  // Sadr
    ZoomToField(c, field);
    PrepareChartView(c);
    c.fieldClass = int16_t(std::lround(GetChartFieldWidth(c, c.viewDiagonal) * 10));
    UpdateProperMotionFactor(c, 2451545.0);
    ResetPlacedLabels();
    DrawHippNumberLabels(c, limit);
    return PlacedLabelCount();
}

}  // namespace

TEST_F(HippLabels, NumbersBesideTheStarsOfANarrowChart)
{
    cattest::RealCatalogues cats;
    REQUIRE_CATALOGUES(cats);
    const SInt16 both = LabelsOn(10, 0x1040, 860);
    EXPECT_GE(both, 2);  // Sadr's HIP and SAO numbers at least
    EXPECT_EQ(LabelsOn(10, 0, 860), 0);
    EXPECT_GT(LabelsOn(10, 0x1000, 860), 0);
    EXPECT_LT(LabelsOn(10, 0x1000, 860), both);  // one kind: fewer
    EXPECT_EQ(LabelsOn(120, 0x1040, 600), 0);    // a wide chart: none
    // A narrow chart reaches into WH4.bin's fainter stars.
    EXPECT_GT(LabelsOn(1.5, 0x1000, 1100), LabelsOn(1.5, 0x1000, 650));
}
