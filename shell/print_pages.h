// Print kinds: the page routine of each printable window, handed in by the
// window's owner at start-up, as the tool windows hand in their routines. The
// print job (app/) draws one page with the routine of the front window's kind.
#pragma once

#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"

// Draws one page into the printing port: the page rectangle and the scale
// factor every size is multiplied by.
using PrintPageRoutine = void (*)(GrafPtr port, const Rect &page, SInt16 scale);

// Registers a window's print kind and page routine (kind 1, the sky chart, is
// the job's own). A null routine prints the window as it is drawn on the
// screen (PrintWindowAsDrawn).
void SetPrintPageRoutine(WindowPtr *window, SInt16 kind, PrintPageRoutine routine);
// The kind of a window, 0 when it has no page routine.
SInt16 PrintKindOfWindow(WindowPtr w);
// Draws the page of a kind; false when no window of that kind is registered.
bool DrawPrintKindPage(SInt16 kind, GrafPtr port, const Rect &page, SInt16 scale);
// A tool window's drawing recorded as a picture and drawn on the page at the
// scale, under its title, from the page's top left.
void PrintWindowAsDrawn(WindowPtr w, GrafPtr port, const Rect &page, SInt16 scale);
