// Colours through the chart colour schemes, on the screen and in print.
#include <gtest/gtest.h>

#include "chart/sky_chart.h"
#include "test_prefs.h"
#include "toolbox/gworld.h"
#include "chart/chartcolors.h"
#include "toolkit/colortable.h"
#include "toolkit/offscreen.h"

namespace {

bool Same(const RGBColor &a, const RGBColor &b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// Black and white pass as grey too, so a test that cares about the level checks a component as
// well.
bool IsGrey(const RGBColor &c) { return c.red == c.green && c.green == c.blue; }

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// Gives each test a small 32-bit world as the current port, where Fore() and Back() read what the
// chart methods set. The screen depth is shared state that the schemes depend on, so it is forced
// to 32 and put back afterwards.
class ChartColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGraf(&qd.thePort);
        Rect r{0, 0, 8, 8};
        ASSERT_EQ(NewGWorld(&world_, 32, &r, nullptr, nullptr, 0), noErr);
        // Must come before SetGWorld, or the port saved for TearDown would be the test's own
        // world.
        GetGWorld(&savedPort_, &savedDevice_);
        SetGWorld(world_, nullptr);
        depth_ = GetCurrentScreenDepth();
        SetCurrentScreenDepth(32);
    }
    void TearDown() override
    {
        SetCurrentScreenDepth(depth_);
        // The old port is made current before the world is disposed of, so the current port does
        // not point at freed memory.
        SetGWorld(savedPort_, savedDevice_);
        DisposeGWorld(world_);
    }
    static RGBColor Fore()
    {
        RGBColor c;
        GetForeColor(&c);
        return c;
    }
    static RGBColor Back()
    {
        RGBColor c;
        GetBackColor(&c);
        return c;
    }
    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
    SInt16 depth_ = 32;
};

TEST_F(ChartColours, ScreenSchemes)
{
    RGBColor red = PaletteColor(15);
    EXPECT_TRUE(Same(SchemeColorScreen(4, 15, 0), red));
    // Black on white: the sky element (tone -2) black, others the grey of their colour.
    EXPECT_TRUE(Same(SchemeColorScreen(1, 15, -2), kBlack));
    RGBColor g = SchemeColorScreen(1, 15, 0);
    EXPECT_TRUE(IsGrey(g));
    // The grey takes the largest component, not an average: (0xFFFF, 0, 0) gives 0xFFFF. Tone 1
    // below turns that round to 0.
    EXPECT_EQ(g.red, 0xFFFF);  // the value of pure red
    RGBColor inverted = SchemeColorScreen(1, 15, 1);
    EXPECT_TRUE(IsGrey(inverted));
    EXPECT_EQ(inverted.red, 0);
    EXPECT_TRUE(Same(SchemeColorScreen(0, 15, -2), kWhite));
    EXPECT_TRUE(IsGrey(SchemeColorScreen(0, 29, 0)));
    EXPECT_TRUE(IsGrey(SchemeColorScreen(3, 29, 1)));

    // On a one-bit screen every index draws black or white.
    SetCurrentScreenDepth(1);
    // Depth overrides the tone here: scheme 1 with entry 15 and tone 0 gave 0xFFFF above and gives
    // black now.
    for (SInt16 i : {0, 1, 15, 100, 200})
        for (SInt16 tone : {1, 0, -1, -2, -3}) {
            EXPECT_TRUE(Same(SchemeColorScreen(1, i, tone), kBlack));
            EXPECT_TRUE(Same(SchemeColorScreen(0, i, tone), kWhite));
            EXPECT_TRUE(Same(SchemeColorScreen(4, i, tone), kWhite));
        }
}

TEST_F(ChartColours, PrintSchemesKeepColoursByKind)
{
    ScopedPreference prefs;
    prefs.Set(200, 0x20);  // "Planets" keep their colours on a white sky
    RGBColor blue = PaletteColor(17);
    // The third argument is the element's kind as a bit mask, held against preference 200. Kind
    // 0x20 is set there and stays blue; 0x40 shares no bit with it and turns grey.
    EXPECT_TRUE(Same(SchemeColorPrint(1, 17, 0x20, 0), blue));
    EXPECT_TRUE(IsGrey(SchemeColorPrint(1, 17, 0x40, 0)));
    EXPECT_TRUE(Same(SchemeColorPrint(1, 17, 0x40, -2), kBlack));
    EXPECT_TRUE(Same(SchemeColorPrint(1, 17, 1, 0), blue));  // mask 1 always keeps
    EXPECT_TRUE(IsGrey(SchemeColorPrint(1, 17, 0, 0)));      // mask 0 never does
    // Line kinds (0x80, 0x800) print black on white unless told otherwise.
    EXPECT_TRUE(Same(SchemeColorPrint(1, 17, 0x80, 0), kBlack));
    // Tone -3 is the opposite of -2: white under scheme 1 and black under scheme 0.
    EXPECT_TRUE(Same(SchemeColorPrint(1, 17, 0x800, -3), kWhite));
    EXPECT_TRUE(IsGrey(SchemeColorPrint(1, 17, 0x80, -1)));
    EXPECT_TRUE(Same(SchemeColorPrint(0, 17, 0x80, 0), kWhite));
    EXPECT_TRUE(Same(SchemeColorPrint(0, 17, 0x40, -3), kBlack));
    EXPECT_TRUE(Same(SchemeColorPrint(0, 17, 0x40, -2), kWhite));
    EXPECT_TRUE(Same(SchemeColorPrint(0, 17, 0x20, 0), blue));
    // Scheme 4 keeps the colour even for a kind that the preference leaves out.
    EXPECT_TRUE(Same(SchemeColorPrint(4, 17, 0x80, 0), blue));
}

TEST_F(ChartColours, ChartMethodsSetThePortColours)
{
    CSkyChart chart;
    // The setters read the scheme and output kind from the chart at each call, so changing the
    // fields between calls is enough to switch behaviour.
    chart.colourScheme = 1;
    chart.outputKind = 1;
    ChartSetForeBackColor(&chart, 15, 17);
    EXPECT_TRUE(Same(Fore(), kBlack));
    EXPECT_TRUE(Same(Back(), kWhite));
    chart.colourScheme = 0;
    ChartSetForeBackColor(&chart, 15, 17);
    EXPECT_TRUE(Same(Fore(), kWhite));
    chart.colourScheme = 4;
    ChartSetColorPair(&chart, 15, 17, 0x20, 0);
    EXPECT_TRUE(Same(Fore(), PaletteColor(15)));
    EXPECT_TRUE(Same(Back(), PaletteColor(17)));
    ChartSchemeForeColor(&chart, 16);
    EXPECT_TRUE(Same(Fore(), PaletteColor(16)));
    chart.colourScheme = 1;
    chart.outputKind = 0;  // a printing sub-chart
    ChartSetPlainColor(&chart, 15);
    EXPECT_TRUE(Same(Fore(), kBlack));
    ChartSetObjectColor(&chart, 15, 1, 0);
    // Shows that output kind 0 takes the print rules: mask 1 keeps the red, where the screen rules
    // of scheme 1 would make it grey.
    EXPECT_TRUE(Same(Fore(), PaletteColor(15)));

    ScopedPreference prefs;
    prefs.Set(16, 1);
    // The colour layer bit wins over preference 16. Without the bit the preference decides, 1
    // giving scheme 1 and 0 giving scheme 0.
    EXPECT_EQ(ChartSchemeForLayers(0x80000), 4);
    EXPECT_EQ(ChartSchemeForLayers(0), 1);
    prefs.Set(16, 0);
    EXPECT_EQ(ChartSchemeForLayers(0), 0);
}

}  // namespace
