// The custom time step (DLOG 550 "Set Time Step"): a value and its unit.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/preferences.h"
#include "engine/angles.h"
#include "panels/panel_menus.h"
#include "panels/time_panel.h"
#include "toolbox/dialogs.h"
#include "toolkit/alerts.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/parsing.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 550, kUnitMenu = 104, kHelpID = 550;
constexpr SInt32 kSunAltitudeUnit = 7;

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemValue = 3,
    kItemUnit = 4,
    kItemHelp = 6,
    kItemAroundOK = 7,
    kItemShowValue = 8,
};

SInt16 gUnit = 2;

void DrawUnit(DialogPtr d, SInt16 item)
{
    char name[256];
    GetPanelMenuItemText(kUnitMenu, gUnit, name);
    DrawPopUpItemText(d, item, name);
}

// Shows the value for every unit but the Sun's altitude, and the help text.
void DrawShowValue(DialogPtr d, SInt16)
{
    if (gUnit == kSunAltitudeUnit) HideDialogItem(d, kItemValue);
    else ShowDialogItem(d, kItemValue);
    SaveRestoreDrawState(1);
    UseGeneva9();
    SetForeColorIndex(kColorNavy, 1);
    DrawItemIndString(d, kItemHelp, kHelpID, 1, 0);
    SaveRestoreDrawState(0);
}

}  // namespace

SInt16 CheckTimeStepValue(SInt32 unit, const char *text, double &value)
{
    double v = 0;
    if (unit == kSunAltitudeUnit && (!text || !*text)) text = "1";
    if (!ParseReal(text, &v)) return 5;
    const double limit = unit == 1 ? 100 : unit == kSunAltitudeUnit ? 90 : 1000;
    if (v < -limit || v > limit) return unit == 1 ? 21 : 22;
    value = std::fabs(v);
    return 0;
}

bool DoTimeStepDialog()
{
    if (!gDocumentSettings) return false;
    CModalDialog modal(kDialogID);
    DialogPtr d = modal.Dialog();
    if (!d) return false;
    SInt32 unit = DocumentSettingWord(kDocOtherStepUnit);
    gUnit = SInt16(unit < 1 ? 1 : unit > 7 ? 7 : unit);
    SetItemDouble(d, kItemValue, DocumentSettingWord(kDocOtherStepSize) / 1000000.0, 3);
    SetItemProc(d, kItemUnit, DrawUnit);
    SetItemProc(d, kItemHelp, EmptyUserItemProc);
    SetItemProc(d, kItemAroundOK, EmptyUserItemProc);
    SetItemProc(d, kItemShowValue, DrawShowValue);
    modal.Show();
    SelectItemText(d, kItemValue);
    bool ok = false;
    for (bool done = false; !done;) {
        DialogItemIndex hit = modal.NextItem();
        if (hit == kItemOK) {
            char text[64];
            GetItemTextN(d, kItemValue, text, sizeof text);
            double v = 0;
            if (const SInt16 alert = CheckTimeStepValue(gUnit, text, v)) {
                ErrorAlertIndexed(alert);
                SelectItemText(d, kItemValue);
                continue;
            }
            SetDocumentSettingWord(kDocOtherStepUnit, gUnit);
            SetDocumentSettingWord(kDocOtherStepSize, RoundToLong(v * 1000000));
            SetDocumentSettingWord(kDocTimeStep, TIME_STEP_OTHER);
            SInt32 days, seconds;
            CurrentTimeStep(days, seconds);  // row 60 takes the new step
            ok = done = true;
        } else if (hit == kItemCancel) {
            done = true;
        } else if (hit == kItemUnit) {
            Rect r;
            GetDialogItemRect(d, kItemUnit, &r);
            const SInt16 item = PopUpPanelMenu(kUnitMenu, Point{SInt16(r.top + 1), SInt16(r.left + 1)}, gUnit);
            if (item >= 1 && item <= 7 && item != 6) {
                gUnit = item;
                InvalItem(d, kItemUnit);
                InvalItem(d, kItemShowValue);
                InvalItem(d, kItemHelp);
                InvalItem(d, kItemValue);
            }
        }
    }
    modal.Close();
    if (ok) TimePanelClipRegion();
    return ok;
}
