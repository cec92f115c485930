// The chart's own offscreen world and the front chart's colour scheme.
#include "chart/chart_color_scheme.h"
#include "chart/chart_offscreen.h"
#include "toolbox/dialog_items.h"
#include "toolkit/offscreen.h"
#include "test_prefs.h"
#include "front_chart.h"
#include "ui_support.h"

using namespace tktest;

namespace {

class ChartWorlds : public ToolkitUITest {};

// Resizes the headless screen and lets the Toolbox take the news.
bool ResizeScreen(int width, int height)
{
    Screen().Resize(width, height);
    Rect r{};
    for (int i = 0; i < 20 && r.right != width; i++) {
        PumpHostEvents(0);
        GetMainScreenRect(&r);
    }
    return r.right == width && r.bottom == height;
}

TEST_F(ChartWorlds, OwnWorldOfTheScreensSize)
{
    CSkyChart c;
    CreateChartOffscreen(c);
    ASSERT_NE(c.offscreen, nullptr);
    EXPECT_NE(c.offscreen, GetSharedOffscreen());
    EXPECT_EQ(c.usesSharedOffscreen, 0);
    EXPECT_EQ(c.offscreenWidth, 1024);
    EXPECT_EQ(c.offscreenHeight, 768);
    EXPECT_EQ(c.offscreenDepth, 32);
    EXPECT_EQ(c.screenArea, 1024 * 768);
    Rect bounds;
    GetPortBounds(static_cast<GWorldPtr>(c.offscreen), &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 1024);
    EXPECT_EQ(bounds.bottom - bounds.top, 768);
    DisposeGWorld(static_cast<GWorldPtr>(c.offscreen));
}

TEST_F(ChartWorlds, NoRoomForAWorldFallsBackToTheSharedOne)
{
    ASSERT_TRUE(CreateSharedOffscreen());
    // A screen wider than any world can be: the chart's own world fails.
    ASSERT_TRUE(ResizeScreen(17000, 8));
    CSkyChart c;
    Key(13);  // answers the low-memory alert
    CreateChartOffscreen(c);
    ASSERT_TRUE(ResizeScreen(1024, 768));
    EXPECT_EQ(toolbox::dialogs::ParamTexts()[0], "The available program memory is low.");
    EXPECT_EQ(toolbox::dialogs::ParamTexts()[1], "Please close some of the sky chart windows.");
    EXPECT_EQ(c.offscreen, GetSharedOffscreen());
    EXPECT_EQ(c.usesSharedOffscreen, 1);
    EXPECT_EQ(c.offscreenWidth, 1024);
    EXPECT_EQ(c.offscreenHeight, 768);
    EXPECT_EQ(c.offscreenDepth, GetSharedOffscreenDepth());
    EXPECT_EQ(c.screenArea, 17000 * 8);
}

TEST_F(ChartWorlds, FrontChartSchemes)
{
    // Nothing happens without a chart.
    SetFrontChartColorScheme(1);
    ApplyFrontChartColorScheme();

    FrontChart front;
    SetFrontChartColorScheme(0);
    EXPECT_EQ(front.chart.colourScheme, 0);
    SetFrontChartColorScheme(3);
    EXPECT_EQ(front.chart.colourScheme, 3);

    // The pending layer word decides, not the one the last render used.
    ScopedPreference prefs;
    const struct {
        UInt32 layers, pending;
        SInt32 whiteSky;
        UInt16 scheme;
    } cases[] = {
        {0, LAYER_COLOUR, 0, 4},
        {0, LAYER_COLOUR, 1, 4},
        {LAYER_COLOUR, 0, 1, 1},
        {LAYER_COLOUR, 0, 0, 0},
    };
    for (const auto &k : cases) {
        SetOptionWord(front.options, OPT_LAYERS, k.layers);
        SetOptionWord(front.options, OPT_LAYERS_PENDING, k.pending);
        prefs.Set(16, k.whiteSky);
        ApplyFrontChartColorScheme();
        EXPECT_EQ(front.chart.colourScheme, k.scheme) << k.pending << " " << k.whiteSky;
    }
}

}  // namespace
