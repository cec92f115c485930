// The dialogs of the reference layers, driven by injected clicks and keys on
// the headless screen: grids, reference lines, and the constellation
// selection with its tabs and list.
#include "../toolkit/front_chart.h"
#include "../toolkit/ui_support.h"
#include "panels/constellation_dialog.h"
#include "catalog/constellation_tables.h"
#include "panels/grid_dialogs.h"
#include "chart/grids.h"
#include "host/display.h"
#include "toolkit/dialogutils.h"

using namespace tktest;

namespace {

class ReferenceDialogs : public ToolkitUITest {
protected:
    // Where a centred dialog's local (0, 0) lands on the screen.
    void Locate(SInt16 id)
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

TEST_F(ReferenceDialogs, GridDialogShowsAFineEclipticGrid)
{
    FrontChart front;
    Locate(730);
    At(30, 197);   // "Ecliptic Grid" (item 7)
    At(30, 257);   // its "Fine" (item 25)
    At(210, 256);  // its "Labels at Edge" (item 28)
    Key(13);
    DoGridLinesDialog();
    const uint32_t w = OptionWord(front.options, GridWordOffset(3));
    EXPECT_EQ(w & (GRID_SHOWN | GRID_COARSE | GRID_MEDIUM | GRID_FINE), GRID_SHOWN | GRID_FINE);
    EXPECT_NE(w & GRID_LABELS_EDGE, 0u);
    EXPECT_NE(w & GRID_LABELS, 0u);
    EXPECT_NE(OptionWord(front.options, OPT_LAYERS) & LAYER_GRIDS, 0u);
    EXPECT_EQ(OptionWord(front.options, OPT_LAYERS_PENDING), OptionWord(front.options, OPT_LAYERS));
    EXPECT_EQ(OptionWord(front.options, OPT_GRID_SUMMARY), 5u);
    EXPECT_EQ(front.chart.redrawReason, 2);
}

TEST_F(ReferenceDialogs, ReferenceDialogCancelAfterApplyPutsTheWordsBack)
{
    FrontChart front;
    const uint32_t lines = OptionWord(front.options, 320), layers = OptionWord(front.options, OPT_LAYERS);
    Locate(735);
    At(40, 153);   // "Ecliptic Equator" (item 21)
    At(415, 394);  // Apply
    At(500, 394);  // Cancel
    DoReferenceLinesDialog();
    EXPECT_EQ(OptionWord(front.options, 320), lines);
    EXPECT_EQ(OptionWord(front.options, OPT_LAYERS), layers);
    EXPECT_EQ(front.chart.redrawReason, 2);  // the Apply was drawn, and undone

    front.chart.redrawReason = 1;
    At(40, 153);
    Key(13);
    DoReferenceLinesDialog();
    EXPECT_EQ(OptionWord(front.options, 320), lines | 0x20);
    // Show Reference Lines (checked by default) switches the layer on.
    EXPECT_NE(OptionWord(front.options, OPT_LAYERS) & LAYER_REFERENCE_LINES, 0u);
}

TEST_F(ReferenceDialogs, ConstellationDialogClearsTheListAndShowsBoundaries)
{
    FrontChart front;
    Locate(725);
    At(70, 418);  // "Clear List"
    At(580, 21);  // the "Boundaries and Regions" tab
    At(310, 61);  // "Show Boundaries" (item 13 of that tab)
    Key(13);
    DoConstellationsDialog(1);
    for (int i = 0; i < kConstellationCount; ++i)
        EXPECT_EQ(front.options.bytes[size_t(OPT_CONSTELLATION_STATE + i)], 0) << i;
    EXPECT_EQ(OptionWord(front.options, 924), 0u);
    EXPECT_NE(OptionWord(front.options, OPT_LAYERS) & LAYER_CONST_BOUNDARIES, 0u);
    EXPECT_EQ(front.chart.redrawReason, 2);

    // Cancel keeps the options as they were.
    const CChartOptions before = front.options;
    At(310, 61);
    At(500, 454);  // Cancel
    DoConstellationsDialog(3);
    EXPECT_EQ(front.options.bytes, before.bytes);
}

}  // namespace
