// Pop-up menus of the panels and their dialogs (from the resource file,
// drawn by their own menu definitions where they have one), and the drawing
// of the pop-up buttons that show a choice.
#pragma once

#include "toolbox/dialogs.h"
#include "toolbox/menus.h"

// The menu shown with its top left at a point of the current port and
// checkedItem (when above 0) under it and checked; the item chosen, 0 for
// none. The step menu (402) answers its current item too: "Other..." chosen
// again opens the custom step.
SInt16 PopUpPanelMenu(SInt16 menuID, Point localTopLeft, SInt16 checkedItem);
// The text of an item (a C string of at most 255 characters).
void GetPanelMenuItemText(SInt16 menuID, SInt16 item, char *out);

// A pop-up button (size class 2) in a dialog item with its text in the
// system font, 15 pixels right of and 14 below the item's top left.
void DrawPopUpItemText(DialogPtr dialog, SInt16 item, const char *text);
// Item index of a string list as a C string (at most 255 characters).
void GetIndStringC(SInt16 listID, SInt16 index, char *out);
