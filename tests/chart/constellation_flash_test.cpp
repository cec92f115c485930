// The flashes of a located constellation and asterism, drawn into the chart
// window on the headless screen.
#include <vector>

#include "../toolkit/front_chart.h"
#include "../toolkit/ui_support.h"
#include "catalog/hipparcos.h"
#include "chart/chart_layers.h"
#include "chart/view_geometry.h"
#include "chart/chartcolors.h"
#include "toolkit/colortable.h"

using namespace tktest;

namespace {

class ConstellationFlash : public ToolkitUITest {
protected:
    void SetUp() override
    {
        ToolkitUITest::SetUp();
        // Object colours are shared state, so each test starts from a reset set.
        ResetObjectColors();
    }
    // Orion in the middle of the chart window, `field` degrees across.
    void View(FrontChart &f, double field)
    {
        Rect r{0, 0, 360, 560};
        InitChartView(f.chart, r);
        f.chart.chartRect = r;
        // Right ascension is in millionths of a degree: 83.8 degrees is about 5 h 35 m.
        SetChartCenterRADec(f.chart, 83800000, 0);
        ZoomToField(f.chart, field);
        PrepareChartView(f.chart);
        // fieldClass holds the field in tenths of a degree, measured along the view diagonal, so
        // 1.5 degrees gives 15. It is worked out last because it needs the view's finished
        // geometry.
        f.chart.fieldClass = int16_t(RoundToLong(GetChartFieldWidth(f.chart, f.chart.viewDiagonal) * 10));
        SetPort(f.window);
    }
    std::vector<uint32_t> ScreenCopy()
    {
        const host::ScreenPixels s = Screen().Screen();
        std::vector<uint32_t> out;
        for (int y = 0; y < s.height; ++y) {
            // rowBytes counts bytes, so the row start is found through a char pointer before the
            // pixels are read as 32-bit words.
            const auto *row =
                reinterpret_cast<const uint32_t *>(reinterpret_cast<const char *>(s.pixels) + y * s.rowBytes);
            // The top byte is masked off so that pixels compare as plain 0xRRGGBB.
            for (int x = 0; x < s.width; ++x) out.push_back(row[x] & 0xFFFFFF);
        }
        return out;
    }
    static int Count(const std::vector<uint32_t> &px, uint32_t colour)
    {
        int n = 0;
        for (uint32_t p : px) n += p == colour;
        return n;
    }
};

TEST_F(ConstellationFlash, LinesEndInTheirOwnColour)
{
    FrontChart front;
    const RGBColor c = SchemeColorScreen(4, 159, 1);
    // RGBColor components have 16 bits; the high byte of each is packed in the same layout as
    // ScreenCopy's pixels.
    const uint32_t colour = (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | (c.blue >> 8);
    View(front, 1.5);
    // The colour may already occur on the screen, so the checks compare against this count instead
    // of zero.
    const int before = Count(ScreenCopy(), colour);
    FlashConstellationLines(front.chart, 59);  // below 2 degrees: nothing
    EXPECT_EQ(Count(ScreenCopy(), colour), before);
    View(front, 40);
    FlashConstellationLines(front.chart, 59);
    if (HippBrightCount() == 0) GTEST_SKIP() << "no bright-star table";
    EXPECT_GT(Count(ScreenCopy(), colour), before + 100);
}

TEST_F(ConstellationFlash, AsterismFlashLeavesTheChartAsItWas)
{
    FrontChart front;
    View(front, 40);
    const auto before = ScreenCopy();
    // XOR with the same mask twice gives back the old pixel, so an even number of passes must
    // restore the whole screen; an odd number would leave the figure drawn.
    FlashAsterism(front.chart, 19);  // Orion's Belt: an even number of XOR passes
    EXPECT_EQ(ScreenCopy(), before);
}

}  // namespace
