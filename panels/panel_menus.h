// Pop-up menus of the panels and their dialogs, from the resource file: the
// menu is inserted as a pop-up once, shown with its top left at a point of
// the current port, and the chosen item returned (0 for none).
#pragma once

#include "toolbox/dialogs.h"
#include "toolbox/menus.h"

// The menu's own items when the resource file has it; otherwise, for menus
// whose items the program knows (the time-step and preset menus), a plain
// menu of those texts.
MenuHandle GetPanelMenu(SInt16 menuID);
// checkedItem (when above 0) is marked and the menu opens over it.
SInt16 PopUpPanelMenu(SInt16 menuID, Point localTopLeft, SInt16 checkedItem);
// The text of an item (a C string of at most 255 characters).
void GetPanelMenuItemText(SInt16 menuID, SInt16 item, char *out);

// A pop-up button (size class 2) in a dialog item with its text in the
// system font, 15 pixels right of and 14 below the item's top left.
void DrawPopUpItemText(DialogPtr dialog, SInt16 item, const char *text);
// Item index of a string list as a C string (at most 255 characters).
void GetIndStringC(SInt16 listID, SInt16 index, char *out);
