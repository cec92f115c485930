// Pop-up menus of the panels.
#include "panels/panel_menus.h"

#include <cstring>

#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/popup_menus.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kTimeStepMenu = 402;

}  // namespace

SInt16 PopUpPanelMenu(SInt16 menuID, Point localTopLeft, SInt16 checkedItem)
{
    GrafPtr port;
    GetPort(&port);
    if (menuID != kTimeStepMenu) return PopUpResourceMenu(port, localTopLeft, menuID, checkedItem);
    const SInt32 r = PopUpResourceMenuAt(port, localTopLeft, menuID, checkedItem);
    return (r >> 16) == menuID ? SInt16(r & 0xFFFF) : 0;
}

void GetPanelMenuItemText(SInt16 menuID, SInt16 item, char *out)
{
    out[0] = 0;
    MenuHandle m = GetMenu(menuID);
    if (!m) return;
    if (item >= 1 && item <= CountMItems(m)) {
        Str255 t;
        GetMenuItemText(m, item, t);
        std::memcpy(out, t + 1, t[0]);
        out[t[0]] = 0;
    }
    DisposeMenu(m);
}

void DrawPopUpItemText(DialogPtr dialog, SInt16 item, const char *text)
{
    Rect r;
    GetDialogItemRect(dialog, item, &r);
    SaveRestoreDrawState(1);
    DrawPopUpButton(&r, 2, 0);
    ResetPenAndColors();
    UseSystemFont12();
    DrawCStringAt(SInt16(r.left + 15), SInt16(r.top + 14), text);
    SaveRestoreDrawState(0);
}

void GetIndStringC(SInt16 listID, SInt16 index, char *out)
{
    Str255 t;
    GetIndString(t, listID, index);
    std::memcpy(out, t + 1, t[0]);
    out[t[0]] = 0;
}
