#include "shell/print_pages.h"

#include <array>
#include <cstring>

#include "shell/tool_windows.h"
#include "toolbox/fonts.h"
#include "toolkit/port_scope.h"

namespace {

struct PrintPage {
    WindowPtr *window = nullptr;
    SInt16 kind = 0;
    PrintPageRoutine routine = nullptr;
    PrintPageCountRoutine count = nullptr;
};

std::array<PrintPage, 16> gPages;
void (*gPanelPrint)(WindowPtr) = nullptr;
void (*gPrintJob)(const PrintJobPage &) = nullptr;
SInt16 gCurrentPage = 0;

const PrintPage *FindKind(SInt16 kind)
{
    for (const PrintPage &p : gPages)
        if (p.window && p.kind == kind) return &p;
    return nullptr;
}

}  // namespace

void SetPrintPageRoutine(WindowPtr *window, SInt16 kind, PrintPageRoutine routine)
{
    if (!window || kind <= 1) return;
    for (PrintPage &p : gPages)
        if (p.window == window || !p.window) {
            p = PrintPage{window, kind, routine, p.window == window ? p.count : nullptr};
            return;
        }
}

SInt16 PrintKindOfWindow(WindowPtr w)
{
    if (!w) return 0;
    for (const PrintPage &p : gPages)
        if (p.window && *p.window == w) return p.kind;
    return 0;
}

void SetPrintPageCount(SInt16 kind, PrintPageCountRoutine count)
{
    for (PrintPage &p : gPages)
        if (p.window && p.kind == kind) p.count = count;
}

SInt16 PrintKindPageCount(SInt16 kind, const Rect &page, SInt16 scale)
{
    const PrintPage *p = FindKind(kind);
    if (!p || !p->count) return 1;
    const SInt16 n = p->count(page, scale);
    return n < 1 ? 1 : n;
}

bool DrawPrintKindPage(SInt16 kind, GrafPtr port, const Rect &page, SInt16 scale, SInt16 pageIndex)
{
    const PrintPage *p = FindKind(kind);
    if (!p || !*p->window) return false;
    gCurrentPage = pageIndex < 0 ? 0 : pageIndex;
    if (p->routine) p->routine(port, page, scale);
    else PrintWindowAsDrawn(*p->window, port, page, scale);
    gCurrentPage = 0;
    return true;
}

SInt16 CurrentPrintPage() { return gCurrentPage; }

void PrintWindowAsDrawn(WindowPtr w, GrafPtr port, const Rect &page, SInt16 scale)
{
    const CToolWindow *t = FindToolWindow(w);
    if (!w || !port || !t || !t->update) return;
    const SInt16 s = scale < 1 ? 1 : scale;
    // The window's own drawing, recorded in its port.
    CPortScope scope(w);
    const Rect frame = w->portRect;
    PicHandle pic = OpenPicture(&frame);
    if (pic) {
        t->update();
        SetPort(w);
        ClosePicture();
    }
    SetPort(port);
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
    TextFont(geneva);
    TextSize(SInt16(12 * s));
    Str255 title{};
    GetWTitle(w, title);
    MoveTo(SInt16(page.left + 12 * s), SInt16(page.top + 20 * s));
    DrawString(title);
    if (pic) {
        const long w0 = frame.right - frame.left, h0 = frame.bottom - frame.top;
        long k = s;
        // A window larger than the page is drawn smaller to fit it.
        const long room = page.right - page.left - 24L * s, roomV = page.bottom - page.top - 40L * s;
        long dw = w0 * k, dh = h0 * k;
        if (dw > room && dw > 0) {
            dh = dh * room / dw;
            dw = room;
        }
        if (dh > roomV && dh > 0) {
            dw = dw * roomV / dh;
            dh = roomV;
        }
        const SInt16 left = SInt16(page.left + 12 * s), top = SInt16(page.top + 32 * s);
        Rect to{top, left, SInt16(top + dh), SInt16(left + dw)};
        DrawPicture(pic, &to);
        PenSize(s, s);
        ForeColor(blackColor);
        FrameRect(&to);
        PenNormal();
        KillPicture(pic);
    }
}

void SetPanelPrintRoutine(void (*routine)(WindowPtr window)) { gPanelPrint = routine; }

bool PanelCanPrint(WindowPtr window) { return gPanelPrint && PrintKindOfWindow(window) > kPrintKindSkyChart; }

void PrintPanel(WindowPtr window)
{
    if (PanelCanPrint(window)) gPanelPrint(window);
}

void SetPrintJobRoutine(void (*routine)(const PrintJobPage &page)) { gPrintJob = routine; }

bool PrintJobCanRun() { return gPrintJob != nullptr; }

void RunPagedPrintJob(const PrintJobPage &page)
{
    if (gPrintJob && page) gPrintJob(page);
}
