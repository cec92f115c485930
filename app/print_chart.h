// Printing: the program's print record and printer resolution, the scale
// factor every page routine uses, Page Setup, the print job that draws one
// page of a window, and the printed sky chart page.
#pragma once

#include <functional>

#include "toolbox/printing.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"
#include "shell/print_pages.h"

struct CSkyChart;

// Start-up: makes the print record; without one Page Setup reports so.
void NewPrintRecord();
THPrint GetPrintRecord();
// File > Page Setup...: the result of the style dialog.
Boolean DoPageSetup();
// File > Print...: prints the front window by its kind.
void DoPrintCommand();
// The print kind of the front window (1 a chart), 0 when it cannot print.
SInt16 FrontPrintKind();
// Start-up: the page routines of the windows that print as they are drawn.
void RegisterPrintPages();
// One print job: the job dialog, the progress dialog, and `pages` called once
// with the document open to open, draw and close its pages.
void RunPrintJob(const std::function<void(TPPrPort port)> &pages);
// One print job of pages drawn by `drawPage` (see PrintJobPage), a printer
// page each, until it says no page follows (the routine handed to
// SetPrintJobRoutine).
void PrintPagesJob(const PrintJobPage &drawPage);
// One print job of a print kind (shell/print_pages.h; the sky chart's prints the front chart).
void PrintWindowKind(SInt16 kind);
// Prints the Data Panel or the Observing List; other windows do nothing.
void PrintPanelWindow(WindowPtr window);
// The page rectangle saved at the start of the last job (or read from the record).
void GetPrintPageRect(Rect *rect);
SInt16 GetPrintScaleFactor();
// clamp((dpi + 48) / 96, 1, 8).
SInt16 PrintScaleForResolution(SInt16 dotsPerInch);
// Reads the resolution, orientation and the page and paper rectangles from a
// record (the resolution step and the start of a job).
void TakePrintRecordLayout(THPrint record);
bool PrintIsLandscape();
// The printed legend strip at scale s; star sizes as the chart draws them
// (without a chart, the legend window's sizes).
void DrawPrintedLegend(const Rect &area, SInt16 s, const CSkyChart *chart = nullptr);
// The page routine of kind 1: the front chart, its title line and legend.
void PrintSkyChartPage(GrafPtr port);
struct CSubChartRecord;
// The source box of a sub-chart on a chart: its stored centre projected, half
// sizes the frame's over the enlargement; false when the centre is off the chart.
bool SubChartSourceBox(CSkyChart &chart, const CSubChartRecord &r, const Rect &frame, double enlargement, Rect *box);
// The sub-charts of the front chart's print layout on the chart area.
void DrawPrintedSubCharts(CSkyChart &chart, const CSkyChart &front, const Rect &area, SInt16 s, GrafPtr port);
// The chart area and legend area of the page for scale s (legend empty when not included).
void GetSkyChartPageAreas(const Rect &page, SInt16 s, bool legend, Rect *chart, Rect *legendArea);
