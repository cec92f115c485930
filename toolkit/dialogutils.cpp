#include "toolkit/dialogutils.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "toolbox/controls.h"
#include "toolbox/cursors.h"
#include "toolbox/devices.h"
#include "toolbox/events.h"
#include "toolbox/menus.h"
#include "toolbox/osutils.h"
#include "toolbox/resources.h"
#include "toolbox/textedit.h"
#include "toolbox/windows.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/eventwaits.h"
#include "toolkit/flagwords.h"
#include "toolkit/numberformat.h"
#include "toolkit/parsing.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

struct ItemInfo {
    SInt16 type = 0;
    Handle handle = nullptr;
    Rect box{0, 0, 0, 0};
};

ItemInfo Item(DialogPtr dialog, SInt16 item)
{
    ItemInfo info;
    if (dialog != nullptr && item > 0) GetDialogItem(dialog, item, &info.type, &info.handle, &info.box);
    return info;
}

ControlHandle ItemControl(DialogPtr dialog, SInt16 item)
{
    ItemInfo info = Item(dialog, item);
    if ((info.type & ~itemDisable & ctrlItem) == 0) return nullptr;
    return reinterpret_cast<ControlHandle>(info.handle);
}

// Item text cut to at most limit characters, NUL-terminated.
void ItemText(DialogPtr dialog, SInt16 item, char *buffer, SInt32 limit)
{
    if (buffer == nullptr) return;
    if (limit < 0) limit = 0;
    Str255 text;
    text[0] = 0;
    ItemInfo info = Item(dialog, item);
    if (info.handle != nullptr) GetDialogItemText(info.handle, text);
    SInt32 n = std::min<SInt32>(text[0], limit);
    std::memcpy(buffer, text + 1, size_t(n));
    buffer[n] = 0;
}

}  // namespace

void GetItemText47(DialogPtr dialog, SInt16 item, char *buffer) { ItemText(dialog, item, buffer, 47); }
void GetItemText31(DialogPtr dialog, SInt16 item, char *buffer) { ItemText(dialog, item, buffer, 31); }
void GetItemText23(DialogPtr dialog, SInt16 item, char *buffer) { ItemText(dialog, item, buffer, 23); }

void GetItemTextN(DialogPtr dialog, SInt16 item, char *buffer, SInt16 size)
{
    // No room even for the terminator: nothing is written.
    if (size < 1) return;
    ItemText(dialog, item, buffer, size - 1);
}

std::string GetItemString(DialogPtr dialog, SInt16 item)
{
    char text[48] = {};
    GetItemText47(dialog, item, text);
    return text;
}

SInt16 GetItemDouble(DialogPtr dialog, SInt16 item, double *out)
{
    char text[24];
    GetItemText23(dialog, item, text);
    return ParseReal(text, out);
}

SInt16 GetItemLong(DialogPtr dialog, SInt16 item, SInt32 *out)
{
    char text[24];
    GetItemText23(dialog, item, text);
    return ParseLong(text, out);
}

char GetItemFirstChar(DialogPtr dialog, SInt16 item)
{
    char text[2];
    ItemText(dialog, item, text, 1);
    return text[0];
}

void SelectItemText(DialogPtr dialog, SInt16 item)
{
    if (dialog == nullptr || item <= 0) return;
    SelectDialogItemText(dialog, item, 0, 32767);
}

void SetItemTextC(DialogPtr dialog, SInt16 item, const char *s)
{
    ItemInfo info = Item(dialog, item);
    if (info.handle == nullptr) return;
    Str255 text;
    size_t n = s != nullptr ? strnlen(s, 255) : 0;
    text[0] = UInt8(n);
    if (n > 0) std::memcpy(text + 1, s, n);
    SetDialogItemText(info.handle, text);
}

void SetItemLong(DialogPtr dialog, SInt16 item, SInt32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%ld", long(value));
    SetItemTextC(dialog, item, text);
}

void SetItemDouble(DialogPtr dialog, SInt16 item, double value, SInt16 decimals)
{
    if (decimals < 1) decimals = 1;
    if (decimals > 9) decimals = 9;
    char text[64];
    FormatRealDecimals(text, sizeof text, nullptr, value, decimals, nullptr);
    SetItemTextC(dialog, item, text);
}

Handle GetItemHandle(DialogPtr dialog, SInt16 item) { return Item(dialog, item).handle; }

SInt16 GetItemValue(DialogPtr dialog, SInt16 item)
{
    ControlHandle c = ItemControl(dialog, item);
    return c != nullptr ? GetControlValue(c) : 0;
}

void SetItemValue(DialogPtr dialog, SInt16 item, SInt16 value)
{
    ControlHandle c = ItemControl(dialog, item);
    if (c != nullptr) SetControlValue(c, value);
}

void SetItemBool(DialogPtr dialog, SInt16 item, SInt32 flag) { SetItemValue(dialog, item, flag != 0 ? 1 : 0); }

void StoreItemFlag(DialogPtr dialog, SInt16 item, SInt32 *words, SInt16 index, SInt32 mask)
{
    if (words == nullptr || index < 0) return;
    SetFlagMask(&words[index], GetItemValue(dialog, item) != 0, mask);
}

SInt16 SetControlOn(ControlHandle control)
{
    if (control != nullptr && GetControlValue(control) == 0) SetControlValue(control, 1);
    return 1;
}

SInt16 ToggleControl(ControlHandle control)
{
    if (control == nullptr) return 0;
    SInt16 value = GetControlValue(control) == 0 ? 1 : 0;
    SetControlValue(control, value);
    return value;
}

SInt16 ToggleCheckItem(DialogPtr dialog, SInt16 item) { return ToggleControl(ItemControl(dialog, item)); }

void ResetRadioGroup(DialogPtr dialog, SInt16 chosen, SInt16 first, SInt16 last)
{
    for (SInt16 i = first; i <= last && i > 0; i++) SetItemValue(dialog, i, 0);
    ControlHandle c = ItemControl(dialog, chosen);
    if (c != nullptr) SetControlOn(c);
}

void HiliteItem(DialogPtr dialog, SInt16 item, SInt16 state)
{
    ControlHandle c = ItemControl(dialog, item);
    if (c != nullptr) HiliteControl(c, state);
}

void SetItemTitle(DialogPtr dialog, SInt16 item, ConstStr255Param title)
{
    ControlHandle c = ItemControl(dialog, item);
    if (c != nullptr && title != nullptr) SetControlTitle(c, title);
}

void FlashItemButton(DialogPtr dialog, SInt16 item)
{
    ControlHandle c = ItemControl(dialog, item);
    if (c == nullptr) return;
    HiliteControl(c, inButton);
    DelayTicks(10);
    HiliteControl(c, 0);
}

void GetDialogItemRect(DialogPtr dialog, SInt16 item, Rect *r)
{
    if (r != nullptr) *r = Item(dialog, item).box;
}

void InvalItem(DialogPtr dialog, SInt16 item)
{
    Rect r = Item(dialog, item).box;
    InvalWindowRect(GetDialogWindow(dialog), &r);
}

void EraseItem(DialogPtr dialog, SInt16 item)
{
    Rect r = Item(dialog, item).box;
    InsetRect(&r, -5, -5);
    EraseRect(&r);
}

void DrawCStringAtItemLeft(DialogPtr dialog, SInt16 item, const char *s, SInt16 n)
{
    Rect r = Item(dialog, item).box;
    DrawCStringJustified(r.left, SInt16(r.bottom - n), 1, s);
}

void DrawCStringAboveItem(DialogPtr dialog, SInt16 item, const char *s)
{
    Rect r = Item(dialog, item).box;
    DrawCStringJustified(SInt16(r.right + 4), SInt16(r.bottom - 10), 1, s);
}

void DrawGroupCaption(DialogPtr dialog, SInt16 item, SInt16 state, const char *caption)
{
    Rect r = Item(dialog, item).box;
    DrawLabelledBevelBox(&r, state, SInt16(CStringWidth(caption) + 10), caption);
}

void DrawItemGroupBox(DialogPtr dialog, SInt16 item, SInt16 captionStart, SInt16 captionWidth)
{
    Rect r = Item(dialog, item).box;
    DrawGroupFrameRect(&r, captionStart, captionWidth);
}

void DrawItemIndString(DialogPtr dialog, SInt16 item, SInt16 listID, SInt16 index, SInt16 just)
{
    Str255 text;
    text[0] = 0;
    GetIndString(text, listID, index);
    Rect r = Item(dialog, item).box;
    InsetRect(&r, 2, 2);
    TETextBox(text + 1, text[0], &r, just);
}

void SetItemProc(DialogPtr dialog, SInt16 item, UserItemProcPtr proc)
{
    ItemInfo info = Item(dialog, item);
    if (dialog == nullptr || item <= 0) return;
    SetDialogItem(dialog, item, info.type, reinterpret_cast<Handle>(proc), &info.box);
}

void EmptyUserItemProc(DialogPtr, SInt16) {}

void EmptyItemRoutine(DialogPtr, SInt16) {}

void CenterWindowOnScreen(WindowPtr window)
{
    if (window == nullptr) return;
    const Rect &s = qd.screenBits.bounds;
    SInt32 m = LMGetMBarHeight();
    Rect p;
    GetWindowPortBounds(window, &p);
    SInt32 left = ((s.right - s.left) - (p.right - p.left)) / 2;
    SInt32 top = ((s.bottom - s.top) - m) / 2 - (p.bottom - p.top) / 2 + m + 10;
    if (top > 90) top -= 40;
    MoveWindow(window, SInt16(left), SInt16(top), false);
}

void ShowCenteredWindow(WindowPtr window)
{
    CenterWindowOnScreen(window);
    ShowWindow(window);
    InitCursor();
}

void PauseServicingUpdates(DialogPtr dialog)
{
    UInt32 start = TickCount();
    EventRecord event;
    do {
        // Only window events are taken (activates pass unserved): a key or
        // click meanwhile, such as the Escape that cancels a print, stays
        // queued for whoever asks next.
        if (WaitNextEvent(updateMask | activMask, &event, 6, nullptr) && event.what == updateEvt) {
            // Another window's update goes to its own drawing: taken as the
            // dialog's, it would stay pending and be asked for again and again.
            WindowPtr w = reinterpret_cast<WindowPtr>(static_cast<intptr_t>(event.message));
            if (dialog != nullptr && w == GetDialogWindow(dialog)) {
                BeginUpdate(w);
                UpdateDialog(dialog, w->visRgn);
                EndUpdate(w);
            } else {
                DispatchUpdate(w);
            }
        }
    } while (TickCount() - start < 60);
}

SInt16 StandardDialogFilter(DialogPtr dialog, EventRecord *event, SInt16 *item)
{
    if (event == nullptr) return -1;
    switch (event->what) {
    case keyDown:
    case autoKey: {
        char c = char(event->message & charCodeMask);
        SInt16 chosen = 0;
        if (c == 13 || c == 3) chosen = 1;
        else if (c == 27) chosen = 2;
        else if (c == '.' && (event->modifiers & cmdKey) != 0) chosen = 2;
        if (chosen == 0) return 0;
        if (item != nullptr) *item = chosen;
        FlashItemButton(dialog, chosen);
        return 1;
    }
    case mouseDown: {
        WindowPtr window = nullptr;
        SInt16 part = FindWindow(event->where, &window);
        if (dialog != nullptr && window == GetDialogWindow(dialog) && part == inDrag) {
            // The frame's content is the desktop below the menu bar.
            Rect bounds;
            GetRegionBounds(GetGrayRgn(), &bounds);
            DragWindow(window, event->where, &bounds);
            return 1;
        }
        return 0;
    }
    case updateEvt: {
        WindowPtr window = reinterpret_cast<WindowPtr>(static_cast<intptr_t>(event->message));
        if (dialog != nullptr && window == GetDialogWindow(dialog)) {
            BeginUpdate(window);
            UpdateDialog(dialog, window->visRgn);
            EndUpdate(window);
        } else {
            DispatchUpdate(window);
        }
        return 1;
    }
    default: return -1;
    }
}

Boolean StandardDialogFilterProc(DialogPtr dialog, EventRecord *event, SInt16 *item)
{
    return StandardDialogFilter(dialog, event, item) != 0;
}

void DrawPopUpItem(DialogPtr dialog, SInt16 item, SInt16 menuID, SInt16 choice)
{
    Rect r;
    GetDialogItemRect(dialog, item, &r);
    DrawPopUpButton(&r, 1, 0);
    Str255 name = {};
    if (MenuHandle m = GetMenu(menuID)) GetMenuItemText(m, choice, name);
    name[name[0] + 1] = 0;
    UseSystemFont12();
    DrawCStringAt(SInt16(r.left + 8), SInt16(r.bottom - 5), reinterpret_cast<const char *>(name + 1));
}

SInt16 PopUpMenuAtItem(DialogPtr dialog, SInt16 item, SInt16 menuID, SInt16 current)
{
    MenuHandle m = GetMenu(menuID);
    if (!m) return 0;
    InsertMenu(m, hierMenu);
    for (SInt16 i = 1; i <= CountMItems(m); ++i) CheckItem(m, i, i == current);
    Rect r;
    GetDialogItemRect(dialog, item, &r);
    Point at = {r.top, r.left};
    LocalToGlobal(&at);
    const SInt32 choice = PopUpMenuSelect(m, at.v, at.h, current);
    return (choice >> 16) ? SInt16(choice & 0xFFFF) : 0;
}
