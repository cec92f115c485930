// The Messier dialog: show the layer, its images, numbers and famous names.
#include "panels/messier_dialog.h"

#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/layers/messier_layer.h"
#include "chart/render.h"
#include "toolbox/dialogs.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 765;
enum : SInt16 { kOK = 1, kCancel, kShow, kImages, kNumbers, kFamous, kHelp };

void DrawHelp(DialogPtr dialog, SInt16 item)
{
    SaveRestoreDrawState(1);
    SetForeColorIndex(kColorNavy, 1);
    UseGeneva9();
    Rect box;
    GetDialogItemRect(dialog, item, &box);
    Str255 text;
    for (SInt16 i = 1; i <= 4; ++i) {
        GetIndString(text, kDialogID, i);
        MoveTo(SInt16(box.left + 4), SInt16(box.top + 12 * i));
        DrawString(text);
    }
    SaveRestoreDrawState(0);
}

void DimParts(DialogPtr dialog)
{
    const SInt16 state = GetItemValue(dialog, kShow) ? 0 : 255;
    for (SInt16 i = kImages; i <= kFamous; ++i) HiliteItem(dialog, i, state);
}

}  // namespace

void RunMessierDialog()
{
    CSkyChart *chart = GetFrontChart();
    if (!chart || !chart->options) return;
    CChartOptions &o = *chart->options;
    CModalDialog modal(kDialogID);
    DialogPtr dialog = modal.Dialog();
    if (!dialog) return;
    const UInt32 word = OptionWord(o, OPT_MESSIER);
    SetItemProc(dialog, kHelp, DrawHelp);
    SetItemBool(dialog, kShow, SInt32(OptionWord(o, OPT_LAYERS) & LAYER_MESSIER));
    SetItemBool(dialog, kImages, SInt32(word & 0x2));
    SetItemBool(dialog, kNumbers, SInt32(word & 0x20));
    SetItemBool(dialog, kFamous, SInt32(word & 0x40));
    DimParts(dialog);
    modal.Show();
    for (;;) {
        DialogItemIndex hit = modal.NextItem();
        if (hit == kOK) {
            ApplyMessierChoices(o, GetItemValue(dialog, kShow), GetItemValue(dialog, kImages),
                                GetItemValue(dialog, kNumbers), GetItemValue(dialog, kFamous));
            UpdateAllCharts(2);
            break;
        }
        if (hit == kCancel) break;
        if (hit >= kShow && hit <= kFamous) {
            ToggleCheckItem(dialog, hit);
            if (hit == kShow) DimParts(dialog);
        }
    }
}
