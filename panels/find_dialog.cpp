// The Find and Center dialog.
#include "panels/find_dialog.h"

#include <cstdio>
#include <cstring>

#include "catalog/find.h"
#include "chart/info/object_info.h"
#include "chart/chart_object.h"
#include "panels/center_commands.h"
#include "chart/display_flags.h"
#include "toolbox/cursors.h"
#include "toolbox/dialogs.h"
#include "toolbox/menus.h"
#include "toolbox/resources.h"
#include "toolbox/textedit.h"
#include "toolkit/alerts.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

enum : SInt16 {
    kSearch = 1,
    kCancel,
    kContinue,
    kStop,
    kWholeWords,
    kCategory,
    kText,
    kWell,
    kHelp = 11,
};

// Kept from one use of the dialog to the next.
int gCategory = kFindAnyObject;
bool gWholeWords = false;
char gText[24] = "North America Nebula";
CFindHit gShown;

void Title(DialogPtr d, const char *title)
{
    Str255 t;
    t[0] = UInt8(std::strlen(title));
    std::memcpy(t + 1, title, t[0]);
    SetItemTitle(d, kSearch, t);
}

void DrawWell(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    EraseRect(&r);
    FrameRect(&r);
    if (gShown.objClass <= 0) return;
    const RGBColor text = ColorEntry(kColorDeepNavy);
    RGBForeColor(&text);
    PrintObjectData(SInt16(r.left + 2), SInt16(r.top + 2 + 14), gShown.objClass, gShown.catalog, gShown.index);
    ForeColor(33);
}

void DrawCategory(DialogPtr d, SInt16 item) { DrawPopUpItem(d, item, 240, SInt16(gCategory)); }

void DrawHelp(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    EraseRect(&r);
    UseGeneva9();
    Str255 s;
    GetIndString(s, 660, SInt16(gCategory));
    TETextBox(s + 1, s[0], &r, 0);
}

void Redraw(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    InvalRect(&r);
}

void ChooseCategory(DialogPtr d)
{
    const SInt16 item = PopUpMenuAtItem(d, kCategory, 240, SInt16(gCategory));
    if (item >= 1 && item <= 8 && item != 2) gCategory = item;
    Redraw(d, kCategory);
    Redraw(d, kHelp);
}

bool ReadText(DialogPtr d)
{
    GetItemText23(d, kText, gText);
    if (std::strlen(gText) >= 2) return true;
    ErrorAlertIndexed(58);
    return false;
}

}  // namespace

void DoFindDialog()
{
    CSkyChart *c = GetFrontChart();
    if (!c) return;
    CModalDialog modal(660);
    DialogPtr d = modal.Dialog();
    if (!d) return;
    if (gCategory < 1 || gCategory > 8 || gCategory == 2) gCategory = kFindAnyObject;
    SetItemBool(d, kWholeWords, gWholeWords);
    SetItemTextC(d, kText, gText);
    SetItemProc(d, kWell, DrawWell);
    SetItemProc(d, kCategory, DrawCategory);
    SetItemProc(d, kHelp, DrawHelp);
    gShown = {};
    modal.Show();

    bool center = false, done = false, fresh = true;
    CFindHit taken;
    while (!done) {
        // Only on entering the loop: every key typed into the text also ends ModalDialog.
        if (fresh) {
            Title(d, "Search");
            HiliteItem(d, kContinue, 255);
            HiliteItem(d, kStop, 255);
            SelectItemText(d, kText);
            fresh = false;
        }
        DialogItemIndex hit = modal.NextItem();
        if (hit == kWholeWords) {
            gWholeWords = ToggleCheckItem(d, kWholeWords) != 0;
            continue;
        }
        if (hit == kCategory) {
            ChooseCategory(d);
            continue;
        }
        if (hit == kCancel) break;
        if (hit != kSearch) continue;
        fresh = true;
        if (!ReadText(d)) continue;
        HiliteItem(d, kContinue, 0);
        HiliteItem(d, kStop, 0);
        int shown = 0;
        SInt16 ended = kContinue;
        RunFindMatchers(gText, gCategory, gWholeWords, [&](const CFindHit &h) {
            gShown = h;
            ++shown;
            Title(d, "Center");
            Redraw(d, kWell);
            for (;;) {
                DialogItemIndex item = modal.NextItem();
                if (item == kWholeWords) {
                    gWholeWords = ToggleCheckItem(d, kWholeWords) != 0;
                    continue;
                }
                if (item == kContinue) {
                    if (!ReadText(d)) {
                        ended = kStop;
                        return true;
                    }
                    if (CursHandle w = GetCursor(watchCursor)) SetCursor(*w);
                    return false;
                }
                if (item == kSearch || item == kCancel || item == kStop) {
                    ended = item;
                    taken = h;
                    return true;
                }
            }
        });
        InitCursor();
        if (ended == kSearch) {
            center = true;
            done = true;
        } else if (ended == kCancel) {
            done = true;
        } else {
            if (ended == kContinue) ErrorAlertIndexed(shown ? 51 : 50);
            gShown = {};
            ClearFoundObject();
            Redraw(d, kWell);
        }
    }
    modal.Close();
    if (!center) return;
    const CFindHit h = TakenFindHit(taken);
    RaiseLimitForObject(h.objClass, h.index);
    SetFoundObject(h.objClass, h.catalog, h.index, 1, 1);
    CenterOnFoundObject(*c);
}
