// Pop-up menus from the resource file for panels, dialogs and chart buttons.
// Each takes a window (or dialog) and a point in its local coordinates, and
// leaves the caller's port as it was.
#pragma once

#include "toolbox/menus.h"
#include "toolbox/windows.h"

// Called with (menu id, item, 1) before the menu is shown and (menu id, item
// chosen or current, 0) after: lets an owner check and uncheck its item.
using PopUpCheckProc = void (*)(SInt16 menuId, SInt16 item, SInt16 before);

// MENU menuId popped up with currentItem under the point (and checked). The
// item chosen; 0 when nothing was chosen, the current item was chosen again,
// or the menu is missing (a beep).
SInt16 PopUpResourceMenu(WindowPtr w, Point where, SInt16 menuId, SInt16 currentItem);
SInt16 PopUpResourceMenuChecked(WindowPtr w, Point where, SInt16 menuId, SInt16 currentItem, PopUpCheckProc checkProc);
// The same without keeping the drawing state, answering PopUpMenuSelect's
// whole result (menu id << 16 | item, 0 for none).
SInt32 PopUpResourceMenuAt(WindowPtr w, Point where, SInt16 menuId, SInt16 item);
// An already loaded menu; the item chosen or 0.
SInt16 PopUpMenuHandleAt(WindowPtr w, Point where, MenuHandle menu, SInt16 item);

// A program-drawn pop-up button (size class 2) with its current text in the
// system font at 12 points, `textLeft` pixels in; flat and dimmed while its
// window is inactive.
void DrawPopUpWithText(const Rect &r, const char *text, SInt16 textLeft, bool active = true);

// Appends an item whose text is taken as it stands ('/' no command key, '('
// no disabled item): a placeholder first, then the text.
void AppendMenuItemLiterally(MenuHandle m, const char *text);
