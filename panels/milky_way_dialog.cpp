// The Milky Way dialog (DLOG 760).
#include "panels/milky_way_dialog.h"

#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/render.h"
#include "toolbox/dialogs.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colordialog.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kMilkyWayDialogID = 760;
enum : SInt16 {
    kOK = 1,
    kCancel,
    kApply,
    kSetColors,
    kShow,
    kInnerOutline,
    kInnerFill,
    kOuterOutline,
    kOuterFill,
    kHelp
};

void DrawHelp(DialogPtr dialog, SInt16 item)
{
    SaveRestoreDrawState(1);
    SetForeColorIndex(kColorBlack, 1);
    UseGeneva9();
    DrawItemIndString(dialog, item, kMilkyWayDialogID, 1, 0);
    SaveRestoreDrawState(0);
}

void EnableParts(DialogPtr dialog)
{
    const SInt16 state = GetItemValue(dialog, kShow) ? 0 : 255;
    for (SInt16 i = kInnerOutline; i <= kOuterFill; ++i) HiliteItem(dialog, i, state);
}

void Store(DialogPtr dialog, CChartOptions &o)
{
    const uint32_t L = OptionWord(o, OPT_LAYERS);
    SetLayerWord(o, GetItemValue(dialog, kShow) ? (L | LAYER_MILKY_WAY) : (L & ~uint32_t(LAYER_MILKY_WAY)));
    SetOptionWord(o, OPT_MILKY_WAY,
                  (GetItemValue(dialog, kInnerOutline) ? 0x2u : 0u) | (GetItemValue(dialog, kInnerFill) ? 0x4u : 0u) |
                      (GetItemValue(dialog, kOuterOutline) ? 0x20u : 0u) |
                      (GetItemValue(dialog, kOuterFill) ? 0x40u : 0u));
}

}  // namespace

void RunMilkyWayDialog()
{
    CSkyChart *chart = GetFrontChart();
    if (!chart || !chart->options) return;
    CChartOptions &o = *chart->options;
    const uint32_t savedLayers = OptionWord(o, OPT_LAYERS), savedWord = OptionWord(o, OPT_MILKY_WAY);
    CModalDialog modal(kMilkyWayDialogID);
    DialogPtr dialog = modal.Dialog();
    if (!dialog) return;
    SetItemProc(dialog, kHelp, DrawHelp);
    SetItemBool(dialog, kShow, SInt32(savedLayers & LAYER_MILKY_WAY));
    SetItemBool(dialog, kInnerOutline, SInt32(savedWord & 0x2));
    SetItemBool(dialog, kInnerFill, SInt32(savedWord & 0x4));
    SetItemBool(dialog, kOuterOutline, SInt32(savedWord & 0x20));
    SetItemBool(dialog, kOuterFill, SInt32(savedWord & 0x40));
    EnableParts(dialog);
    modal.Show();
    bool applied = false;
    for (;;) {
        DialogItemIndex hit = modal.NextItem();
        if (hit == kOK) {
            Store(dialog, o);
            UpdateAllCharts(2);
            break;
        }
        if (hit == kCancel) {
            SetLayerWord(o, savedLayers);
            SetOptionWord(o, OPT_MILKY_WAY, savedWord);
            if (applied) UpdateAllCharts(2);
            break;
        }
        if (hit == kApply) {
            Store(dialog, o);
            UpdateAllCharts(2);
            applied = true;
        } else if (hit == kSetColors) {
            // The Deep Sky page, on the Milky Way's first colour.
            DoColorDialog(4, SInt16(kColorMilkyWayOutline - ColorTabFirstEntry(4) + 1));
            SetPort(GetDialogWindow(dialog));
        } else if (hit >= kShow && hit <= kOuterFill) {
            ToggleCheckItem(dialog, hit);
            if (hit == kShow) EnableParts(dialog);
        }
    }
}
