// Printed report pages: the frame and credit line every report page shares,
// and text tables printed on as many pages as their lines need.
#pragma once

#include <string>
#include <vector>

#include "shell/print_pages.h"

// Frames the page rectangle inset by 20·s and draws the program's credit
// right-aligned 20·s in from the frame's right on the title line (20·s below
// its top), in Geneva 10·s, black on white in `port`. Returns the framed
// rectangle; the port is left current with that text style.
Rect DrawPrintedPageFrame(GrafPtr port, const Rect &page, SInt16 s);

// A text table (the conjunction list): the title and the heading lines on top
// of every page, then the lines at a fixed spacing. Texts are in the
// program's character set; a tab moves to the next of `tabs` (unscaled pixels
// from the text's left edge), or a little past the text when the stops are
// used up.
struct CPrintedTable {
    std::string title;
    std::vector<std::string> heading;
    std::vector<std::string> lines;
    std::vector<SInt16> tabs;
    SInt16 font = 3;  // Geneva
    SInt16 size = 10;
    SInt16 spacing = 20;  // unscaled pixels from one line to the next
    // The table's own count of lines a page for the page rectangle and scale;
    // null: as many as fit.
    SInt32 (*linesPerPage)(const Rect &page, SInt16 s) = nullptr;
};

// Lines of the table's body a page holds (the page rectangle, at print
// scale s): the table's own rule, else as many as fit; at least 1.
SInt32 TableLinesPerPage(const CPrintedTable &table, const Rect &page, SInt16 s);
// Pages for the table's lines at that many a page (one page for no lines).
SInt32 TablePageCount(const CPrintedTable &table, SInt32 perPage);
// Draws page `index` (from 0) of the table into the port.
void DrawTablePage(const CPrintedTable &table, SInt32 index, GrafPtr port, const Rect &page, SInt16 s);
// Prints the table in one print job (nothing while PrintJobCanRun is false).
void PrintTable(const CPrintedTable &table);
