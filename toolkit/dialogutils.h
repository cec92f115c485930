// Dialog item utilities: texts and numbers of items, check boxes and radio
// groups, item rectangles, captions and group boxes, user-item procedures,
// the standard modal-dialog filter, and centring a window on the screen.
#pragma once

#include <string>

#include "toolbox/dialogs.h"

// Item text as a NUL-terminated string of at most 47, 31, 23 or size - 1
// characters (a longer text is cut; size below 1 writes nothing).
void GetItemText47(DialogPtr dialog, SInt16 item, char *buffer);
void GetItemText31(DialogPtr dialog, SInt16 item, char *buffer);
void GetItemText23(DialogPtr dialog, SInt16 item, char *buffer);
void GetItemTextN(DialogPtr dialog, SInt16 item, char *buffer, SInt16 size);
// The item's text (at most 47 characters) as a string.
std::string GetItemString(DialogPtr dialog, SInt16 item);
// ParseReal and ParseLong of the item's first 23 characters.
SInt16 GetItemDouble(DialogPtr dialog, SInt16 item, double *out);
SInt16 GetItemLong(DialogPtr dialog, SInt16 item, SInt32 *out);
char GetItemFirstChar(DialogPtr dialog, SInt16 item);
void SelectItemText(DialogPtr dialog, SInt16 item);
void SetItemTextC(DialogPtr dialog, SInt16 item, const char *s);
void SetItemLong(DialogPtr dialog, SInt16 item, SInt32 value);
// Decimals pinned to 1..9.
void SetItemDouble(DialogPtr dialog, SInt16 item, double value, SInt16 decimals);

Handle GetItemHandle(DialogPtr dialog, SInt16 item);
SInt16 GetItemValue(DialogPtr dialog, SInt16 item);
void SetItemValue(DialogPtr dialog, SInt16 item, SInt16 value);
void SetItemBool(DialogPtr dialog, SInt16 item, SInt32 flag);
void StoreItemFlag(DialogPtr dialog, SInt16 item, SInt32 *words, SInt16 index, SInt32 mask);
SInt16 SetControlOn(ControlHandle control);
SInt16 ToggleControl(ControlHandle control);
SInt16 ToggleCheckItem(DialogPtr dialog, SInt16 item);
void ResetRadioGroup(DialogPtr dialog, SInt16 chosen, SInt16 first, SInt16 last);
void HiliteItem(DialogPtr dialog, SInt16 item, SInt16 state);
void SetItemTitle(DialogPtr dialog, SInt16 item, ConstStr255Param title);
// The button shown pressed for 10 ticks.
void FlashItemButton(DialogPtr dialog, SInt16 item);

void GetDialogItemRect(DialogPtr dialog, SInt16 item, Rect *r);
void InvalItem(DialogPtr dialog, SInt16 item);
void EraseItem(DialogPtr dialog, SInt16 item);
void DrawCStringAtItemLeft(DialogPtr dialog, SInt16 item, const char *s, SInt16 n);
void DrawCStringAboveItem(DialogPtr dialog, SInt16 item, const char *s);
void DrawGroupCaption(DialogPtr dialog, SInt16 item, SInt16 state, const char *caption);
void DrawItemGroupBox(DialogPtr dialog, SInt16 item, SInt16 captionStart, SInt16 captionWidth);
void DrawItemIndString(DialogPtr dialog, SInt16 item, SInt16 listID, SInt16 index, SInt16 just);
void SetItemProc(DialogPtr dialog, SInt16 item, UserItemProcPtr proc);
// A pop-up button user item: its frame and, in the system font, item `choice`
// of MENU menuID.
void DrawPopUpItem(DialogPtr dialog, SInt16 item, SInt16 menuID, SInt16 choice);
// Pops MENU menuID up at the item's top left with `current` checked: the item
// chosen, or 0 when none was.
SInt16 PopUpMenuAtItem(DialogPtr dialog, SInt16 item, SInt16 menuID, SInt16 current);
void EmptyUserItemProc(DialogPtr dialog, SInt16 item);
void EmptyItemRoutine(DialogPtr dialog, SInt16 item);

void CenterWindowOnScreen(WindowPtr window);
void ShowCenteredWindow(WindowPtr window);
// One second (60 ticks) of serving the dialog's update events.
void PauseServicingUpdates(DialogPtr dialog);

// 1 handled, 0 not handled, -1 an event of another kind. Return and Enter
// choose item 1, Escape and Command-period item 2.
SInt16 StandardDialogFilter(DialogPtr dialog, EventRecord *event, SInt16 *item);
// The form ModalDialog takes: true for any non-zero result. For events of
// another kind the item is left alone, so item loops see item 0 and ignore it.
Boolean StandardDialogFilterProc(DialogPtr dialog, EventRecord *event, SInt16 *item);
