// TextEdit. The text lives in a std::string beside the record and is
// copied into hText after each change, so that TEGetText always answers it.
#include "toolbox/textedit.h"

#include "toolbox/appearance.h"
#include "toolbox/devices.h"
#include "toolbox/osutils.h"
#include "toolbox/events.h"
#include "toolbox/memory.h"
#include "toolbox/scrap.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

using namespace toolbox::look;

namespace {

struct TEStorage {
    TERec rec{};
    TERec *master = &rec;
    std::string text;
    std::vector<SInt16> lines;
    SInt16 anchor = 0;  // the fixed end of a selection being dragged
    bool autoView = true;
};

std::map<TEHandle, std::unique_ptr<TEStorage>> &all()
{
    static std::map<TEHandle, std::unique_ptr<TEStorage>> records;
    return records;
}

TEStorage *storage(TEHandle h)
{
    if (!h) return nullptr;
    auto it = all().find(h);
    return it == all().end() ? nullptr : it->second.get();
}

constexpr std::size_t kMaxText = 32767;

class InTEPort {
public:
    explicit InTEPort(TEStorage *s)
    {
        GetPort(&save_);
        SetPort(s->rec.inPort);
        font_ = s->rec.inPort->txFont;
        size_ = s->rec.inPort->txSize;
        face_ = s->rec.inPort->txFace;
        mode_ = s->rec.inPort->txMode;
        TextFont(s->rec.txFont);
        TextSize(s->rec.txSize);
        TextFace(s->rec.txFace);
        TextMode(srcOr);
    }
    ~InTEPort()
    {
        TextFont(font_);
        TextSize(size_);
        TextFace(face_);
        TextMode(mode_);
        SetPort(save_);
    }

private:
    GrafPtr save_;
    SInt16 font_, size_, mode_;
    Style face_;
};

SInt16 runWidth(const TEStorage *s, SInt32 from, SInt32 to)
{
    if (to <= from) return 0;
    return TextWidth(s->text.data(), SInt16(from), SInt16(to - from));
}

void syncHandle(TEStorage *s)
{
    TERec &r = s->rec;
    r.teLength = SInt16(s->text.size());
    if (!r.hText) r.hText = NewHandle(0);
    if (r.hText) {
        SetHandleSize(r.hText, Size(s->text.size()));
        if (MemError() == noErr && !s->text.empty()) std::memcpy(*r.hText, s->text.data(), s->text.size());
    }
}

void layout(TEStorage *s)
{
    InTEPort in(s);
    TERec &r = s->rec;
    FontInfo fi;
    GetFontInfo(&fi);
    r.lineHeight = SInt16(fi.ascent + fi.descent + fi.leading);
    r.fontAscent = fi.ascent;
    SInt32 width = std::max<SInt32>(r.destRect.right - r.destRect.left, 1);
    auto starts =
        toolbox::BreakLines(reinterpret_cast<const unsigned char *>(s->text.data()), SInt32(s->text.size()), width,
                            [&](const unsigned char *p, SInt32 n) { return SInt32(TextWidth(p, 0, SInt16(n))); });
    s->lines.assign(starts.begin(), starts.end());
    if (s->lines.size() < 2) s->lines = {0, SInt16(s->text.size())};
    r.nLines = SInt16(s->lines.size() - 1);
}

SInt16 lineOf(const TEStorage *s, SInt16 offset)
{
    // The line holding the offset; an offset at a wrap point belongs to the next line.
    for (std::size_t i = 0; i + 1 < s->lines.size(); ++i)
        if (offset < s->lines[i + 1]) return SInt16(i);
    return SInt16(std::max<std::size_t>(s->lines.size(), 2) - 2 + (s->text.empty() || s->text.back() != 13 ? 0 : 0));
}

SInt16 lineLeft(TEStorage *s, SInt16 line)
{
    TERec &r = s->rec;
    SInt16 a = s->lines[std::size_t(line)], b = s->lines[std::size_t(line) + 1];
    while (b > a && (s->text[std::size_t(b - 1)] == 13)) --b;
    SInt16 w = runWidth(s, a, b);
    SInt16 room = SInt16(r.destRect.right - r.destRect.left);
    switch (r.just) {
    case teJustCenter: return SInt16(r.destRect.left + (room - w) / 2);
    case teJustRight: return SInt16(r.destRect.right - w);
    default: return r.destRect.left;
    }
}

Point pointOf(TEStorage *s, SInt16 offset)
{
    InTEPort in(s);
    SInt16 line = lineOf(s, offset);
    Point p;
    p.v = SInt16(s->rec.destRect.top + line * s->rec.lineHeight);
    p.h = SInt16(lineLeft(s, line) + runWidth(s, s->lines[std::size_t(line)], offset));
    return p;
}

SInt16 offsetAt(TEStorage *s, Point pt)
{
    InTEPort in(s);
    TERec &r = s->rec;
    int line = r.lineHeight > 0 ? (pt.v - r.destRect.top) / r.lineHeight : 0;
    if (pt.v < r.destRect.top) line = 0;
    line = std::clamp(line, 0, int(s->lines.size()) - 2);
    SInt16 a = s->lines[std::size_t(line)], b = s->lines[std::size_t(line) + 1];
    SInt16 end = b;
    if (end > a && s->text[std::size_t(end - 1)] == 13) --end;
    else if (std::size_t(line) + 2 < s->lines.size() && end > a)
        --end;  // a wrapped line: the caret cannot stand after its last character
    SInt16 left = lineLeft(s, SInt16(line));
    for (SInt16 i = a; i < end; ++i) {
        SInt16 mid = SInt16(left + runWidth(s, a, i) + runWidth(s, i, i + 1) / 2);
        if (pt.h < mid) return i;
    }
    return end;
}

void drawCaret(TEStorage *s)
{
    TERec &r = s->rec;
    Point p = pointOf(s, r.selStart);
    GrafPtr save;
    GetPort(&save);
    SetPort(r.inPort);
    {
        PortState st;
        ClipRect(&r.viewRect);
        PenNormal();
        PenMode(patXor);
        MoveTo(p.h, p.v);
        LineTo(p.h, SInt16(p.v + r.lineHeight - 1));
    }
    SetPort(save);
}

void redraw(TEStorage *s) { TEUpdate(&s->rec.viewRect, &s->master); }

void changed(TEStorage *s)
{
    syncHandle(s);
    layout(s);
    redraw(s);
}

void setSel(TEStorage *s, SInt32 a, SInt32 b)
{
    SInt32 n = SInt32(s->text.size());
    a = std::clamp<SInt32>(a, 0, n);
    b = std::clamp<SInt32>(b, 0, n);
    if (a > b) std::swap(a, b);
    bool caretShown = s->rec.caretState && s->rec.selStart == s->rec.selEnd;
    if (caretShown) {
        drawCaret(s);  // take the caret off before the selection moves
        s->rec.caretState = 0;
    }
    s->rec.selStart = SInt16(a);
    s->rec.selEnd = SInt16(b);
}

void insertText(TEStorage *s, const char *p, std::size_t n)
{
    TERec &r = s->rec;
    std::size_t room = kMaxText - (s->text.size() - std::size_t(r.selEnd - r.selStart));
    n = std::min(n, room);
    s->text.replace(std::size_t(r.selStart), std::size_t(r.selEnd - r.selStart), p, n);
    SInt16 at = SInt16(r.selStart + SInt16(n));
    r.selStart = r.selEnd = at;
}

}  // namespace

const std::vector<SInt16> &toolbox::TELineStarts(TEHandle hTE)
{
    static const std::vector<SInt16> none;
    TEStorage *s = storage(hTE);
    return s ? s->lines : none;
}

void TEInit() {}

TEHandle TENew(const Rect *destRect, const Rect *viewRect)
{
    if (!destRect || !viewRect) return nullptr;
    auto st = std::make_unique<TEStorage>();
    TEHandle h = &st->master;
    TERec &r = st->rec;
    r.destRect = *destRect;
    r.viewRect = *viewRect;
    GetPort(&r.inPort);
    r.txFont = r.inPort->txFont;
    r.txSize = r.inPort->txSize;
    r.txFace = r.inPort->txFace;
    r.txMode = r.inPort->txMode;
    r.just = teJustLeft;
    r.crOnly = 0;
    TEStorage *s = st.get();
    all()[h] = std::move(st);
    syncHandle(s);
    layout(s);
    return h;
}

void TEDispose(TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return;
    if (s->rec.hText) DisposeHandle(s->rec.hText);
    all().erase(hTE);
}

void TESetText(const void *text, SInt32 length, TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return;
    length = std::clamp<SInt32>(length, 0, SInt32(kMaxText));
    s->text.assign(text ? static_cast<const char *>(text) : "", text ? std::size_t(length) : 0);
    s->rec.selStart = s->rec.selEnd = SInt16(s->text.size());
    s->rec.caretState = 0;
    syncHandle(s);
    layout(s);
    // Like the classic call, the text is not drawn until the next TEUpdate.
}

CharsHandle TEGetText(TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    return s ? s->rec.hText : nullptr;
}

void TESetSelect(SInt32 selStart, SInt32 selEnd, TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return;
    setSel(s, selStart, selEnd);
    s->anchor = s->rec.selStart;
    redraw(s);
}

void TEKey(CharParameter key, TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return;
    TERec &r = s->rec;
    UInt8 c = UInt8(key);
    SInt16 n = SInt16(s->text.size());
    switch (c) {
    case 8:  // backspace: the selection, or the character before the caret
        if (r.selStart == r.selEnd && r.selStart > 0) setSel(s, r.selStart - 1, r.selEnd);
        insertText(s, "", 0);
        break;
    case 0x7F:  // forward delete
        if (r.selStart == r.selEnd && r.selEnd < n) setSel(s, r.selStart, r.selEnd + 1);
        insertText(s, "", 0);
        break;
    case 28:  // left
        setSel(s, r.selStart == r.selEnd ? r.selStart - 1 : r.selStart,
               r.selStart == r.selEnd ? r.selStart - 1 : r.selStart);
        break;
    case 29:  // right
        setSel(s, r.selStart == r.selEnd ? r.selEnd + 1 : r.selEnd, r.selStart == r.selEnd ? r.selEnd + 1 : r.selEnd);
        break;
    case 30:    // up
    case 31: {  // down
        Point p = pointOf(s, r.selStart);
        p.v = SInt16(p.v + (c == 30 ? -r.lineHeight : r.lineHeight) + r.lineHeight / 2);
        SInt16 o = c == 30 && lineOf(s, r.selStart) == 0              ? 0
                   : c == 31 && lineOf(s, r.selStart) >= r.nLines - 1 ? n
                                                                      : offsetAt(s, p);
        setSel(s, o, o);
        break;
    }
    case 1:  // home
        setSel(s, 0, 0);
        break;
    case 4:  // end
        setSel(s, n, n);
        break;
    default:
        if (c < 32 && c != 13 && c != 9) return;  // other control characters are not text
        {
            char ch = char(c);
            insertText(s, &ch, 1);
        }
        break;
    }
    s->anchor = r.selStart;
    changed(s);
    if (s->autoView) TESelView(hTE);
}

void TEClick(Point pt, Boolean fExtend, TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return;
    TERec &r = s->rec;
    SInt16 o = offsetAt(s, pt);
    UInt32 now = TickCount();
    bool dbl = !fExtend && UInt32(now - UInt32(r.clickTime)) <= GetDblTime() && o == r.clickLoc;
    r.clickTime = SInt32(now);
    r.clickLoc = o;
    auto wordAround = [&](SInt16 at, SInt16 &a, SInt16 &b) {
        auto isWord = [&](SInt16 i) {
            unsigned char ch = UInt8(s->text[std::size_t(i)]);
            return std::isalnum(ch) || ch >= 128 || ch == '_' || ch == '.';
        };
        a = b = at;
        while (a > 0 && isWord(SInt16(a - 1))) --a;
        while (b < SInt16(s->text.size()) && isWord(b)) ++b;
    };
    SInt16 wa = 0, wb = 0;
    if (dbl) {
        wordAround(o, wa, wb);
        setSel(s, wa, wb);
        s->anchor = wa;
    } else if (fExtend) {
        setSel(s, std::min(s->anchor, o), std::max(s->anchor, o));
    } else {
        setSel(s, o, o);
        s->anchor = o;
    }
    redraw(s);
    // Dragging extends the selection while the button is held.
    GrafPtr save;
    GetPort(&save);
    SetPort(r.inPort);
    Point last = pt;
    while (StillDown()) {
        Point p;
        GetMouse(&p);
        if (p.h != last.h || p.v != last.v) {
            last = p;
            SInt16 q = offsetAt(s, p);
            if (dbl) {
                SInt16 qa, qb;
                wordAround(q, qa, qb);
                setSel(s, std::min(wa, qa), std::max(wb, qb));
            } else {
                setSel(s, std::min(s->anchor, q), std::max(s->anchor, q));
            }
            redraw(s);
        }
        PresentScreen();
    }
    SetPort(save);
}

void TEActivate(TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s || s->rec.active) return;
    s->rec.active = 1;
    s->rec.caretState = 0;
    redraw(s);
}

void TEDeactivate(TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s || !s->rec.active) return;
    if (s->rec.caretState && s->rec.selStart == s->rec.selEnd) drawCaret(s);
    s->rec.caretState = 0;
    s->rec.active = 0;
    redraw(s);
}

void TEIdle(TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s || !s->rec.active || s->rec.selStart != s->rec.selEnd) return;
    UInt32 now = TickCount();
    if (UInt32(now - UInt32(s->rec.caretTime)) < GetCaretTime()) return;
    s->rec.caretTime = SInt32(now);
    drawCaret(s);
    s->rec.caretState = s->rec.caretState ? 0 : 1;
}

void TECopy(TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s || s->rec.selStart == s->rec.selEnd) return;
    ZeroScrap();
    PutScrap(s->rec.selEnd - s->rec.selStart, 'TEXT', s->text.data() + s->rec.selStart);
}

void TECut(TEHandle hTE)
{
    TECopy(hTE);
    TEDelete(hTE);
}

void TEPaste(TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return;
    Handle h = NewHandle(0);
    SInt32 offset = 0;
    SInt32 n = GetScrap(h, 'TEXT', &offset);
    if (n > 0) TEInsert(*h, n, hTE);
    DisposeHandle(h);
}

void TEDelete(TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s || s->rec.selStart == s->rec.selEnd) return;
    insertText(s, "", 0);
    changed(s);
}

void TEInsert(const void *text, SInt32 length, TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s || !text || length <= 0) return;
    // Inserted before the selection, which stays selected after it.
    SInt16 a = s->rec.selStart, b = s->rec.selEnd;
    std::size_t room = kMaxText - s->text.size();
    std::size_t n = std::min<std::size_t>(std::size_t(length), room);
    s->text.insert(std::size_t(a), static_cast<const char *>(text), n);
    setSel(s, a + SInt32(n), b + SInt32(n));
    if (a == b) s->rec.selStart = s->rec.selEnd = SInt16(a + SInt16(n));
    changed(s);
}

void TEUpdate(const Rect *rUpdate, TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return;
    TERec &r = s->rec;
    InTEPort in(s);
    PortState st;
    Rect area = r.viewRect;
    if (rUpdate) {
        if (!SectRect(&area, rUpdate, &area)) return;
    }
    RgnHandle clip = NewRgn();
    GetClip(clip);
    RgnHandle view = NewRgn();
    RectRgn(view, &area);
    SectRgn(clip, view, view);
    SetClip(view);
    EraseRect(&area);
    RGBColor fore;
    GetForeColor(&fore);
    for (SInt16 line = 0; line < r.nLines; ++line) {
        SInt16 top = SInt16(r.destRect.top + line * r.lineHeight);
        if (top >= area.bottom || top + r.lineHeight <= area.top) continue;
        SInt16 a = s->lines[std::size_t(line)], b = s->lines[std::size_t(line) + 1];
        SInt16 end = b;
        while (end > a && s->text[std::size_t(end - 1)] == 13) --end;
        SInt16 left = lineLeft(s, line);
        // Selection band of this line.
        if (r.selStart != r.selEnd && r.selEnd > a && r.selStart < b) {
            SInt16 sa = std::max(r.selStart, a), sb = std::min(r.selEnd, end);
            Rect band{top, SInt16(left + runWidth(s, a, sa)), SInt16(top + r.lineHeight),
                      SInt16(left + runWidth(s, a, sb))};
            if (r.selEnd > end && b > end) band.right = SInt16(band.right + 4);  // the line end is selected too
            if (r.active) {
                Fore(kSelection);
                PaintRect(&band);
            } else {
                Fore(kFrameInactive);
                FrameRect(&band);
            }
            RGBForeColor(&fore);
        }
        MoveTo(left, SInt16(top + r.fontAscent));
        if (end > a) DrawText(s->text.data(), a, SInt16(end - a));
    }
    SetClip(clip);
    DisposeRgn(clip);
    DisposeRgn(view);
    if (r.active && r.selStart == r.selEnd) {
        r.caretState = 0;
        drawCaret(s);
        r.caretState = 1;
        r.caretTime = SInt32(TickCount());
    }
}

void TETextBox(const void *text, SInt32 length, const Rect *box, SInt16 just)
{
    if (!box) return;
    length = std::clamp<SInt32>(length, 0, 32767);
    const unsigned char *p = static_cast<const unsigned char *>(text);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    RgnHandle r = NewRgn();
    RectRgn(r, box);
    SectRgn(clip, r, r);
    SetClip(r);
    EraseRect(box);
    if (p && length > 0) {
        FontInfo fi;
        GetFontInfo(&fi);
        SInt16 lh = SInt16(fi.ascent + fi.descent + fi.leading);
        SInt32 width = std::max<SInt32>(box->right - box->left, 1);
        auto starts = toolbox::BreakLines(
            p, length, width, [](const unsigned char *q, SInt32 n) { return SInt32(TextWidth(q, 0, SInt16(n))); });
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            SInt32 a = starts[i], b = starts[i + 1];
            while (b > a && (p[b - 1] == 13 || p[b - 1] == ' ')) --b;
            SInt16 w = b > a ? TextWidth(p, SInt16(a), SInt16(b - a)) : 0;
            SInt16 h = box->left;
            if (just == teJustCenter) h = SInt16(box->left + (box->right - box->left - w) / 2);
            else if (just == teJustRight) h = SInt16(box->right - w);
            SInt16 v = SInt16(box->top + SInt16(i) * lh + fi.ascent);
            if (v - fi.ascent >= box->bottom) break;
            MoveTo(h, v);
            if (b > a) DrawText(p, SInt16(a), SInt16(b - a));
        }
    }
    SetClip(clip);
    DisposeRgn(clip);
    DisposeRgn(r);
}

void TESetAlignment(SInt16 just, TEHandle hTE)
{
    if (TEStorage *s = storage(hTE)) s->rec.just = just;
}

void TECalText(TEHandle hTE)
{
    if (TEStorage *s = storage(hTE)) layout(s);
}

void TEScroll(SInt16 dh, SInt16 dv, TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return;
    OffsetRect(&s->rec.destRect, dh, dv);
    redraw(s);
}

void TESelView(TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return;
    TERec &r = s->rec;
    Point p = pointOf(s, r.selStart);
    SInt16 dv = 0, dh = 0;
    if (p.v < r.viewRect.top) dv = SInt16(r.viewRect.top - p.v);
    else if (p.v + r.lineHeight > r.viewRect.bottom) dv = SInt16(r.viewRect.bottom - p.v - r.lineHeight);
    // A one-line field scrolls sideways to keep the caret in view.
    if (p.h >= r.viewRect.right) dh = SInt16(r.viewRect.right - p.h - 1);
    else if (p.h < r.viewRect.left) dh = SInt16(r.viewRect.left - p.h);
    if (dh > 0 && r.destRect.left + dh > r.viewRect.left) dh = SInt16(std::max(0, r.viewRect.left - r.destRect.left));
    if (dv || dh) {
        OffsetRect(&r.destRect, dh, dv);
        redraw(s);
    }
}

void TEAutoView(Boolean fAuto, TEHandle hTE)
{
    if (TEStorage *s = storage(hTE)) s->autoView = fAuto;
}

SInt16 TEGetOffset(Point pt, TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    return s ? offsetAt(s, pt) : 0;
}

Point TEGetPoint(SInt16 offset, TEHandle hTE)
{
    TEStorage *s = storage(hTE);
    if (!s) return Point{0, 0};
    Point p = pointOf(s, offset);
    p.v = SInt16(p.v + s->rec.fontAscent);
    return p;
}
