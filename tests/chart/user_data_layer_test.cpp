// The data-file layer on a chart: the symbol's cells around the object's
// place, contours as lines, and the names only with the data-object labels on.
#include <gtest/gtest.h>

#include <cmath>

#include "catalog/user_data_file.h"
#include "chart/layers/user_data_layer.h"
#include "chart/label_placement.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "chart_fixture.h"
#include "engine/vectors.h"
#include "chart_world.h"

namespace {

constexpr int kDataLabelsWord = OPT_USER_DATA + 4;

class UserDataLayer : public ChartWorldTest<320, 240> {
protected:
    void SetUp() override
    {
        ChartWorldTest::SetUp();
        if (HasFatalFailure()) return;
        SetChartCenterRADec(c(), 83822000, -5391000);
        ZoomToField(c(), 20);
        PrepareChartView(c());
        SInt16 plus[4] = {24, 6270, 32280, 6144};
        SetUserDataSymbol(plus);
        CDataFileLoad load;
        load.objects.push_back(Object("Centre", 0, 83822000, -5391000));
        load.objects.push_back(Object("*Edge", 1, 88000000, 0));
        load.objects.push_back(Object(" edge", 2, 88000000, -10000000));
        SetUserDataObjects(load);
    }
    void TearDown() override
    {
        SetUserDataObjects(CDataFileLoad{});
        ChartWorldTest::TearDown();
    }
    static CDataFileObject Object(const char *name, SInt16 kind, SInt32 ra, SInt32 dec)
    {
        CDataFileObject o;
        std::snprintf(o.name, sizeof o.name, "%s", name);
        o.kind = kind;
        const Vec3 d = VectorFromMicro(ra, dec);
        for (int k = 0; k < 3; ++k) o.direction[size_t(k)] = SInt16(std::lround(d[size_t(k)] * 32000));
        return o;
    }
    // Ink outside the symbol's 8 x 8 cells around (h, v).
    int InkAwayFrom(int h, int v, int column) const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = column; x < kWidth; ++x)
                if (Ink(x, y) && (x < h - 3 || x > h + 4 || y < v - 3 || y > v + 4)) ++n;
        return n;
    }
};

TEST_F(UserDataLayer, SymbolAtThePlaceAndNamesOnlyWithLabelsOn)
{
    int32_t h, v;
    ASSERT_TRUE(ProjectVector(c(), GetDataObjectRecord(0)->direction, false, h, v));
    SetOptionWord(t_->options, kDataLabelsWord, 0);
    ResetPlacedLabels();
    DrawUserDataObjects(c());
    // Symbol cell (row, column) lands on (h + column - 3, v + row - 3).
    SInt16 w[4];
    GetUserDataSymbol(w);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(Ink(h + column - 3, v + row - 3), SymbolCell(w, row, column)) << row << " " << column;
    // Right of the object only the symbol: the contour lies to the east, on the left.
    EXPECT_EQ(InkAwayFrom(h, v, h - 3), 0);
    // The contour is drawn left of the chart's middle.
    int contour = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < h - 20; ++x) contour += Ink(x, y);
    EXPECT_GT(contour, 20);

    // With the labels layer and the data-object labels on, the name is drawn beside it.
    Clear();
    SetOptionWord(t_->options, kDataLabelsWord, 1);
    SetOptionWord(t_->options, OPT_LAYERS, OptionWord(t_->options, OPT_LAYERS) | LAYER_LABELS);
    ResetPlacedLabels();
    DrawUserDataObjects(c());
    EXPECT_GT(InkAwayFrom(h, v, h - 3), 10);
    // The labels switch alone is not enough: the labels layer must be on.
    Clear();
    SetOptionWord(t_->options, OPT_LAYERS, OptionWord(t_->options, OPT_LAYERS) & ~LAYER_LABELS);
    ResetPlacedLabels();
    DrawUserDataObjects(c());
    EXPECT_EQ(InkAwayFrom(h, v, h - 3), 0);
}

}  // namespace
