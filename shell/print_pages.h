// Print kinds: the page routine of each printable window, handed in by the
// window's owner at start-up, as the tool windows hand in their routines. The
// print job (app/) draws one page with the routine of the front window's kind.
#pragma once

#include <string>
#include <vector>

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
// A kind whose printout runs over several pages hands in its page count for
// a page rectangle and scale; without one a kind prints on one page.
using PrintPageCountRoutine = SInt16 (*)(const Rect &page, SInt16 scale);
void SetPrintPageCount(SInt16 kind, PrintPageCountRoutine count);
SInt16 PrintKindPageCount(SInt16 kind, const Rect &page, SInt16 scale);
// Draws a page of a kind (pageIndex 0 the first); false when no window of
// that kind is registered.
bool DrawPrintKindPage(SInt16 kind, GrafPtr port, const Rect &page, SInt16 scale, SInt16 pageIndex = 0);
// The page a page routine is drawing (0 the first).
SInt16 CurrentPrintPage();
// A tool window's drawing recorded as a picture and drawn on the page at the
// scale, under its title, from the page's top left.
void PrintWindowAsDrawn(WindowPtr w, GrafPtr port, const Rect &page, SInt16 scale);

// The print job of a panel (the Data Panel, the Observing List), handed in by
// the program at start-up: panels call it from their Print buttons.
void SetPanelPrintRoutine(void (*routine)(WindowPtr window));
// Whether a panel can print now (a routine and a page for its kind).
bool PanelCanPrint(WindowPtr window);
void PrintPanel(WindowPtr window);

// A text table printed on as many pages as its lines need (the Planet
// Ephemeris, the conjunction list): the title and the heading lines on top of
// every page, then the lines at a fixed spacing. Texts are in the program's
// character set; a tab moves to the next of `tabs` (unscaled pixels from the
// text's left edge), or a little past the text when the stops are used up.
struct CPrintedTable {
    std::string title;
    std::vector<std::string> heading;
    std::vector<std::string> lines;
    std::vector<SInt16> tabs;
    SInt16 font = 3;  // Geneva
    SInt16 size = 10;
    SInt16 spacing = 20;  // unscaled pixels from one line to the next
};
// The print job of a table, handed in by the program at start-up: the
// reports call it from their Print buttons.
void SetTablePrintRoutine(void (*routine)(const CPrintedTable &table));
bool TableCanPrint();
void PrintTable(const CPrintedTable &table);
