// The Datafile Symbol dialog (DLOG 430).
#include "panels/data_symbol_dialog.h"

#include <algorithm>
#include <cstdio>

#include "catalog/user_data_file.h"
#include "chart/render.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colordialog.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 430, kDataColor = kColorDatafileObject, kCell = 12;
enum : SInt16 { kOK = 1, kCancel, kSetColor, kGrid, kWell, kPreview };

SInt16 gWords[4];
Point gClick{};  // the place of the last mouse-down, global

Rect CellRect(const Rect &grid, int row, int column)
{
    Rect r;
    SetRect(&r, SInt16(grid.left + 1 + kCell * column), SInt16(grid.top + 1 + kCell * row),
            SInt16(grid.left + 1 + kCell * (column + 1)), SInt16(grid.top + 1 + kCell * (row + 1)));
    return r;
}

void DrawCell(DialogPtr d, int row, int column)
{
    Rect grid;
    GetDialogItemRect(d, kGrid, &grid);
    Rect r = CellRect(grid, row, column);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    FrameRect(&r);
    InsetRect(&r, 1, 1);
    if (SymbolCell(gWords, row, column)) SetForeColorIndex(kDataColor, 1);
    else ForeColor(whiteColor);
    PaintRect(&r);
    SaveRestoreDrawState(0);
}

void DrawGrid(DialogPtr d, SInt16)
{
    Rect grid;
    GetDialogItemRect(d, kGrid, &grid);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    FrameRect(&grid);
    SaveRestoreDrawState(0);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) DrawCell(d, row, column);
}

// The symbol at its size at the centre of the item, on the chart's sky colour.
void DrawPreview(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    SetForeColorIndex(kColorWork3, 1);
    PaintRect(&r);
    SetForeColorIndex(kDataColor, 1);
    const SInt16 h = SInt16((r.left + r.right) / 2), v = SInt16((r.top + r.bottom) / 2);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (SymbolCell(gWords, row, column)) {
                MoveTo(SInt16(h - 3 + column), SInt16(v - 3 + row));
                LineTo(SInt16(h - 3 + column), SInt16(v - 3 + row));
            }
    ResetPenAndColors();
    FrameRect(&r);
    SaveRestoreDrawState(0);
}

void DrawWell(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    EraseRect(&r);
    UseGeneva9();
    DrawCStringAt(r.left, SInt16(r.top + 10), "Symbol Value");
    for (int k = 0; k < 4; ++k) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", int(UInt16(gWords[k])));
        DrawCStringAt(SInt16(r.left + 36 * k), SInt16(r.top + 26), text);
    }
    SaveRestoreDrawState(0);
}

bool CellAt(DialogPtr d, Point local, int &row, int &column)
{
    Rect grid;
    GetDialogItemRect(d, kGrid, &grid);
    column = (local.h - grid.left - 1) / kCell;
    row = (local.v - grid.top - 1) / kCell;
    return local.h > grid.left && local.v > grid.top && row >= 0 && row < 8 && column >= 0 && column < 8;
}

// A stroke: the first cell decides whether the stroke sets or clears; every
// cell the pointer enters while the button is held takes that state.
void Stroke(DialogPtr d)
{
    Point p = gClick;
    GlobalToLocal(&p);
    int row, column;
    if (!CellAt(d, p, row, column)) return;
    const bool on = !SymbolCell(gWords, row, column);
    SetSymbolCell(gWords, row, column, on);
    DrawCell(d, row, column);
    DrawPreview(d, kPreview);
    while (StillDown()) {
        Point m;
        GetMouse(&m);
        if (!CellAt(d, m, row, column) || SymbolCell(gWords, row, column) == on) continue;
        SetSymbolCell(gWords, row, column, on);
        DrawCell(d, row, column);
        DrawPreview(d, kPreview);
    }
    DrawWell(d, kWell);
}

Boolean SymbolFilter(DialogPtr dialog, EventRecord *event, DialogItemIndex *item)
{
    if (event && event->what == mouseDown) gClick = event->where;
    return StandardDialogFilterProc(dialog, event, item);
}

}  // namespace

void DoDataSymbolDialog()
{
    SInt16 saved[4];
    GetUserDataSymbol(saved);
    std::copy(saved, saved + 4, gWords);
    CModalDialog modal(kDialogID, SymbolFilter);
    DialogPtr d = modal.Dialog();
    if (!d) return;
    WindowPtr window = GetDialogWindow(d);
    SetItemProc(d, kGrid, DrawGrid);
    SetItemProc(d, kWell, DrawWell);
    SetItemProc(d, kPreview, DrawPreview);
    modal.Show();
    DialogItemIndex hit = 0;
    for (;;) {
        hit = modal.NextItem();
        SetPort(window);
        if (hit == kOK || hit == kCancel) break;
        if (hit == kGrid) {
            Stroke(d);
        } else if (hit == kSetColor) {
            DoColorDialog(1, SInt16(kDataColor - kFirstObjectColor + 1));
            SetPort(window);
            InvalItem(d, kGrid);
            InvalItem(d, kPreview);
        }
    }
    modal.Close();
    if (hit == kOK) {
        SetUserDataSymbol(gWords);
        UpdateAllCharts(2);
    } else {
        SetUserDataSymbol(saved);
    }
}
