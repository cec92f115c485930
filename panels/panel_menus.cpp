// Pop-up menus of the panels.
#include "panels/panel_menus.h"

#include <cstring>

#include "panels/time_panel.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kTimeStepMenu = 402;
constexpr SInt16 kTimePresetMenu = 403;

const char *const kPresetItems[8] = {"Sunset", "End of Twilight", "Midnight", "Start of Dawn",
                                     "Sunrise", "Noon",            "0 hours UT", "Set Time..."};

void AppendLiteral(MenuHandle m, const char *text)
{
    // Appended, then named literally: the texts hold no metacharacters to read.
    AppendMenu(m, reinterpret_cast<ConstStr255Param>("\x01x"));
    Str255 t;
    const size_t n = std::strlen(text) > 255 ? 255 : std::strlen(text);
    t[0] = UInt8(n);
    std::memcpy(t + 1, text, n);
    SetMenuItemText(m, CountMItems(m), t);
}

// The step and preset menus are drawn by their own menu definitions, which
// lay out the program's texts; a resource file without them gets plain menus
// of the same texts.
MenuHandle PlainMenu(SInt16 id)
{
    Str255 title = {0};
    MenuHandle m = NewMenu(id, title);
    if (!m) return nullptr;
    if (id == kTimeStepMenu) {
        const auto &steps = TimeStepTable();
        for (int row = 1; row < TIME_STEP_OTHER; ++row) AppendLiteral(m, steps[size_t(row)].name);
        AppendLiteral(m, "Other... ");
    } else {
        for (const char *s : kPresetItems) AppendLiteral(m, s);
    }
    return m;
}

}  // namespace

MenuHandle GetPanelMenu(SInt16 menuID)
{
    MenuHandle m = GetMenuHandle(menuID);
    if (m) return m;
    m = GetMenu(menuID);
    if (!m && (menuID == kTimeStepMenu || menuID == kTimePresetMenu)) m = PlainMenu(menuID);
    if (m) InsertMenu(m, hierMenu);
    return m;
}

SInt16 PopUpPanelMenu(SInt16 menuID, Point localTopLeft, SInt16 checkedItem)
{
    MenuHandle m = GetPanelMenu(menuID);
    if (!m) return 0;
    const SInt16 n = CountMItems(m);
    for (SInt16 i = 1; i <= n; ++i) CheckItem(m, i, i == checkedItem);
    Point g = localTopLeft;
    LocalToGlobal(&g);
    const SInt32 r = PopUpMenuSelect(m, g.v, g.h, checkedItem > 0 ? checkedItem : 0);
    return (r >> 16) == menuID ? SInt16(r & 0xFFFF) : 0;
}

void GetPanelMenuItemText(SInt16 menuID, SInt16 item, char *out)
{
    out[0] = 0;
    MenuHandle m = GetPanelMenu(menuID);
    if (!m || item < 1 || item > CountMItems(m)) return;
    Str255 t;
    GetMenuItemText(m, item, t);
    std::memcpy(out, t + 1, t[0]);
    out[t[0]] = 0;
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
