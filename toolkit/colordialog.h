// The Colour dialog (DLOG 620 "Sky Chart Colors"): the object colours of the
// colour table by tab, edited in a working copy; "Apply" shows them in every
// window, OK keeps them, Cancel puts back the colours the dialog opened with.
#pragma once

#include "toolbox/mactypes.h"

// Tab below 1: the tab and item shown last. Returns the tab at closing.
SInt16 DoColorDialog(SInt16 tab, SInt16 item);
// Runs the dialog on the given tab (1..5) and item (1..); the tab at closing.
SInt16 RunColorDialog(SInt16 tab, SInt16 item);

// Every chart and panel redrawn after the colours changed. The main program
// installs the chart and panel redraw; every window is invalidated as well.
using ColorChangeRedrawProc = void (*)();
void SetColorChangeRedrawProc(ColorChangeRedrawProc proc);
void RedrawAllWindowsAfterColorChange();

// The table entries of a tab: first entry and count (0 for a tab outside 1..5).
SInt16 ColorTabFirstEntry(SInt16 tab);
SInt16 ColorTabEntryCount(SInt16 tab);
