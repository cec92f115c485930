// Pop-up menus from the resource file.
#include "toolkit/popup_menus.h"

#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolbox/osutils.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/drawstate.h"
#include "toolkit/port_scope.h"
#include "toolkit/textdrawing.h"

namespace {

// PopUpMenuSelect takes screen coordinates, and LocalToGlobal reads the current port's origin, so
// w is made current just for the conversion.
Point ToGlobal(WindowPtr w, Point where)
{
    CPortScope port(w);  // a null window keeps the current port
    LocalToGlobal(&where);
    return where;
}

// Loads, shows and releases the menu; the whole PopUpMenuSelect result, or
// -1 when the menu cannot be had.
SInt32 ShowResourceMenu(WindowPtr w, Point where, SInt16 menuId, SInt16 currentItem, bool check)
{
    MenuHandle m = GetMenu(menuId);
    if (!m) {
        SysBeep(1);
        return -1;
    }
    if (check && currentItem >= 1 && currentItem <= CountMItems(m)) CheckItem(m, currentItem, true);
    // PopUpMenuSelect needs the menu in the menu list; hierMenu puts it there without a title in
    // the menu bar.
    InsertMenu(m, hierMenu);
    const Point g = ToGlobal(w, where);
    const SInt32 r = PopUpMenuSelect(m, g.v, g.h, currentItem);
    // Taken out of the list before it is disposed, or the list would keep a handle to a released
    // menu.
    DeleteMenu(menuId);
    DisposeMenu(m);
    return r;
}

// The high word is the menu id, the low word the item: 0x00810003 gives 3 when the current item is
// 2, and 0 when it is 3. The -1 of a missing menu also gives 0.
SInt16 ChosenItem(SInt32 r, SInt16 currentItem)
{
    if (r <= 0 || (r >> 16) == 0) return 0;
    const SInt16 item = SInt16(r & 0xFFFF);
    return item == currentItem ? 0 : item;
}

}  // namespace

SInt16 PopUpResourceMenu(WindowPtr w, Point where, SInt16 menuId, SInt16 currentItem)
{
    SaveRestoreDrawState3(1);
    const SInt32 r = ShowResourceMenu(w, where, menuId, currentItem, true);
    SaveRestoreDrawState3(0);
    return ChosenItem(r, currentItem);
}

SInt16 PopUpResourceMenuChecked(WindowPtr w, Point where, SInt16 menuId, SInt16 currentItem, PopUpCheckProc checkProc)
{
    if (checkProc) checkProc(menuId, currentItem, 1);
    SaveRestoreDrawState3(1);
    const SInt32 r = ShowResourceMenu(w, where, menuId, currentItem, false);
    SaveRestoreDrawState3(0);
    // Worked out apart from ChosenItem, which turns the current item chosen again into 0. The
    // closing checkProc call comes even when nothing was chosen or the menu is missing, so it can
    // balance the opening one.
    const SInt16 chosen = r > 0 && (r >> 16) != 0 ? SInt16(r & 0xFFFF) : 0;
    if (checkProc) checkProc(menuId, chosen ? chosen : currentItem, 0);
    return ChosenItem(r, currentItem);
}

SInt32 PopUpResourceMenuAt(WindowPtr w, Point where, SInt16 menuId, SInt16 item)
{
    const SInt32 r = ShowResourceMenu(w, where, menuId, item, false);
    return r < 0 ? 0 : r;
}

SInt16 PopUpMenuHandleAt(WindowPtr w, Point where, MenuHandle menu, SInt16 item)
{
    // The menu stays the caller's: it is neither inserted, marked nor disposed here. Unlike
    // ChosenItem, the current item chosen again is returned.
    if (!menu) return 0;
    const Point g = ToGlobal(w, where);
    const SInt32 r = PopUpMenuSelect(menu, g.v, g.h, item);
    return (r >> 16) ? SInt16(r & 0xFFFF) : 0;
}

void AppendMenuItemLiterally(MenuHandle m, const char *text)
{
    if (!m) return;
    // A placeholder first: the text itself would be read for metacharacters.
    AppendMenu(m, reinterpret_cast<ConstStr255Param>("\x01x"));
    Str255 t;
    size_t n = 0;
    while (text && text[n] && n < 255) ++n;
    t[0] = UInt8(n);
    for (size_t i = 0; i < n; ++i) t[i + 1] = UInt8(text[i]);
    // AppendMenu adds at the end, so the item count is the placeholder's number.
    SetMenuItemText(m, CountMItems(m), t);
}

void DrawPopUpWithText(const Rect &r, const char *text, SInt16 textLeft, bool active)
{
    // The flat frame leaves its dim colours for the text.
    DrawPopUpButton(&r, 2, active ? 0 : -1);
    TextFont(systemFont);
    TextSize(12);
    TextFace(0);
    DrawCStringAt(SInt16(r.left + textLeft), SInt16(r.top + 14), text);
}
