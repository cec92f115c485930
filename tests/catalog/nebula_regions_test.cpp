// The nebula regions: the table's form, the colours by kind, and the regions
// of the built table filled on a chart of Orion.
#include "chart/nebula_regions.h"

#include <gtest/gtest.h>

#include "chart/chart_options.h"
#include "chart/view_geometry.h"
#include "sky_front_chart.h"
#include "tests/support/white_world.h"

namespace {

void Put(std::vector<uint8_t> &out, int16_t a, int16_t b, int16_t c)
{
    for (int16_t w : {a, b, c}) {
        out.push_back(uint8_t(uint16_t(w) & 0xFF));
        out.push_back(uint8_t(uint16_t(w) >> 8));
    }
}

}  // namespace

TEST(NebulaRegions, TableEndsAtAnEmptyHeaderOrItsEnd)
{
    std::vector<uint8_t> t;
    Put(t, 3, 4, 0);
    Put(t, 32000, 0, 0);
    Put(t, 0, 32000, 0);
    Put(t, 0, 0, 32000);
    Put(t, 1, 1, 0);
    Put(t, -32000, 0, 0);
    Put(t, 0, 0, 0);  // the end
    Put(t, 3, 1, 0);
    auto regions = ParseNebulaRegions(t.data(), t.size());
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].kind, 4);
    EXPECT_EQ(regions[0].points.size(), 3u);
    EXPECT_EQ(regions[1].points[0][0], -32000);
    // A region that claims more vertices than the table holds ends it.
    std::vector<uint8_t> cut;
    Put(cut, 5, 1, 0);
    Put(cut, 1, 2, 3);
    EXPECT_TRUE(ParseNebulaRegions(cut.data(), cut.size()).empty());
    EXPECT_TRUE(ParseNebulaRegions(nullptr, 0).empty());
}

TEST(NebulaRegions, ColoursByKind)
{
    const int16_t fill[] = {9, 183, 90, 91, 186, 9}, outline[] = {187, 184, 184, 187, 187, 187};
    for (int16_t k = 0; k <= 5; ++k) {
        EXPECT_EQ(NebulaRegionFillEntry(k), fill[k]) << k;
        EXPECT_EQ(NebulaRegionOutlineEntry(k), outline[k]) << k;
    }
}

using NebulaChart = WhiteWorldTest<640, 480>;

TEST_F(NebulaChart, RegionsOfTheBuiltTableAreFilledOnAWideField)
{
    cattest::RealCatalogues cats;
    REQUIRE_CATALOGUES(cats);
    cattest::SkyFrontChart f;
    CSkyChart &c = f.chart;
    InitChartView(c, Rect{0, 0, 480, 640});
    c.viewCoordinates = 1;
    c.viewProjection = PROJ_ORTHOGRAPHIC;
    SetChartCenterRADec(c, 83820000, -5390000);  // the Orion Nebula, inside its region
    c.skyColour = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    auto ink = [&] {
        int n = 0;
        for (int v = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h) n += Ink(h, v);
        return n;
    };
    SetGWorld(world_, nullptr);
    int wide = 0, narrow = 0;
    for (double field : {60.0, 0.2}) {
        ZoomToField(c, field);
        PrepareChartView(c);
        Clear();
        DrawNebulaRegions(c, true, true);
        // Wide fields show the regions; below the scale they are left out.
        if (c.viewSkale >= 11200) {
            EXPECT_GT(ink(), 1000) << field;
            ++wide;
        } else {
            EXPECT_EQ(ink(), 0) << field;
            ++narrow;
        }
    }
    EXPECT_EQ(wide, 1);
    EXPECT_EQ(narrow, 1);
    // Neither fill nor outline: nothing.
    ZoomToField(c, 60);
    PrepareChartView(c);
    Clear();
    DrawNebulaRegions(c, false, false);
    EXPECT_EQ(ink(), 0);
}
