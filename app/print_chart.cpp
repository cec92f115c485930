#include "app/print_chart.h"

#include "app/print_layout.h"
#include "app/print_preview.h"

#include "chart/chart_object.h"
#include "chart/render.h"
#include "chart/view_geometry.h"
#include "chart/projections.h"
#include "engine/vectors.h"
#include "toolbox/qdglobals.h"
#include "toolkit/colorindex.h"
#include "chart/chart_window.h"
#include "chart/data_bar.h"
#include "shell/preferences.h"
#include "shell/print_pages.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/cursors.h"
#include "toolbox/dialogs.h"
#include "toolbox/fonts.h"
#include "toolbox/memory.h"
#include "toolkit/alerts.h"
#include "toolkit/dialogutils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace {

THPrint gPrintRecord = nullptr;
SInt16 gPrinterResolution = 0;
SInt16 gLandscape = 0;
Rect gSavedPage{0, 0, 0, 0};
Rect gSavedPaper{0, 0, 0, 0};

constexpr SInt16 kPrintWithLegend = 0x2;

// The highest square resolution the printer offers becomes the record's.
void ValidatePrintResolution(THPrint h)
{
    if (!h || !*h) return;
    TGetRotnBlk rot{};
    rot.iOpCode = getRotnOp;
    rot.hPrint = h;
    PrGeneral(reinterpret_cast<Ptr>(&rot));
    if (PrError() == resNotFound) PrSetError(noErr);
    gLandscape = rot.fLandscape ? 1 : 0;
    TGetRslBlk rsl{};
    rsl.iOpCode = getRslDataOp;
    PrGeneral(reinterpret_cast<Ptr>(&rsl));
    SInt16 best = 0;
    const int n = std::clamp<int>(rsl.iRslRecCnt, 0, 27);
    for (int i = 0; i < n; ++i)
        if (rsl.rgRslRec[i].iXRsl == rsl.rgRslRec[i].iYRsl) best = std::max(best, rsl.rgRslRec[i].iXRsl);
    gPrinterResolution = best;
    if (best > 0) {
        TSetRslBlk set{};
        set.iOpCode = setRslOp;
        set.hPrint = h;
        set.iXRsl = set.iYRsl = best;
        PrGeneral(reinterpret_cast<Ptr>(&set));
    }
    TakePrintRecordLayout(h);
}

void DrawLeftText(const char *text, SInt16 h, SInt16 v)
{
    MoveTo(h, v);
    DrawText(text, 0, SInt16(std::strlen(text)));
}

} // namespace

// The printed legend: star magnitudes as discs, and the symbol groups named.
void DrawPrintedLegend(const Rect &area, SInt16 s)
{
    TextFont(3);
    TextSize(SInt16(10 * s));
    ForeColor(blackColor);
    SInt16 h = SInt16(area.left + (gLandscape ? 80 : 0) + 10 * s);
    const SInt16 top = SInt16(area.top + 14 * s);
    DrawLeftText("Star Magnitudes", h, top);
    const int count = gLandscape ? (s == 2 ? 9 : 12) : 10;
    SInt16 x = h;
    SInt16 step = SInt16(23 * s);
    for (int m = 0; m < count && x < area.right - 20 * s; ++m) {
        const SInt16 r = SInt16(std::max(1, (count - m) * s / 2 + s / 2));
        Rect disc{SInt16(top + 16 * s - r), SInt16(x + 6 * s - r), SInt16(top + 16 * s + r), SInt16(x + 6 * s + r)};
        PaintOval(&disc);
        char number[8];
        std::snprintf(number, sizeof number, "%d", m);
        TextSize(SInt16(7 * s));
        DrawLeftText(number, SInt16(x + 4 * s), SInt16(top + 34 * s));
        TextSize(SInt16(10 * s));
        x = SInt16(x + step);
        step = SInt16(std::max(8 * s, step - s));
    }
    SInt16 col = SInt16(x + 20 * s);
    const char *groups[] = {"Double and Multiple Stars", "Variable Stars", "Clusters", "Nebulae", "Galaxies"};
    for (const char *g : groups) {
        const SInt16 width = TextWidth(g, 0, SInt16(std::strlen(g)));
        if (col + width > area.right - 6 * s) break;
        DrawLeftText(g, col, top);
        col = SInt16(col + width + 16 * s);
    }
}

bool PrintIsLandscape() { return gLandscape != 0; }

SInt16 PrintScaleForResolution(SInt16 dotsPerInch) { return SInt16(std::clamp((dotsPerInch + 48) / 96, 1, 8)); }

SInt16 GetPrintScaleFactor() { return PrintScaleForResolution(gPrinterResolution); }

void GetPrintPageRect(Rect *rect)
{
    if (rect) *rect = gSavedPage;
}

THPrint GetPrintRecord() { return gPrintRecord; }

void TakePrintRecordLayout(THPrint record)
{
    if (!record || !*record) return;
    const TPrint &p = **record;
    gSavedPage = p.prInfo.rPage;
    gSavedPaper = p.rPaper;
    gLandscape = p.printX[0] ? 1 : 0;
    if (p.prInfo.iHRes == p.prInfo.iVRes) gPrinterResolution = p.prInfo.iHRes;
}

void NewPrintRecord()
{
    THPrint h = reinterpret_cast<THPrint>(NewHandleClear(sizeof(TPrint)));
    if (!h) return;
    PrOpen();
    if (PrError() == noErr) {
        PrintDefault(h);
        ValidatePrintResolution(h);
        PrClose();
        gPrintRecord = h;
        return;
    }
    DisposeHandle(reinterpret_cast<Handle>(h));
}

Boolean DoPageSetup()
{
    if (!gPrintRecord) {
        ErrorAlertIndexed(60);
        return false;
    }
    PrOpen();
    if (PrError() != noErr) {
        ErrorAlertIndexed(60);
        return false;
    }
    const Boolean ok = PrStlDialog(gPrintRecord);
    ValidatePrintResolution(gPrintRecord);
    PrClose();
    return ok;
}

SInt16 FrontPrintKind()
{
    WindowPtr w = FirstDocumentWindow();
    if (!w || IsChartWindow(w)) return GetFrontChart() ? 1 : 0;
    const SInt16 kind = PrintKindOfWindow(w);
    return kind > 1 && ToolWindowIsDrawn(w) ? kind : 0;
}

void DoPrintCommand()
{
    const SInt16 kind = FrontPrintKind();
    if (kind > 0) PrintWindowKind(kind);
}

void PrintPanelWindow(WindowPtr window)
{
    const SInt16 kind = PrintKindOfWindow(window);
    if ((kind == 2 || kind == 7) && ToolWindowIsDrawn(window)) PrintWindowKind(kind);
}

void RegisterPrintPages()
{
    // Until their owners hand in page routines of their own, these windows
    // print as they are drawn.
    SetPrintPageRoutine(&gDataPanel, 2, nullptr);
    SetPrintPageRoutine(&gLegendWindow, 3, nullptr);
    SetPrintPageRoutine(&gChartStatus, 4, nullptr);
    SetPrintPageRoutine(&gHippStatsWindow, 21, nullptr);
}

void GetSkyChartPageAreas(const Rect &page, SInt16 s, bool legend, Rect *chart, Rect *legendArea)
{
    Rect a = page;
    InsetRect(&a, SInt16(12 * s), SInt16(12 * s));
    Rect l{0, 0, 0, 0};
    const SInt16 insetBottom = a.bottom;
    a.top = SInt16(a.top + 28 * s);
    if (legend) {
        a.bottom = SInt16(a.bottom - 76 * s);
        l = Rect{SInt16(a.bottom + 2 * s), a.left, insetBottom, a.right};
    }
    if (chart) *chart = a;
    if (legendArea) *legendArea = l;
}

bool SubChartSourceBox(CSkyChart &chart, const CSubChartRecord &r, const Rect &frame, double enlargement,
                       Rect *box)
{
    int32_t h = 0, v = 0;
    if (!ProjectDirection(chart, VectorFromMicro(r.ra, r.dec), h, v) || std::abs(h) > 30000 || std::abs(v) > 30000)
        return false;
    const double hw = (frame.right - frame.left) / (2 * enlargement), hh = (frame.bottom - frame.top) / (2 * enlargement);
    *box = Rect{SInt16(std::lround(v - hh)), SInt16(std::lround(h - hw)), SInt16(std::lround(v + hh)),
                SInt16(std::lround(h + hw))};
    return true;
}

void DrawPrintedSubCharts(CSkyChart &chart, const CSkyChart &front, const Rect &area, SInt16 s, GrafPtr port)
{
    Rect defaultPage;
    GetPreviewPageRect(PrintIsLandscape(), false, &defaultPage, nullptr);
    const CPrintLayout l = ReadPrintLayout(*front.options, defaultPage);
    Rect boxes[PRINT_SUBCHARTS_MAX], frames[PRINT_SUBCHARTS_MAX];
    bool shown[PRINT_SUBCHARTS_MAX] = {};
    // The source boxes and the lines to their frames, which the frames then cover.
    ClipRect(&area);
    for (int i = 0; i < l.count; ++i) {
        frames[i] = MapPreviewRect(l.sub[i].frame, l.page, area);
        const double e = SubChartEnlargement(l.sub[i].frame, l.sub[i].source);
        shown[i] = SubChartSourceBox(chart, l.sub[i], frames[i], e, &boxes[i]);
        if (!shown[i]) continue;
        PenNormal();
        PenSize(s, s);
        SetForeColorIndex(18, 1);
        FrameRect(&boxes[i]);
        ForeColor(blackColor);
        PenPat(&qd.gray);
        const Rect &b = boxes[i], &f = frames[i];
        const Point from[4] = {{b.top, b.left}, {b.bottom, b.left}, {b.bottom, b.right}, {b.top, b.right}};
        const Point to[4] = {{f.top, f.left}, {f.bottom, f.left}, {f.bottom, f.right}, {f.top, f.right}};
        for (int k = 0; k < 4; ++k) {
            MoveTo(from[k].h, from[k].v);
            LineTo(to[k].h, to[k].v);
        }
        PenNormal();
    }
    for (int i = 0; i < l.count; ++i) {
        if (!shown[i]) continue;
        const Rect &frame = frames[i];
        CSkyChart part;
        ChartConstructSubChart(part, frame, front, -1);
        part.outputScale = UInt16(s);
        SetChartCenterRADec(part, l.sub[i].ra, l.sub[i].dec);
        // The enlarged view shows what its source box covers on the chart.
        ZoomToField(part, GetChartFieldWidth(chart, std::max(1, boxes[i].right - boxes[i].left)));
        ClipRect(&frame);
        BackColor(whiteColor);
        EraseRect(&frame);
        RenderChart(part);
        ChartFreeRecords(part);
        ClipRect(&port->portRect);
        PenNormal();
        ForeColor(blackColor);
        BackColor(whiteColor);
        PenSize(SInt16(4 * s), SInt16(4 * s));
        FrameRect(&frame);
        PenNormal();
    }
    ClipRect(&port->portRect);
}

void PrintSkyChartPage(GrafPtr port)
{
    CSkyChart *front = GetFrontChart();
    if (!front || !port) return;
    const SInt16 s = GetPrintScaleFactor();
    const bool legend = gPreferences && (PreferenceWord(kPrefPrintOptions) & kPrintWithLegend);
    Rect area, legendArea;
    GetSkyChartPageAreas(gSavedPage, s, legend, &area, &legendArea);
    if (area.bottom - area.top < 16 || area.right - area.left < 16) return;
    CSkyChart sub;
    ChartConstructSubChart(sub, area, *front, -1);
    sub.outputScale = UInt16(s);
    SetPort(port);
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
    TextFont(3);
    if (legend) {
        ClipRect(&legendArea);
        DrawPrintedLegend(legendArea, s);
        ClipRect(&port->portRect);
        PenSize(s, s);
        FrameRect(&legendArea);
        PenNormal();
    }
    ClipRect(&area);
    RenderChart(sub);
    ClipRect(&port->portRect);
    PenNormal();
    ForeColor(blackColor);
    PenSize(s, s);
    FrameRect(&area);
    PenNormal();
    // The data line when the chart shows one, the title line above it.
    TextFont(3);
    SInt16 baseline = SInt16(area.top - 4 * s);
    if (front->dataBarFields != 0) {
        TextSize(SInt16(10 * s));
        DrawChartCursorReadout(*front, SInt16(area.left + 10 * s), baseline, s);
        baseline = SInt16(baseline - 14 * s);
    }
    TextFont(3);
    TextSize(SInt16(12 * s));
    ForeColor(blackColor);
    const char *title = front->printTitle[0] ? front->printTitle : front->chartName;
    char text[80];
    std::snprintf(text, sizeof text, "%.63s", title);
    DrawLeftText(text, SInt16(area.left + 10 * s), baseline);
    const SInt16 after = SInt16(area.left + 10 * s + TextWidth(text, 0, SInt16(std::strlen(text))) + 60 * s);
    DrawLeftText("Field of View:", after, baseline);
    // The pair right-aligns its width 23s left of its centre: leave room for it.
    const SInt16 fieldH =
        SInt16(after + TextWidth("Field of View:", 0, 14) + 29 * s + TextWidth("000\xA1 00'", 0, 8));
    DrawFieldSizePair(GetChartFieldWidth(sub, sub.viewWidth), GetChartFieldWidth(sub, sub.viewHeight), fieldH,
                      baseline, s);
    const char *credit = "Printed by Nelvora";
    const SInt16 cw = TextWidth(credit, 0, SInt16(std::strlen(credit)));
    DrawLeftText(credit, SInt16(area.right - 10 * s - cw), baseline);
    if (front->options) DrawPrintedSubCharts(sub, *front, area, s, port);
    ChartFreeRecords(sub);
}

void PrintWindowKind(SInt16 kind)
{
    GrafPtr saved;
    GetPort(&saved);
    InitCursor();
    if (!gPrintRecord) {
        ErrorAlertIndexed(60);
        return;
    }
    PrOpen();
    if (PrError() == noErr) {
        if (!PrJobDialog(gPrintRecord)) {
            PrSetError(iPrAbort);
        } else {
            ValidatePrintResolution(gPrintRecord);
            DialogPtr progress = GetNewDialog(460, nullptr, reinterpret_cast<WindowPtr>(-1));
            if (progress) {
                ShowCenteredWindow(progress);
                PauseServicingUpdates(progress);
            }
            TPPrPort port = PrOpenDoc(gPrintRecord, nullptr, nullptr);
            if (port && PrError() == noErr) {
                PrOpenPage(port, nullptr);
                GrafPtr page = &port->gPort;
                SetPort(page);
                ClipRect(&page->portRect);
                if (PrError() == noErr) {
                    // Kinds without a page routine print an empty page.
                    if (kind == 1) PrintSkyChartPage(page);
                    else DrawPrintKindPage(kind, page, gSavedPage, GetPrintScaleFactor());
                }
                PrClosePage(port);
                PrCloseDoc(port);
            }
            if (progress) DisposeDialog(progress);
        }
        PrClose();
    }
    InitCursor();
    SetPort(saved);
}
