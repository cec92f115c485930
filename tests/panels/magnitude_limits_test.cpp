// The Magnitude Limits dialog driven by injected clicks and keys on the
// headless screen: OK writes only the limits the user changed, the deep-sky
// range reaches 19.0, and Cancel undoes a preview.
#include "../toolkit/front_chart.h"
#include "../toolkit/ui_support.h"
#include "catalog/guide_star_catalog.h"
#include "chart/chart_options.h"
#include "panels/magnitude_limits_dialog.h"
#include "toolkit/dialogutils.h"

using namespace tktest;

namespace {

class MagnitudeLimits : public ToolkitUITest {
protected:
    void SetUp() override
    {
        ToolkitUITest::SetUp();
        DialogPtr d = GetNewDialog(610, nullptr, reinterpret_cast<WindowPtr>(-1));
        ASSERT_NE(d, nullptr);
        CenterWindowOnScreen(d);
        SetPort(d);
        origin_ = Global(0, 0);
        DisposeDialog(d);
    }
    void At(int h, int v) { Click(origin_.h + h, origin_.v + v); }
    static void SetTriple(CChartOptions &o, int offset, int32_t wide, int32_t narrow, int32_t angle)
    {
        SetOptionWord(o, offset, uint32_t(wide));
        SetOptionWord(o, offset + 4, uint32_t(narrow));
        SetOptionWord(o, offset + 8, uint32_t(angle));
    }
    static void ExpectTriple(const CChartOptions &o, int offset, int32_t wide, int32_t narrow, int32_t angle)
    {
        EXPECT_EQ(OptionInt(o, offset), wide) << offset;
        EXPECT_EQ(OptionInt(o, offset + 4), narrow) << offset;
        EXPECT_EQ(OptionInt(o, offset + 8), angle) << offset;
    }
    Point origin_{};
};

TEST_F(MagnitudeLimits, OkWritesOnlyWhatChanged)
{
    FrontChart front;
    SetTriple(front.options, OPT_STAR_LIMITS, 655, 865, 200);
    SetTriple(front.options, OPT_DEEPSKY_LIMITS, 1900, 1250, 150);
    At(465, 138);  // "Use Defaults": angle 20, narrow 8.6, wide 5.6
    Key(13);
    OpenMagnitudeLimits(1);
    // Only the wide limit differs from what was shown; the others keep their hundredths.
    ExpectTriple(front.options, OPT_STAR_LIMITS, 560, 865, 200);
    ExpectTriple(front.options, OPT_DEEPSKY_LIMITS, 1900, 1250, 150);
    EXPECT_EQ(front.chart.redrawReason, 2);

    // A deep-sky limit of 19.0 is within the sliders' range and survives OK.
    Key(13);
    OpenMagnitudeLimits(2);
    ExpectTriple(front.options, OPT_DEEPSKY_LIMITS, 1900, 1250, 150);

    At(465, 54);  // "PGC Limits" on the deep-sky page: angle 5, narrow 17.0, wide 9.0
    Key(13);
    OpenMagnitudeLimits(2);
    ExpectTriple(front.options, OPT_DEEPSKY_LIMITS, 900, 1700, 50);
    ExpectTriple(front.options, OPT_STAR_LIMITS, 560, 865, 200);
}

TEST_F(MagnitudeLimits, CancelUndoesThePreview)
{
    FrontChart front;
    SetTriple(front.options, OPT_STAR_LIMITS, 655, 865, 200);
    SetTriple(front.options, OPT_DEEPSKY_LIMITS, 1900, 1250, 150);
    At(465, 82);   // "Tycho Limits", previewed into the options
    At(420, 322);  // Cancel
    OpenMagnitudeLimits(1);
    ExpectTriple(front.options, OPT_STAR_LIMITS, 655, 865, 200);
    ExpectTriple(front.options, OPT_DEEPSKY_LIMITS, 1900, 1250, 150);
}

// Without the Guide Star Catalog its preset on the star page is dimmed and a
// click on it changes nothing; the deep-sky page's first preset stays live.
TEST_F(MagnitudeLimits, GscPresetDimmedWithoutTheCatalog)
{
    ASSERT_FALSE(GSCAvailable());
    FrontChart front;
    SetTriple(front.options, OPT_STAR_LIMITS, 655, 865, 200);
    At(465, 54);  // "GSC Limits"
    Key(13);
    OpenMagnitudeLimits(1);
    ExpectTriple(front.options, OPT_STAR_LIMITS, 655, 865, 200);
}

TEST(InterpolateLimit, ViewAngleOutsideItsRangeIsClamped)
{
    CChartOptions o{};
    SetOptionWord(o, OPT_STAR_LIMITS, 600);
    SetOptionWord(o, OPT_STAR_LIMITS + 4, 900);
    SetOptionWord(o, OPT_STAR_LIMITS + 8, 200);
    EXPECT_EQ(InterpolateLimitByField(o, OPT_STAR_LIMITS, 40000), 600);
    EXPECT_EQ(InterpolateLimitByField(o, OPT_STAR_LIMITS, -32768), 900);
    EXPECT_EQ(InterpolateLimitByField(o, OPT_STAR_LIMITS, 400), 750);
}

}  // namespace
