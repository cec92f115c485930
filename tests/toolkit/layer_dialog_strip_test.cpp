// A layer turned on in its options dialog must survive the next click on a
// chart-strip layer button: the strip toggles the working copy of the layer
// word and commits all of it, so a dialog that wrote only the layer word would
// see its change undone.
#include "chart/chart_interaction.h"
#include "chart/milky_way.h"
#include "panels/milky_way_dialog.h"
#include "panels/natural_sky_dialog.h"
#include "toolkit/dialogutils.h"
#include "front_chart.h"
#include "ui_support.h"

using namespace tktest;

namespace {

class LayerDialogThenStrip : public ToolkitUITest {};

struct Case {
    const char *name;
    SInt16 dialog;  // DLOG id, for where the dialog lands
    Point showBox;  // the "Show" check box, dialog-local (v, h)
    void (*run)();
    UInt32 layer;
};

const Case kCases[] = {
    {"Milky Way", 760, {23, 22}, RunMilkyWayDialog, LAYER_MILKY_WAY},
    {"Natural Sky", 790, {31, 28}, DoNaturalSkyDialog, LAYER_NATURAL_SKY},
};

TEST_F(LayerDialogThenStrip, TheDialogsLayerStaysOn)
{
    for (const Case &k : kCases) {
        SCOPED_TRACE(k.name);
        FrontChart front;
        const UInt32 before = LAYER_STARS | LAYER_PLANETS;
        SetLayerWord(front.options, before);
        DialogPtr d = GetNewDialog(k.dialog, nullptr, reinterpret_cast<WindowPtr>(-1));
        ASSERT_NE(d, nullptr);
        CenterWindowOnScreen(d);
        SetPort(d);
        const Point origin = Global(0, 0);
        DisposeDialog(d);
        Click(origin.h + k.showBox.h, origin.v + k.showBox.v);
        Key(13);
        k.run();
        ASSERT_EQ(OptionWord(front.options, OPT_LAYERS), before | k.layer);
        // The planets' strip button (layer bit 0).
        LayerToggleButton(front.chart, 1, 0);
        EXPECT_EQ(OptionWord(front.options, OPT_LAYERS), (before | k.layer) & ~UInt32(LAYER_PLANETS));
        EXPECT_EQ(OptionWord(front.options, OPT_LAYERS_PENDING), OptionWord(front.options, OPT_LAYERS));
    }
}

}  // namespace
