// The Variable Stars dialog (DLOG 745).
#include "panels/variable_stars_dialog.h"

#include "chart/chart_options.h"
#include "panels/grid_dialogs.h"
#include "toolbox/dialogs.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/colorindex.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/shapes.h"

namespace {

constexpr SInt16 kShowVariables = 4, kBelow60 = 16, kClassFrame = 23;
constexpr UInt32 kClassBits[10] = {0x001, 0x002, 0x004, 0x008, 0x010, 0x020, 0x100, 0x200, 0x400, 0x800};

bool On(DialogPtr d, SInt16 item) { return GetItemValue(d, item) != 0; }

void DimVariableItems(DialogPtr d)
{
    const bool shown = On(d, kShowVariables);
    for (SInt16 i = 5; i <= 14; ++i) HiliteItem(d, i, shown ? 0 : 255);
    HiliteItem(d, kBelow60, shown ? 0 : 255);
}

void DrawClassFrame(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawGroupFrameRect(&r, 0, 0);
    TextFont(3);
    TextSize(9);
    ForeColor(60);
    for (SInt16 i = 17; i <= 22; ++i) {
        Rect t;
        GetDialogItemRect(d, i, &t);
        Str255 s;
        GetIndString(s, 745, SInt16(i - 16));
        MoveTo(t.left, SInt16(t.bottom - 4));
        DrawString(s);
    }
    SaveRestoreDrawState(0);
}

}  // namespace

void DoVariableStarsDialog()
{
    RunChartOptionsDialog(
        745, 0, 0,
        [](DialogPtr d, const CChartOptions &o) {
            SetItemProc(d, kClassFrame, DrawClassFrame);
            SetItemBool(d, kShowVariables, OptionWord(o, OPT_LAYERS) & LAYER_VARIABLES);
            SetItemBool(d, kBelow60, OptionWord(o, OPT_VARIABLE_OPTIONS) & 0x02);
            const UInt32 mask = OptionWord(o, OPT_VARIABLE_MASK);
            for (SInt16 i = 0; i < 10; ++i) SetItemBool(d, SInt16(5 + i), mask & kClassBits[i]);
        },
        DimVariableItems,
        [](DialogPtr d, CChartOptions &o, uint32_t) {
            UInt32 L = OptionWord(o, OPT_LAYERS);
            L = On(d, kShowVariables) ? (L | LAYER_VARIABLES) : (L & ~UInt32(LAYER_VARIABLES));
            SetLayerWord(o, L);
            UInt32 w = OptionWord(o, OPT_VARIABLE_OPTIONS);
            SetOptionWord(o, OPT_VARIABLE_OPTIONS, On(d, kBelow60) ? (w | 0x02) : (w & ~0x02u));
            UInt32 mask = 0;
            for (SInt16 i = 0; i < 10; ++i)
                if (On(d, SInt16(5 + i))) mask |= kClassBits[i];
            SetOptionWord(o, OPT_VARIABLE_MASK, (OptionWord(o, OPT_VARIABLE_MASK) & 0xFFFF0000u) | mask);
        },
        {OPT_LAYERS, OPT_VARIABLE_OPTIONS, OPT_VARIABLE_MASK});
}
