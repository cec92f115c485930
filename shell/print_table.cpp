#include "shell/print_table.h"

#include <algorithm>
#include <cstring>

#include "toolbox/fonts.h"

namespace {

// The body's first baseline below the page's top, unscaled: the title line,
// the heading lines, and a gap.
SInt32 BodyTop(const CPrintedTable &t) { return 20 + 20 * SInt32(t.heading.size()) + 25; }

Rect InsetPage(const Rect &page, SInt16 s)
{
    Rect r = page;
    InsetRect(&r, SInt16(20 * s), SInt16(20 * s));
    return r;
}

// One line at (h, v), its tab-separated fields at the table's stops.
void DrawTableLine(const CPrintedTable &t, const std::string &line, SInt16 h, SInt16 v, SInt16 s)
{
    size_t at = 0, tab = 0;
    SInt32 x = h;
    while (true) {
        size_t end = line.find('\t', at);
        const size_t stop = end == std::string::npos ? line.size() : end;
        size_t n = stop - at;
        // The program's own lines end in " \r".
        while (n > 0 && (line[at + n - 1] == '\r' || line[at + n - 1] == '\n')) --n;
        MoveTo(SInt16(x), v);
        if (n > 0) DrawText(line.data() + at, 0, SInt16(std::min<size_t>(n, 32000)));
        if (end == std::string::npos) break;
        const SInt32 after = x + TextWidth(line.data() + at, 0, SInt16(std::min<size_t>(n, 32000)));
        x = tab < t.tabs.size() ? std::max<SInt32>(h + t.tabs[tab] * s, after) : after + 8 * s;
        ++tab;
        at = end + 1;
    }
}

}  // namespace

SInt32 TableLinesPerPage(const CPrintedTable &t, const Rect &page, SInt16 s)
{
    s = std::max<SInt16>(1, s);
    if (t.linesPerPage) return std::max<SInt32>(1, t.linesPerPage(page, s));
    const Rect r = InsetPage(page, s);
    const SInt32 spacing = std::max<SInt32>(1, t.spacing) * s;
    const SInt32 room = r.bottom - r.top - BodyTop(t) * s - 10 * s;
    return std::max<SInt32>(1, room / spacing + 1);
}

SInt32 TablePageCount(const CPrintedTable &t, SInt32 perPage)
{
    perPage = std::max<SInt32>(1, perPage);
    return std::max<SInt32>(1, (SInt32(t.lines.size()) + perPage - 1) / perPage);
}

Rect DrawPrintedPageFrame(GrafPtr port, const Rect &page, SInt16 s)
{
    s = std::max<SInt16>(1, s);
    SetPort(port);
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
    const Rect r = InsetPage(page, s);
    PenSize(s, s);
    FrameRect(&r);
    PenNormal();
    TextFont(geneva);
    TextFace(0);
    TextSize(SInt16(10 * s));
    const char *credit = "Printed by Nelvora";
    const SInt16 cw = TextWidth(credit, 0, SInt16(std::strlen(credit)));
    MoveTo(SInt16(r.right - 20 * s - cw), SInt16(r.top + 20 * s));
    DrawText(credit, 0, SInt16(std::strlen(credit)));
    return r;
}

void DrawTablePage(const CPrintedTable &t, SInt32 index, GrafPtr port, const Rect &page, SInt16 s)
{
    s = std::max<SInt16>(1, s);
    const Rect r = DrawPrintedPageFrame(port, page, s);
    const SInt16 left = SInt16(r.left + 10 * s), title = SInt16(r.top + 20 * s);
    MoveTo(left, title);
    DrawText(t.title.data(), 0, SInt16(std::min<size_t>(t.title.size(), 255)));
    TextFont(t.font);
    TextSize(SInt16(std::max<SInt16>(1, t.size) * s));
    const SInt16 text = SInt16(r.left + 30 * s);
    for (size_t i = 0; i < t.heading.size(); ++i)
        DrawTableLine(t, t.heading[i], text, SInt16(title + 20 * s * SInt32(i + 1)), s);
    const SInt32 perPage = TableLinesPerPage(t, page, s), first = index * perPage;
    const SInt32 spacing = std::max<SInt32>(1, t.spacing) * s;
    for (SInt32 i = 0; i < perPage && first + i < SInt32(t.lines.size()); ++i)
        DrawTableLine(t, t.lines[size_t(first + i)], text, SInt16(r.top + BodyTop(t) * s + i * spacing), s);
}

void PrintTable(const CPrintedTable &t)
{
    SInt32 pages = 1;
    RunPagedPrintJob([&t, &pages](GrafPtr port, const Rect &page, SInt16 s, SInt32 index) {
        if (index == 0) pages = TablePageCount(t, TableLinesPerPage(t, page, s));
        DrawTablePage(t, index, port, page, s);
        return index + 1 < pages;
    });
}
