// List Manager. Cells are kept as byte strings beside the record; the
// record's `cells` handle holds them all, row by row, so that a definition
// procedure gets real offsets into it.
#include "toolbox/lists.h"

#include "toolbox/appearance.h"
#include "toolbox/devices.h"
#include "toolbox/events.h"
#include "toolbox/memory.h"
#include "toolbox/osutils.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace toolbox::look;

namespace {

struct ListStorage {
    ListRec rec{};
    ListRec *master = &rec;
    std::vector<std::string> data;  // columns x rows, row by row
    std::vector<bool> selected;
    SInt16 procID = 0;
    bool drawing = true;
    bool cellsStale = false;  // `cells` lags behind `data` (cells set while drawing was off)
    Cell anchor{-1, -1};
};

std::map<ListHandle, std::unique_ptr<ListStorage>> &all()
{
    static std::map<ListHandle, std::unique_ptr<ListStorage>> lists;
    return lists;
}

std::map<SInt16, ListDefProcPtr> &definitions()
{
    static std::map<SInt16, ListDefProcPtr> defs;
    return defs;
}

std::map<ControlHandle, ListHandle> &scrollOwners()
{
    static std::map<ControlHandle, ListHandle> owners;
    return owners;
}

ListStorage *storage(ListHandle h)
{
    if (!h) return nullptr;
    auto it = all().find(h);
    return it == all().end() ? nullptr : it->second.get();
}

SInt16 cols(const ListStorage *s) { return SInt16(s->rec.dataBounds.right - s->rec.dataBounds.left); }
SInt16 rows(const ListStorage *s) { return SInt16(s->rec.dataBounds.bottom - s->rec.dataBounds.top); }

bool valid(const ListStorage *s, Cell c) { return c.h >= 0 && c.v >= 0 && c.h < cols(s) && c.v < rows(s); }

std::size_t indexOf(const ListStorage *s, Cell c) { return std::size_t(c.v) * std::size_t(cols(s)) + std::size_t(c.h); }

class InPort {
public:
    explicit InPort(GrafPtr p)
    {
        GetPort(&save_);
        SetPort(p);
    }
    ~InPort() { SetPort(save_); }

private:
    GrafPtr save_;
};

void rebuildCells(ListStorage *s)
{
    std::size_t total = 0;
    for (auto &d : s->data) total += d.size();
    if (!s->rec.cells) s->rec.cells = NewHandle(0);
    SetHandleSize(s->rec.cells, Size(total));
    if (MemError() != noErr) return;
    std::size_t off = 0;
    for (auto &d : s->data) {
        if (!d.empty()) std::memcpy(*s->rec.cells + off, d.data(), d.size());
        off += d.size();
    }
    s->rec.maxIndex = SInt16(std::min<std::size_t>(total, 32767));
}

// Cells set while drawing is off only mark the handle stale, so that a list
// filled row by row costs one copy and not one per row; whatever reads the
// handle (a definition, an offset, drawing again) brings it up to date.
void freshCells(ListStorage *s)
{
    if (s->cellsStale) {
        s->cellsStale = false;
        rebuildCells(s);
    }
}

void cellsChanged(ListStorage *s)
{
    if (s->drawing) rebuildCells(s);
    else s->cellsStale = true;
}

SInt16 offsetOf(const ListStorage *s, Cell c)
{
    std::size_t off = 0, idx = indexOf(s, c);
    for (std::size_t i = 0; i < idx; ++i) off += s->data[i].size();
    return SInt16(std::min<std::size_t>(off, 32767));
}

SInt16 visibleRows(const ListStorage *s)
{
    SInt16 h = s->rec.cellSize.v > 0 ? s->rec.cellSize.v : 1;
    return SInt16(std::max(1, (s->rec.rView.bottom - s->rec.rView.top) / h));
}

SInt16 visibleCols(const ListStorage *s)
{
    SInt16 w = s->rec.cellSize.h > 0 ? s->rec.cellSize.h : 1;
    return SInt16(std::max(1, (s->rec.rView.right - s->rec.rView.left) / w));
}

void updateVisible(ListStorage *s)
{
    ListRec &r = s->rec;
    SInt16 top = std::clamp<SInt16>(r.visible.top, 0, std::max<SInt16>(0, SInt16(rows(s) - visibleRows(s))));
    SInt16 left = std::clamp<SInt16>(r.visible.left, 0, std::max<SInt16>(0, SInt16(cols(s) - visibleCols(s))));
    r.visible.top = top;
    r.visible.left = left;
    r.visible.bottom = SInt16(top + visibleRows(s));
    r.visible.right = SInt16(left + visibleCols(s));
    if (r.vScroll) {
        SetControlMaximum(r.vScroll, std::max<SInt16>(0, SInt16(rows(s) - visibleRows(s))));
        SetControlValue(r.vScroll, top);
        HiliteControl(r.vScroll, rows(s) > visibleRows(s) && r.lActive ? 0 : 255);
    }
    if (r.hScroll) {
        SetControlMaximum(r.hScroll, std::max<SInt16>(0, SInt16(cols(s) - visibleCols(s))));
        SetControlValue(r.hScroll, left);
        HiliteControl(r.hScroll, cols(s) > visibleCols(s) && r.lActive ? 0 : 255);
    }
}

Rect cellRect(const ListStorage *s, Cell c)
{
    const ListRec &r = s->rec;
    Rect cr;
    cr.left = SInt16(r.rView.left + (c.h - r.visible.left) * r.cellSize.h);
    cr.top = SInt16(r.rView.top + (c.v - r.visible.top) * r.cellSize.v);
    cr.right = SInt16(cr.left + r.cellSize.h);
    cr.bottom = SInt16(cr.top + r.cellSize.v);
    return cr;
}

void callDef(ListStorage *s, SInt16 msg, bool sel, Rect *rect, Cell c)
{
    ListHandle h = &s->master;
    SInt16 off = 0, len = 0;
    freshCells(s);
    if (valid(s, c)) {
        off = offsetOf(s, c);
        len = SInt16(std::min<std::size_t>(s->data[indexOf(s, c)].size(), 32767));
    }
    if (s->procID) {
        auto it = definitions().find(s->procID);
        if (it != definitions().end() && it->second) {
            PortState st;
            it->second(msg, sel, rect, c, off, len, h);
            return;
        }
    }
    // The standard text definition.
    if (msg != lDrawMsg && msg != lHiliteMsg) return;
    PortState st;
    RgnHandle clip = NewRgn();
    GetClip(clip);
    RgnHandle cr = NewRgn();
    RectRgn(cr, rect);
    SectRgn(clip, cr, cr);
    SetClip(cr);
    bool lit = sel && s->rec.lActive;
    Fore(lit ? kAccent : kField);
    PaintRect(rect);
    if (sel && !s->rec.lActive) {
        Fore(kSelection);
        PaintRect(rect);
    }
    Fore(lit ? kAccentText : kText);
    TextMode(srcOr);
    FontInfo fi;
    GetFontInfo(&fi);
    MoveTo(SInt16(rect->left + s->rec.indent.h), SInt16(rect->top + s->rec.indent.v));
    if (valid(s, c)) DrawBytes(s->data[indexOf(s, c)]);
    SetClip(clip);
    DisposeRgn(clip);
    DisposeRgn(cr);
}

void drawCell(ListStorage *s, Cell c)
{
    if (!s->drawing || !valid(s, c) || !s->rec.port) return;
    if (c.v < s->rec.visible.top || c.v >= s->rec.visible.bottom || c.h < s->rec.visible.left ||
        c.h >= s->rec.visible.right)
        return;
    InPort in(s->rec.port);
    Rect r = cellRect(s, c);
    Rect view = s->rec.rView;
    SectRect(&r, &view, &r);
    Rect full = cellRect(s, c);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    RgnHandle v = NewRgn();
    RectRgn(v, &view);
    SectRgn(clip, v, v);
    SetClip(v);
    callDef(s, lDrawMsg, s->selected[indexOf(s, c)], &full, c);
    SetClip(clip);
    DisposeRgn(clip);
    DisposeRgn(v);
}

void drawAll(ListStorage *s)
{
    if (!s->drawing || !s->rec.port) return;
    InPort in(s->rec.port);
    {
        PortState st;
        Fore(kField);
        PaintRect(&s->rec.rView);
    }
    for (SInt16 v = s->rec.visible.top; v < std::min(s->rec.visible.bottom, rows(s)); ++v)
        for (SInt16 h = s->rec.visible.left; h < std::min(s->rec.visible.right, cols(s)); ++h) drawCell(s, Cell{v, h});
}

void select(ListStorage *s, Cell c, bool on)
{
    if (!valid(s, c)) return;
    std::size_t i = indexOf(s, c);
    if (s->selected[i] == on) return;
    s->selected[i] = on;
    drawCell(s, c);
}

void scrollAction(ControlHandle control, SInt16 part)
{
    auto it = scrollOwners().find(control);
    if (it == scrollOwners().end() || !part) return;
    ListStorage *s = storage(it->second);
    if (!s) return;
    bool vert = control == s->rec.vScroll;
    SInt16 page = vert ? visibleRows(s) : visibleCols(s);
    SInt16 d = 0;
    switch (part) {
    case inUpButton: d = -1; break;
    case inDownButton: d = 1; break;
    case inPageUp: d = SInt16(-std::max<SInt16>(1, SInt16(page - 1))); break;
    case inPageDown: d = SInt16(std::max<SInt16>(1, SInt16(page - 1))); break;
    default: break;
    }
    if (d) LScroll(vert ? 0 : d, vert ? d : 0, it->second);
    Delay(2, nullptr);
}

}  // namespace

void ASI_CodeResource(SInt16 selector, ResType theType, SInt16 id, ListDefProcPtr proc)
{
    if (selector != 1 || theType != 'LDEF') return;
    if (proc) definitions()[id] = proc;
    else definitions().erase(id);
}

ListHandle LNew(const Rect *rView, const ListBounds *dataBounds, Point cSize, SInt16 theProc, WindowPtr theWindow,
                Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert)
{
    if (!rView || !dataBounds || !theWindow) return nullptr;
    auto st = std::make_unique<ListStorage>();
    ListHandle h = &st->master;
    ListRec &r = st->rec;
    ListStorage *s = st.get();
    r.rView = *rView;
    r.port = theWindow;
    r.dataBounds = Rect{0, 0, SInt16(std::max(0, dataBounds->bottom - dataBounds->top)),
                        SInt16(std::max(0, dataBounds->right - dataBounds->left))};
    r.selFlags = 0;
    r.lActive = true;
    r.lastClick = Cell{-1, -1};
    r.clikTime = 0;
    s->procID = theProc;
    s->drawing = drawIt;
    {
        InPort in(theWindow);
        FontInfo fi;
        GetFontInfo(&fi);
        // Zero sizes come from the port's font and the view's width.
        SInt16 nc = std::max<SInt16>(cols(s), 1);
        r.cellSize.v = cSize.v > 0 ? cSize.v : SInt16(fi.ascent + fi.descent + fi.leading);
        r.cellSize.h = cSize.h > 0 ? cSize.h : SInt16((rView->right - rView->left) / nc);
        r.indent.h = 4;
        r.indent.v = fi.ascent;
    }
    std::size_t n = std::size_t(cols(s)) * std::size_t(rows(s));
    s->data.assign(n, std::string());
    s->selected.assign(n, false);
    all()[h] = std::move(st);
    if (scrollVert) {
        Rect sr{SInt16(rView->top - 1), rView->right, SInt16(rView->bottom + (hasGrow && !scrollHoriz ? -14 : 1)),
                SInt16(rView->right + 15)};
        r.vScroll =
            NewControl(theWindow, &sr, reinterpret_cast<ConstStr255Param>("\0"), drawIt, 0, 0, 0, scrollBarProc, 0);
        scrollOwners()[r.vScroll] = h;
    }
    if (scrollHoriz) {
        Rect sr{rView->bottom, SInt16(rView->left - 1), SInt16(rView->bottom + 15),
                SInt16(rView->right + (hasGrow || scrollVert ? -14 + 15 : 1))};
        r.hScroll =
            NewControl(theWindow, &sr, reinterpret_cast<ConstStr255Param>("\0"), drawIt, 0, 0, 0, scrollBarProc, 0);
        scrollOwners()[r.hScroll] = h;
    }
    rebuildCells(s);
    updateVisible(s);
    {
        InPort in(theWindow);
        Rect none{0, 0, 0, 0};
        callDef(s, lInitMsg, false, &none, Cell{0, 0});
    }
    if (drawIt) drawAll(s);
    return h;
}

void LDispose(ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return;
    {
        InPort in(s->rec.port);
        Rect none{0, 0, 0, 0};
        callDef(s, lCloseMsg, false, &none, Cell{0, 0});
    }
    for (ControlHandle c : {s->rec.vScroll, s->rec.hScroll})
        if (c) {
            scrollOwners().erase(c);
            DisposeControl(c);
        }
    if (s->rec.cells) DisposeHandle(s->rec.cells);
    all().erase(lHandle);
}

SInt16 LAddRow(SInt16 count, SInt16 rowNum, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s || count <= 0) return 0;
    SInt16 at = std::clamp<SInt16>(rowNum, 0, rows(s));
    std::size_t pos = std::size_t(at) * std::size_t(cols(s));
    std::size_t k = std::size_t(count) * std::size_t(cols(s));
    s->data.insert(s->data.begin() + std::ptrdiff_t(pos), k, std::string());
    s->selected.insert(s->selected.begin() + std::ptrdiff_t(pos), k, false);
    s->rec.dataBounds.bottom = SInt16(s->rec.dataBounds.bottom + count);
    rebuildCells(s);
    updateVisible(s);
    drawAll(s);
    return at;
}

void LDelRow(SInt16 count, SInt16 rowNum, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return;
    if (count <= 0) {
        rowNum = 0;
        count = rows(s);
    }
    if (rowNum < 0 || rowNum >= rows(s)) return;
    count = std::min<SInt16>(count, SInt16(rows(s) - rowNum));
    std::size_t pos = std::size_t(rowNum) * std::size_t(cols(s));
    std::size_t k = std::size_t(count) * std::size_t(cols(s));
    s->data.erase(s->data.begin() + std::ptrdiff_t(pos), s->data.begin() + std::ptrdiff_t(pos + k));
    s->selected.erase(s->selected.begin() + std::ptrdiff_t(pos), s->selected.begin() + std::ptrdiff_t(pos + k));
    s->rec.dataBounds.bottom = SInt16(s->rec.dataBounds.bottom - count);
    rebuildCells(s);
    updateVisible(s);
    drawAll(s);
}

SInt16 LAddColumn(SInt16 count, SInt16 colNum, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s || count <= 0) return 0;
    SInt16 at = std::clamp<SInt16>(colNum, 0, cols(s));
    SInt16 oldCols = cols(s);
    std::vector<std::string> data;
    std::vector<bool> sel;
    for (SInt16 v = 0; v < rows(s); ++v)
        for (SInt16 h = 0; h < oldCols + count; ++h) {
            if (h >= at && h < at + count) {
                data.emplace_back();
                sel.push_back(false);
            } else {
                SInt16 src = h < at ? h : SInt16(h - count);
                data.push_back(s->data[std::size_t(v) * std::size_t(oldCols) + std::size_t(src)]);
                sel.push_back(s->selected[std::size_t(v) * std::size_t(oldCols) + std::size_t(src)]);
            }
        }
    s->data = std::move(data);
    s->selected = std::move(sel);
    s->rec.dataBounds.right = SInt16(s->rec.dataBounds.right + count);
    rebuildCells(s);
    updateVisible(s);
    drawAll(s);
    return at;
}

void LDelColumn(SInt16 count, SInt16 colNum, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return;
    if (count <= 0) {
        colNum = 0;
        count = cols(s);
    }
    if (colNum < 0 || colNum >= cols(s)) return;
    count = std::min<SInt16>(count, SInt16(cols(s) - colNum));
    SInt16 oldCols = cols(s);
    std::vector<std::string> data;
    std::vector<bool> sel;
    for (SInt16 v = 0; v < rows(s); ++v)
        for (SInt16 h = 0; h < oldCols; ++h)
            if (h < colNum || h >= colNum + count) {
                data.push_back(s->data[std::size_t(v) * std::size_t(oldCols) + std::size_t(h)]);
                sel.push_back(s->selected[std::size_t(v) * std::size_t(oldCols) + std::size_t(h)]);
            }
    s->data = std::move(data);
    s->selected = std::move(sel);
    s->rec.dataBounds.right = SInt16(s->rec.dataBounds.right - count);
    rebuildCells(s);
    updateVisible(s);
    drawAll(s);
}

void LSetCell(const void *dataPtr, SInt16 dataLen, Cell theCell, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s || !valid(s, theCell)) return;
    std::string &d = s->data[indexOf(s, theCell)];
    if (dataPtr && dataLen > 0) d.assign(static_cast<const char *>(dataPtr), std::size_t(dataLen));
    else d.clear();
    cellsChanged(s);
    drawCell(s, theCell);
}

void LAddToCell(const void *dataPtr, SInt16 dataLen, Cell theCell, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s || !valid(s, theCell) || !dataPtr || dataLen <= 0) return;
    s->data[indexOf(s, theCell)].append(static_cast<const char *>(dataPtr), std::size_t(dataLen));
    cellsChanged(s);
    drawCell(s, theCell);
}

void LClrCell(Cell theCell, ListHandle lHandle) { LSetCell(nullptr, 0, theCell, lHandle); }

void LGetCell(void *dataPtr, SInt16 *dataLen, Cell theCell, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!dataLen) return;
    if (!s || !valid(s, theCell) || !dataPtr) {
        *dataLen = 0;
        return;
    }
    const std::string &d = s->data[indexOf(s, theCell)];
    std::size_t n = std::min<std::size_t>(d.size(), std::size_t(std::max<SInt16>(*dataLen, 0)));
    if (n) std::memcpy(dataPtr, d.data(), n);
    *dataLen = SInt16(n);
}

void LGetCellDataLocation(SInt16 *offset, SInt16 *len, Cell theCell, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (offset) *offset = -1;
    if (len) *len = 0;
    if (!s || !valid(s, theCell)) return;
    if (offset) freshCells(s);
    *offset = offsetOf(s, theCell);
    if (len) *len = SInt16(std::min<std::size_t>(s->data[indexOf(s, theCell)].size(), 32767));
}

void LSetSelect(Boolean setIt, Cell theCell, ListHandle lHandle)
{
    if (ListStorage *s = storage(lHandle)) select(s, theCell, setIt);
}

Boolean LGetSelect(Boolean next, Cell *theCell, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s || !theCell) return false;
    if (!next) return valid(s, *theCell) && s->selected[indexOf(s, *theCell)];
    Cell c = *theCell;
    if (c.v < 0 || c.h < 0) c = Cell{0, 0};
    for (SInt16 v = c.v; v < rows(s); ++v)
        for (SInt16 h = (v == c.v ? c.h : SInt16(0)); h < cols(s); ++h)
            if (s->selected[indexOf(s, Cell{v, h})]) {
                *theCell = Cell{v, h};
                return true;
            }
    return false;
}

Boolean LNextCell(Boolean hNext, Boolean vNext, Cell *theCell, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s || !theCell) return false;
    Cell c = *theCell;
    if (hNext && c.h + 1 < cols(s)) {
        c.h = SInt16(c.h + 1);
    } else if (vNext && c.v + 1 < rows(s)) {
        c.v = SInt16(c.v + 1);
        if (hNext) c.h = 0;
    } else {
        return false;
    }
    *theCell = c;
    return true;
}

Cell LLastClick(ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    return s ? s->rec.lastClick : Cell{-1, -1};
}

void LAutoScroll(ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return;
    Cell c{0, 0};
    if (!LGetSelect(true, &c, lHandle)) return;
    ListRec &r = s->rec;
    SInt16 dv = 0, dh = 0;
    if (c.v < r.visible.top) dv = SInt16(c.v - r.visible.top);
    else if (c.v >= r.visible.bottom) dv = SInt16(c.v - r.visible.bottom + 1);
    if (c.h < r.visible.left) dh = SInt16(c.h - r.visible.left);
    else if (c.h >= r.visible.right) dh = SInt16(c.h - r.visible.right + 1);
    if (dv || dh) LScroll(dh, dv, lHandle);
}

void LScroll(SInt16 dCols, SInt16 dRows, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return;
    Rect before = s->rec.visible;
    s->rec.visible.top = SInt16(s->rec.visible.top + dRows);
    s->rec.visible.left = SInt16(s->rec.visible.left + dCols);
    updateVisible(s);
    if (!EqualRect(&before, &s->rec.visible)) drawAll(s);
}

void LUpdate(RgnHandle theRgn, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s || !s->rec.port) return;
    bool was = s->drawing;
    s->drawing = true;
    InPort in(s->rec.port);
    for (SInt16 v = s->rec.visible.top; v < std::min(s->rec.visible.bottom, rows(s)); ++v)
        for (SInt16 h = s->rec.visible.left; h < std::min(s->rec.visible.right, cols(s)); ++h) {
            Rect r = cellRect(s, Cell{v, h});
            if (!theRgn || RectInRgn(&r, theRgn)) drawCell(s, Cell{v, h});
        }
    // The part of the view below the last row.
    SInt16 used = SInt16(std::min<int>(rows(s) - s->rec.visible.top, visibleRows(s)));
    Rect rest = s->rec.rView;
    rest.top = SInt16(rest.top + std::max<SInt16>(used, 0) * s->rec.cellSize.v);
    if (rest.top < rest.bottom && (!theRgn || RectInRgn(&rest, theRgn))) {
        PortState st;
        Fore(kField);
        PaintRect(&rest);
    }
    for (ControlHandle c : {s->rec.vScroll, s->rec.hScroll})
        if (c) Draw1Control(c);
    s->drawing = was;
}

void LDraw(Cell theCell, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return;
    bool was = s->drawing;
    s->drawing = true;
    drawCell(s, theCell);
    s->drawing = was;
}

void LSetDrawingMode(Boolean drawIt, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return;
    bool was = s->drawing;
    s->drawing = drawIt;
    if (drawIt) freshCells(s);
    if (drawIt && !was) {
        for (ControlHandle c : {s->rec.vScroll, s->rec.hScroll})
            if (c) {
                ShowControl(c);
                updateVisible(s);
            }
    }
}

void LActivate(Boolean act, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s || bool(s->rec.lActive) == bool(act)) return;
    s->rec.lActive = act;
    updateVisible(s);
    drawAll(s);
}

Boolean LSearch(const void *dataPtr, SInt16 dataLen, ListSearchProcPtr searchProc, Cell *theCell, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s || !theCell) return false;
    Cell c = *theCell;
    if (!valid(s, c)) c = Cell{0, 0};
    if (!valid(s, c)) return false;
    const char *test = static_cast<const char *>(dataPtr);
    for (;;) {
        std::string &d = s->data[indexOf(s, c)];
        SInt16 r;
        if (searchProc) {
            r = searchProc(d.data(), const_cast<char *>(test), SInt16(d.size()), dataLen);
        } else {
            r = 1;
            if (SInt16(d.size()) == dataLen) {
                r = 0;
                for (SInt16 i = 0; i < dataLen; ++i)
                    if (std::tolower(UInt8(d[std::size_t(i)])) != std::tolower(UInt8(test[i]))) {
                        r = 1;
                        break;
                    }
            }
        }
        if (r == 0) {
            *theCell = c;
            return true;
        }
        if (!LNextCell(true, true, &c, lHandle)) return false;
    }
}

void LSize(SInt16 listWidth, SInt16 listHeight, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return;
    ListRec &r = s->rec;
    r.rView.right = SInt16(r.rView.left + listWidth);
    r.rView.bottom = SInt16(r.rView.top + listHeight);
    if (r.vScroll) {
        MoveControl(r.vScroll, r.rView.right, SInt16(r.rView.top - 1));
        SizeControl(r.vScroll, 16, SInt16(listHeight + 2));
    }
    if (r.hScroll) {
        MoveControl(r.hScroll, SInt16(r.rView.left - 1), r.rView.bottom);
        SizeControl(r.hScroll, SInt16(listWidth + 2), 16);
    }
    updateVisible(s);
    drawAll(s);
}

void LCellSize(Point cSize, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return;
    if (cSize.h > 0) s->rec.cellSize.h = cSize.h;
    if (cSize.v > 0) s->rec.cellSize.v = cSize.v;
    updateVisible(s);
    drawAll(s);
}

void LRect(Rect *cellRectOut, Cell theCell, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!cellRectOut) return;
    if (!s || !valid(s, theCell)) {
        *cellRectOut = Rect{0, 0, 0, 0};
        return;
    }
    *cellRectOut = cellRect(s, theCell);
}

Boolean LClick(Point pt, UInt16 modifiers, ListHandle lHandle)
{
    ListStorage *s = storage(lHandle);
    if (!s) return false;
    ListRec &r = s->rec;
    InPort in(r.port);
    // The scroll bars.
    for (ControlHandle c : {r.vScroll, r.hScroll}) {
        if (c && PtInRect(pt, &(**c).contrlRect)) {
            SInt16 part = TestControl(c, pt);
            if (part == inThumb) {
                if (TrackControl(c, pt, nullptr)) {
                    SInt16 v = GetControlValue(c);
                    if (c == r.vScroll) LScroll(0, SInt16(v - r.visible.top), lHandle);
                    else LScroll(SInt16(v - r.visible.left), 0, lHandle);
                }
            } else if (part) {
                TrackControl(c, pt, scrollAction);
            }
            return false;
        }
    }
    if (!PtInRect(pt, &r.rView)) return false;
    auto cellAt = [&](Point p) {
        Cell c;
        int dv = p.v - r.rView.top, dh = p.h - r.rView.left;
        c.v = SInt16(r.visible.top + (dv >= 0 ? dv / std::max<SInt16>(r.cellSize.v, 1) : -1));
        c.h = SInt16(r.visible.left + (dh >= 0 ? dh / std::max<SInt16>(r.cellSize.h, 1) : -1));
        return c;
    };
    Cell c = cellAt(pt);
    UInt32 now = TickCount();
    bool dbl =
        valid(s, c) && c.v == r.lastClick.v && c.h == r.lastClick.h && UInt32(now - UInt32(r.clikTime)) <= GetDblTime();
    r.clikTime = SInt32(now);
    r.clikLoc = pt;
    UInt8 flags = UInt8(r.selFlags);
    bool shift = (modifiers & shiftKey) && !(flags & UInt8(lNoExtend)) && !(flags & UInt8(lOnlyOne));
    bool cmd = (modifiers & cmdKey) && !(flags & UInt8(lNoDisjoint)) && !(flags & UInt8(lOnlyOne));
    if (!valid(s, c)) {
        // Below the last row: nothing is selected.
        if (!shift && !cmd && !(flags & UInt8(lNoNilHilite)))
            for (SInt16 v = 0; v < rows(s); ++v)
                for (SInt16 h = 0; h < cols(s); ++h) select(s, Cell{v, h}, false);
        r.lastClick = Cell{-1, -1};
        while (StillDown()) PresentScreen();
        return false;
    }
    bool sense = true;
    if ((shift || cmd) && (flags & UInt8(lUseSense))) sense = !s->selected[indexOf(s, c)];
    auto selectRange = [&](Cell a, Cell b, bool on, bool clearOthers) {
        SInt16 v0 = std::min(a.v, b.v), v1 = std::max(a.v, b.v);
        SInt16 h0 = std::min(a.h, b.h), h1 = std::max(a.h, b.h);
        for (SInt16 v = 0; v < rows(s); ++v)
            for (SInt16 h = 0; h < cols(s); ++h) {
                bool inside = v >= v0 && v <= v1 && h >= h0 && h <= h1;
                if (inside) select(s, Cell{v, h}, on);
                else if (clearOthers) select(s, Cell{v, h}, false);
            }
    };
    if (cmd) {
        select(s, c, (flags & UInt8(lUseSense)) ? sense : !s->selected[indexOf(s, c)]);
        s->anchor = c;
    } else if (shift) {
        Cell a = valid(s, s->anchor) ? s->anchor : c;
        if (flags & UInt8(lNoRect))
            selectRange(Cell{std::min(a.v, c.v), a.h}, Cell{std::max(a.v, c.v), c.h}, sense, false);
        else selectRange(a, c, sense, !(flags & UInt8(lUseSense)));
    } else {
        selectRange(c, c, true, true);
        s->anchor = c;
    }
    // Dragging: the selection follows the mouse, and the list scrolls at its edges.
    Cell last = c;
    while (StillDown()) {
        Point p;
        GetMouse(&p);
        if (p.v < r.rView.top) LScroll(0, -1, lHandle);
        else if (p.v >= r.rView.bottom) LScroll(0, 1, lHandle);
        Cell q = cellAt(p);
        q.v = std::clamp<SInt16>(q.v, r.visible.top, SInt16(std::min(r.visible.bottom, rows(s)) - 1));
        q.h = std::clamp<SInt16>(q.h, r.visible.left, SInt16(std::min(r.visible.right, cols(s)) - 1));
        if (valid(s, q) && (q.v != last.v || q.h != last.h)) {
            last = q;
            if ((flags & UInt8(lOnlyOne)) || (!shift && !cmd && !(flags & UInt8(lExtendDrag))))
                selectRange(q, q, true, true);
            else selectRange(s->anchor, q, sense, !(shift || cmd) || !(flags & UInt8(lUseSense)));
        }
        if (r.lClickLoop && !r.lClickLoop()) break;
        PresentScreen();
    }
    r.lastClick = last;
    return dbl && last.v == c.v && last.h == c.h;
}
