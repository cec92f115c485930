// The print job of a text table: one job dialog, then as many pages as the
// table's lines need at a fixed count of lines per page.
#pragma once

#include "shell/print_pages.h"

// Lines of the table's body that fit on a page (the page rectangle, at
// print scale s): at least 1.
SInt32 TableLinesPerPage(const CPrintedTable &table, const Rect &page, SInt16 s);
// Pages for the table's lines at that many a page (one page for no lines).
SInt32 TablePageCount(const CPrintedTable &table, SInt32 perPage);
// Draws page `index` (from 0) of the table into the port.
void DrawTablePage(const CPrintedTable &table, SInt32 index, GrafPtr port, const Rect &page, SInt16 s);
// Runs the print job of the table (the routine handed to SetTablePrintRoutine).
void PrintTextTable(const CPrintedTable &table);
