// The star display options dialog, the Double Stars dialog and the limit
// commands, driven by injected clicks and keys on the headless screen: what
// OK writes on each page, the label rule with the labels layer off, Cancel
// after a preview, the Guide Star Catalog's limit adjustment; the step rules
// and the raised limits of a centre command.
#include <algorithm>
#include <cmath>

#include "../toolkit/front_chart.h"
#include "../toolkit/ui_support.h"
#include "catalog/data_extensions.h"
#include "panels/deep_sky_dialog.h"
#include "catalog/guide_star_catalog.h"
#include "catalog/user_data_file.h"
#include "catalog/variable_double_layers.h"
#include "panels/data_symbol_dialog.h"
#include "panels/double_stars_dialog.h"
#include "chart/chart_hooks.h"
#include "chart/chart_options.h"
#include "chart/display_flags.h"
#include "panels/magnitude_limits_dialog.h"
#include "panels/star_options_dialog.h"
#include "toolkit/dialogutils.h"

using namespace tktest;

namespace {

class DialogAt : public ToolkitUITest {
protected:
    void Origin(SInt16 id)
    {
        DialogPtr d = GetNewDialog(id, nullptr, reinterpret_cast<WindowPtr>(-1));
        ASSERT_NE(d, nullptr);
        CenterWindowOnScreen(d);
        SetPort(d);
        origin_ = Global(0, 0);
        DisposeDialog(d);
    }
    void At(int h, int v) { Click(origin_.h + h, origin_.v + v); }
    Point origin_{};
};

// Items of DLOG 720 by where they are.
constexpr int kOKh = 565, kCancelH = 480, kButtonsV = 376;

class StarOptions : public DialogAt {
protected:
    void SetUp() override
    {
        DialogAt::SetUp();
        Origin(720);
    }
};

}  // namespace

TEST_F(StarOptions, GeneralPageWritesCatalogueAndLabels)
{
    FrontChart front;
    CChartOptions &o = front.options;
    SetLayerWord(o, OptionWord(o, OPT_LAYERS) | LAYER_LABELS);
    SetOptionWord(o, OPT_STAR_LABELS, 0x7);
    At(40, 85);   // "Hipparcos and SAO "
    At(40, 311);  // "Hipparcos Number"
    At(40, 191);  // "Proper Name" off
    At(kOKh, kButtonsV);
    DoStarOptionsDialog(1);
    EXPECT_EQ(OptionWord(o, OPT_STAR_OPTIONS) & 0x14, 0x10u);
    EXPECT_EQ(OptionWord(o, OPT_STAR_LABELS), 0x4u | 0x1000u | 0x1u);
    EXPECT_EQ(OptionWord(o, OPT_STAR_LABELS_SAVED), OptionWord(o, OPT_STAR_LABELS));
    EXPECT_TRUE(OptionWord(o, OPT_LAYERS) & LAYER_STARS);
    EXPECT_EQ(front.chart.redrawReason, 2);
}

TEST_F(StarOptions, ALabelWithTheLabelsLayerOffShowsOnlyStarLabels)
{
    FrontChart front;
    CChartOptions &o = front.options;
    SetLayerWord(o, OptionWord(o, OPT_LAYERS) & ~UInt32(LAYER_LABELS));
    SetOptionWord(o, OPT_CONST_LABELS, 7);
    // With the layer off the boxes show nothing ticked; one box is enough.
    At(40, 271);  // "HD Number"
    At(kOKh, kButtonsV);
    DoStarOptionsDialog(1);
    EXPECT_TRUE(OptionWord(o, OPT_LAYERS) & LAYER_LABELS);
    EXPECT_EQ(OptionWord(o, OPT_STAR_LABELS), 0x21u);
    EXPECT_FALSE(OptionWord(o, OPT_CONST_LABELS) & 0x1);  // the other kinds went off

    // All boxes off with the layer off changes nothing.
    SetLayerWord(o, OptionWord(o, OPT_LAYERS) & ~UInt32(LAYER_LABELS));
    SetOptionWord(o, OPT_CONST_LABELS, 7);
    At(kOKh, kButtonsV);
    DoStarOptionsDialog(1);
    EXPECT_FALSE(OptionWord(o, OPT_LAYERS) & LAYER_LABELS);
    EXPECT_EQ(OptionWord(o, OPT_CONST_LABELS), 7u);
}

TEST_F(StarOptions, SpectraPageWritesTheFilters)
{
    FrontChart front;
    CChartOptions &o = front.options;
    SetOptionWord(o, OPT_STAR_SPECTRAL_FILTER, 0xE);  // O, B, A; filter off
    SetOptionWord(o, OPT_STAR_LUMINOSITY_FILTER, 0x6);
    At(160, 10);   // "Colors and Spectra"
    At(40, 191);   // "Filter Stars by Spectral Types"
    At(50, 237);   // "Type B" off
    At(350, 257);  // "III  Giants" (dimmed while its filter is off: ignored)
    At(kOKh, kButtonsV);
    DoStarOptionsDialog(1);
    EXPECT_EQ(OptionWord(o, OPT_STAR_SPECTRAL_FILTER), 0x1u | 0x2u | 0x8u);
    EXPECT_EQ(OptionWord(o, OPT_STAR_LUMINOSITY_FILTER), 0x6u);

    // The page shown last opens again with 0.
    At(40, 191);
    At(kOKh, kButtonsV);
    DoStarOptionsDialog(0);
    EXPECT_EQ(OptionWord(o, OPT_STAR_SPECTRAL_FILTER) & 1, 0u);
}

TEST_F(StarOptions, CancelPutsBackWhatThePreviewChanged)
{
    FrontChart front;
    CChartOptions &o = front.options;
    const CChartOptions before = o;
    At(75, kButtonsV);  // "Use Defaults" with the preview on: written at once
    At(40, 85);
    At(kCancelH, kButtonsV);
    DoStarOptionsDialog(1);
    EXPECT_TRUE(o.bytes == before.bytes);
    EXPECT_EQ(front.chart.redrawReason, 2);
}

TEST_F(StarOptions, UseDefaultsOnTheGeneralPage)
{
    FrontChart front;
    CChartOptions &o = front.options;
    At(75, kButtonsV);
    At(kOKh, kButtonsV);
    DoStarOptionsDialog(1);
    EXPECT_EQ(OptionInt(o, OPT_STAR_SIZE_FAINT), 27);
    EXPECT_EQ(OptionInt(o, OPT_STAR_SIZE_BRIGHT), 14);
    EXPECT_EQ(OptionInt(o, OPT_STAR_SIZE_CURVE), 204);
    EXPECT_EQ(OptionWord(o, OPT_STAR_OPTIONS) & 0x3014, 0x3004u);
}

TEST_F(StarOptions, HubbleStarsOnAdjustTheStarLimit)
{
    // A catalogue the dialog can reach: an installed folder and the tables.
    CGscTables t;
    t.centres.assign(size_t(GSC_REGIONS), Vec16{0, 0, 32000});
    t.first.assign(size_t(GSC_TABLE_ENTRIES), 0);
    SetGscTables(t);
    DataExtensions().hgscFlag = 1;
    FrontChart front;
    CChartOptions &o = front.options;
    SetLayerWord(o, OptionWord(o, OPT_LAYERS) & ~UInt32(LAYER_GSC));
    SetOptionWord(o, OPT_GSC_VERSION, 4);
    SetOptionWord(o, OPT_GSC_ANGLE, 70);  // 7 degrees: not in the table
    At(40, 167);                          // "Show Hubble Stars"
    At(kOKh, kButtonsV);
    DoStarOptionsDialog(3);
    EXPECT_TRUE(OptionWord(o, OPT_LAYERS) & LAYER_GSC);
    EXPECT_EQ(OptionInt(o, OPT_STAR_LIMITS + 4), 1500);
    EXPECT_EQ(OptionInt(o, OPT_GSC_ANGLE), 50);
    EXPECT_EQ(OptionWord(o, OPT_GSC_OPTIONS) & 1, 1u);
    // Off again: the narrow limit comes back to 12.00.
    At(40, 167);
    At(kOKh, kButtonsV);
    DoStarOptionsDialog(3);
    EXPECT_EQ(OptionInt(o, OPT_STAR_LIMITS + 4), 1200);
    DataExtensions().hgscFlag = 0;
    SetGscTables({});
}

TEST(StarOptionsTables, DisplayAngles)
{
    EXPECT_EQ(StarOptionsAngleItem(10), 1);
    EXPECT_EQ(StarOptionsAngleItem(80), 7);
    EXPECT_EQ(StarOptionsAngleItem(600), 14);
    EXPECT_EQ(StarOptionsAngleItem(70), 5);
    EXPECT_EQ(StarOptionsAngleItem(0), 5);
    EXPECT_EQ(StarOptionsAngleTenths(5), 50);
    EXPECT_EQ(StarOptionsAngleTenths(9), 150);
    EXPECT_EQ(StarOptionsAngleTenths(99), 50);
}

TEST(LimitCommands, GuideStarCatalogAdjustment)
{
    CChartOptions o{};
    InitChartSettings(o);
    struct Case {
        bool on;
        int32_t version, narrow, expected;
    } cases[] = {
        {true, 2, 880, 1260},   {true, 3, 1500, 1360},  {true, 4, 880, 1500},   {true, 5, 880, 880},
        {false, 4, 1500, 1200}, {false, 4, 1100, 1100}, {false, 3, 1200, 1200},
    };
    for (const Case &k : cases) {
        SetOptionWord(o, OPT_LAYERS, k.on ? LAYER_GSC : 0);
        SetOptionWord(o, OPT_GSC_VERSION, uint32_t(k.version));
        SetOptionWord(o, OPT_STAR_LIMITS + 4, uint32_t(k.narrow));
        AdjustStarLimitForGsc(o);
        EXPECT_EQ(OptionInt(o, OPT_STAR_LIMITS + 4), k.expected) << k.on << " " << k.version << " " << k.narrow;
    }
}

TEST(LimitCommands, StepsStayInTheirRanges)
{
    CChartOptions o{};
    InitChartSettings(o);
    SetOptionWord(o, OPT_DEEPSKY_LIMITS, 1895);
    SetOptionWord(o, OPT_DEEPSKY_LIMITS + 4, 205);
    StepDeepSkyLimitTable(o, false);
    EXPECT_EQ(OptionInt(o, OPT_DEEPSKY_LIMITS), 1900);
    EXPECT_EQ(OptionInt(o, OPT_DEEPSKY_LIMITS + 4), 215);
    StepDeepSkyLimitTable(o, false);
    EXPECT_EQ(OptionInt(o, OPT_DEEPSKY_LIMITS), 1900);
    for (int i = 0; i < 3; ++i) StepDeepSkyLimitTable(o, true);
    EXPECT_EQ(OptionInt(o, OPT_DEEPSKY_LIMITS + 4), 200);
    EXPECT_EQ(OptionInt(o, OPT_DEEPSKY_LIMITS), 1870);
    // A damaged stored value is brought into the range first.
    SetOptionWord(o, OPT_STAR_LIMITS, uint32_t(-5000));
    StepStarLimitTable(o, false);
    EXPECT_EQ(OptionInt(o, OPT_STAR_LIMITS), 110);
    // The star limits never leave 1.00 .. 16.00.
    SetOptionWord(o, OPT_STAR_LIMITS + 4, 1595);
    StepStarLimitTable(o, false);
    StepStarLimitTable(o, false);
    EXPECT_EQ(OptionInt(o, OPT_STAR_LIMITS + 4), 1600);
}

TEST(LimitCommands, RaisedLimitsForACentredObject)
{
    EXPECT_EQ(LimitToShowStar(930, 700), 1030);
    EXPECT_EQ(LimitToShowStar(930, 800), 980);
    EXPECT_EQ(LimitToShowStar(930, 930), -1);
    EXPECT_EQ(LimitToShowStar(1580, 1200), 1600);
    EXPECT_EQ(LimitToShowDeepSky(1400, 1280), 1450);
    EXPECT_EQ(LimitToShowDeepSky(1880, 1280), 1900);
    EXPECT_EQ(LimitToShowDeepSky(1000, 1280), -1);
}

namespace {

class DoubleStars : public DialogAt {
protected:
    void SetUp() override
    {
        DialogAt::SetUp();
        Origin(755);
    }
};

}  // namespace

TEST_F(DoubleStars, OkChecksAndOrdersTheMagnitudeDifferences)
{
    FrontChart front;
    CChartOptions &o = front.options;
    SetOptionWord(o, OPT_DOUBLE_MAG_DIFFERENCE, 0);
    SetOptionWord(o, OPT_DOUBLE_MAG_DIFFERENCE + 4, 100);
    At(30, 20);  // "Show Double Stars"
    // The minimum field is selected at opening; the maximum is typed after a click.
    Key('5');
    At(317, 324);
    for (int i = 0; i < 6; ++i) Key(8);
    Key('2');
    Key(13);
    DoDoubleStarsDialog();
    EXPECT_EQ(OptionInt(o, OPT_DOUBLE_MAG_DIFFERENCE), 20);
    EXPECT_EQ(OptionInt(o, OPT_DOUBLE_MAG_DIFFERENCE + 4), 50);
    EXPECT_TRUE(OptionWord(o, OPT_LAYERS) & LAYER_DOUBLES);
    EXPECT_EQ(front.chart.redrawReason, 2);
}

TEST_F(DoubleStars, ABadFieldKeepsTheDialogOpenAndCancelRestores)
{
    FrontChart front;
    CChartOptions &o = front.options;
    const UInt32 layers = OptionWord(o, OPT_LAYERS);
    At(30, 20);  // "Show Double Stars"
    Key('x');
    Key(13);  // "This is not a valid angle." ...
    Key(13);  // ... dismissed; the dialog stays
    Key(27);  // Cancel
    DoDoubleStarsDialog();
    EXPECT_EQ(OptionWord(o, OPT_LAYERS), layers);
    EXPECT_EQ(OptionInt(o, OPT_DOUBLE_MAG_DIFFERENCE), 0);
}

namespace {

class DataSymbol : public DialogAt {
protected:
    void SetUp() override
    {
        DialogAt::SetUp();
        Origin(430);
    }
};

}  // namespace

TEST_F(DataSymbol, AClickSetsACellAndCancelPutsTheSymbolBack)
{
    FrontChart front;
    const SInt16 plus[4] = {24, 6270, 32280, 6144};
    SetUserDataSymbol(plus);
    At(22, 22);    // row 0, column 0: empty, so set
    At(70, 58);    // row 3, column 4: set (the plus sign's bar), so cleared
    At(249, 186);  // OK
    DoDataSymbolDialog();
    SInt16 w[4];
    GetUserDataSymbol(w);
    EXPECT_TRUE(SymbolCell(w, 0, 0));
    EXPECT_FALSE(SymbolCell(w, 3, 4));
    EXPECT_TRUE(SymbolCell(w, 3, 3));
    EXPECT_EQ(UInt16(w[0]), 0x8018u);
    EXPECT_EQ(front.chart.redrawReason, 2);
    At(22, 22);
    At(165, 186);  // Cancel
    DoDataSymbolDialog();
    SInt16 after[4];
    GetUserDataSymbol(after);
    EXPECT_TRUE(std::equal(w, w + 4, after));
    SetUserDataSymbol(plus);
}

TEST(DataSymbolCells, WordsAndRows)
{
    SInt16 w[4] = {0, 0, 0, 0};
    SetSymbolCell(w, 0, 0, true);
    SetSymbolCell(w, 1, 7, true);
    SetSymbolCell(w, 7, 0, true);
    EXPECT_EQ(UInt16(w[0]), 0x8001u);
    EXPECT_EQ(UInt16(w[3]), 0x0080u);
    EXPECT_TRUE(SymbolCell(w, 1, 7));
    EXPECT_FALSE(SymbolCell(w, 8, 0));
    SetSymbolCell(w, 0, 0, false);
    EXPECT_EQ(UInt16(w[0]), 0x0001u);
}

namespace {

int gLimitsMode = 0;

class DeepSkyLimits : public DialogAt {
protected:
    void SetUp() override
    {
        DialogAt::SetUp();
        Origin(770);
    }
};

}  // namespace

TEST_F(DeepSkyLimits, SetMagnitudeLimitsOpensTheDeepSkyPageThroughTheHook)
{
    FrontChart front;
    const PanelsRole saved = GetPanelsRole();
    PanelsRole hooks = saved;
    hooks.openMagnitudeLimits = [](SInt16 mode) { gLimitsMode = mode; };
    RegisterPanelsRole(hooks);
    gLimitsMode = 0;
    At(230, 404);  // "Set Magnitude Limits..."
    Key(27);
    DoDeepSkyDialog();
    EXPECT_EQ(gLimitsMode, 2);
    RegisterPanelsRole(saved);
}
