/*
 * Draws small figures with QuickDraw calls in whatever port is current. Most filled and framed
 * shapes build a Rect and pass it with a Toolbox routine to InBox or InDiscBox; the frames,
 * bevels, arrows and numerals are traced with pen moves instead. Colours are set by table entry
 * through SetForeEntry, and only some routines put the earlier foreground back, so a caller mixing
 * them must know which do. The pen position is left wherever the last stroke ended.
 */
#include "toolkit/shapes.h"

#include <cstdlib>

#include "toolbox/quickdraw.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/textdrawing.h"

namespace {

// Takes 32-bit sides so that sums such as h + r + 1 are formed at full width and narrowed once,
// here.
Rect Box(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom)
{
    Rect r;
    r.left = SInt16(left);
    r.top = SInt16(top);
    r.right = SInt16(right);
    r.bottom = SInt16(bottom);
    return r;
}

// The disc and square box: h - r .. h + r inclusive.
Rect DiscBox(SInt16 h, SInt16 v, SInt16 r) { return Box(h - r, v - r, h + r + 1, v + r + 1); }

using RectOp = void (*)(const Rect *);

// The shape routines hand the Toolbox call the box they make.
void InBox(RectOp op, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom)
{
    Rect r = Box(left, top, right, bottom);
    op(&r);
}

void InDiscBox(RectOp op, SInt16 h, SInt16 v, SInt16 r)
{
    Rect box = DiscBox(h, v, r);
    op(&box);
}

// The foreground stays at this entry; a caller that has to keep its colour reads it first with
// GetForeColor.
void SetForeEntry(SInt16 i)
{
    RGBColor c = ColorEntry(i);
    RGBForeColor(&c);
}

}  // namespace

void DrawLine(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV)
{
    MoveTo(fromH, fromV);
    LineTo(toH, toV);
}

// A null segment draws nothing.
void DrawLineSegment(const CLineSegment *s)
{
    if (s != nullptr) DrawLine(s->fromH, s->fromV, s->toH, s->toV);
}

void DrawLineRel(SInt16 h, SInt16 v, SInt16 dh, SInt16 dv)
{
    MoveTo(h, v);
    Line(dh, dv);
}

void LineToPoint(Point p) { LineTo(p.h, p.v); }

void PlotPoint(SInt16 h, SInt16 v) { InBox(PaintRect, h, v, h + 1, v + 1); }

void PlotDot2H(SInt16 h, SInt16 v) { InBox(PaintRect, h, v, h + 2, v + 1); }

void PlotSquare2(SInt16 h, SInt16 v) { InBox(PaintRect, h, v, h + 2, v + 2); }

void PaintDot3(SInt16 h, SInt16 v) { InDiscBox(PaintRect, h, v, 1); }

void PaintSquare(SInt16 h, SInt16 v, SInt16 r) { InDiscBox(PaintRect, h, v, r); }

void FrameSquare(SInt16 h, SInt16 v, SInt16 r) { InDiscBox(FrameRect, h, v, r); }

// The erase comes first, since it covers the edge pixels that the frame then draws.
void FrameAndClearRect(const Rect *r)
{
    EraseRect(r);
    FrameRect(r);
}

void FrameAndClearRectLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom)
{
    InBox(FrameAndClearRect, left, top, right, bottom);
}

void FrameRectLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) { InBox(FrameRect, left, top, right, bottom); }

// The one-pixel frame lies just outside r, leaving the pixels within r untouched.
void FrameRectOutside(const Rect *r) { InBox(FrameRect, r->left - 1, r->top - 1, r->right + 1, r->bottom + 1); }

void PaintRectLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) { InBox(PaintRect, left, top, right, bottom); }

void EraseRectLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) { InBox(EraseRect, left, top, right, bottom); }

void FrameOvalLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) { InBox(FrameOval, left, top, right, bottom); }

void PaintOvalLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) { InBox(PaintOval, left, top, right, bottom); }

void EraseOvalLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) { InBox(EraseOval, left, top, right, bottom); }

// Radius 3 gives a box 6 pixels across, against 7 for FrameDisc. The disc box has a middle pixel
// at (h, v), this one does not, so the two are not interchangeable around a centred mark.
void FrameCircle(SInt16 h, SInt16 v, SInt16 r) { InBox(FrameOval, h - r, v - r, h + r, v + r); }

void PaintCircle(SInt16 h, SInt16 v, SInt16 r) { InBox(PaintOval, h - r, v - r, h + r, v + r); }

void FrameDisc(SInt16 h, SInt16 v, SInt16 r) { InDiscBox(FrameOval, h, v, r); }

void PaintDisc(SInt16 h, SInt16 v, SInt16 r) { InDiscBox(PaintOval, h, v, r); }

void EraseDisc(SInt16 h, SInt16 v, SInt16 r) { InDiscBox(EraseOval, h, v, r); }

void InvertDisc(SInt16 h, SInt16 v, SInt16 r) { InDiscBox(InvertOval, h, v, r); }

// Angles are QuickDraw's: degrees clockwise from the top, so start 0 with arc 90 is the upper
// right quarter. This draws only the curve, while EraseDiscArc clears the whole wedge.
void FrameDiscArc(SInt16 h, SInt16 v, SInt16 r, SInt16 start, SInt16 arc)
{
    Rect box = DiscBox(h, v, r);
    FrameArc(&box, start, arc);
}

void EraseDiscArc(SInt16 h, SInt16 v, SInt16 r, SInt16 start, SInt16 arc)
{
    Rect box = DiscBox(h, v, r);
    EraseArc(&box, start, arc);
}

// Right side from the top corner down, the bottom, the left side, then the
// top line on both sides of the caption's gap.
static void DrawFrameWithGap(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16 captionStart,
                             SInt16 captionWidth)
{
    // The frame's lines lie inside the rectangle (right and bottom outside).
    SInt16 r = SInt16(right - 1), b = SInt16(bottom - 1);
    MoveTo(r, top);
    LineTo(r, b);
    LineTo(left, b);
    LineTo(left, top);
    // With left 10, captionStart 8 and captionWidth 40 the top line runs from 10 to 18 and resumes
    // at 58. A width of 0 makes both ends meet, which closes the line.
    SInt16 gapStart = SInt16(left + captionStart);
    SInt16 gapEnd = SInt16(left + captionStart + captionWidth);
    if (gapStart > left) LineTo(gapStart, top);
    if (gapEnd < r) {
        MoveTo(gapEnd, top);
        LineTo(r, top);
    }
}

void DrawGroupFrame(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16 captionStart, SInt16 captionWidth)
{
    // Entry 9 is still the foreground on return.
    SetForeEntry(9);
    DrawFrameWithGap(left, top, right, bottom, captionStart, captionWidth);
}

void DrawGroupFrameRect(const Rect *r, SInt16 captionStart, SInt16 captionWidth)
{
    DrawGroupFrame(r->left, r->top, r->right, r->bottom, captionStart, captionWidth);
}

void DrawLabelledBevelBox(const Rect *r, SInt16 state, SInt16 captionWidth, const char *text)
{
    // An etched frame (dark line, white line one pixel inside and below) with
    // a gap in its top for the caption, which stands on the top line.
    SInt16 a = SInt16(state < 0 ? -state : state);
    SInt16 dark = state < 0 ? 9 : 0;
    SInt16 gapStart = a;
    // Null or empty text closes the gap, whatever captionWidth says.
    SInt16 gapWidth = (text != nullptr && text[0] != 0) ? captionWidth : 0;
    RGBColor saved;
    GetForeColor(&saved);
    // The white frame goes first so that the dark one covers it where they cross. The caption is
    // then drawn while the dark entry is still current, and the caller's colour comes back last.
    SetForeEntry(1);
    DrawFrameWithGap(SInt16(r->left + 1), SInt16(r->top + 1), SInt16(r->right + 1), SInt16(r->bottom + 1), gapStart,
                     gapWidth);
    SetForeEntry(dark);
    DrawFrameWithGap(r->left, r->top, r->right, r->bottom, gapStart, gapWidth);
    if (gapWidth > 0) DrawCStringJustified(SInt16(r->left + a + 5), SInt16(r->top + 4), 1, text);
    RGBForeColor(&saved);
}

// Same order as the labelled box, light and then dark over it, but the foreground is left at entry
// 9.
void DrawEtchedRect(const Rect *r)
{
    Rect lite = Box(r->left + 1, r->top + 1, r->right + 1, r->bottom + 1);
    SetForeEntry(1);
    FrameRect(&lite);
    SetForeEntry(9);
    FrameRect(r);
}

void DrawBevelEdgeLines(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16 light, SInt16 dark)
{
    // One pixel inside the rectangle, so that a frame on its edge stays.
    SInt16 l = SInt16(left + 1), t = SInt16(top + 1);
    SInt16 r = SInt16(right - 2), b = SInt16(bottom - 2);
    // Under 3 pixels wide or high there is no room inside the edge, and nothing is drawn, not even
    // a colour change.
    if (r < l || b < t) return;
    SetForeEntry(light);
    MoveTo(l, b);
    LineTo(l, t);
    LineTo(r, t);
    SetForeEntry(dark);
    // Starts one pixel in and ends one below the top, so the bottom left and top right corner
    // pixels stay light.
    MoveTo(SInt16(l + 1), b);
    LineTo(r, b);
    LineTo(r, SInt16(t + 1));
}

void DrawBevelEdges(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16 light, SInt16 dark)
{
    RGBColor saved;
    GetForeColor(&saved);
    DrawBevelEdgeLines(left, top, right, bottom, light, dark);
    RGBForeColor(&saved);
}

void DrawBevelEdgesRect(const Rect *r, SInt16 light, SInt16 dark)
{
    DrawBevelEdges(r->left, r->top, r->right, r->bottom, light, dark);
}

void DrawKite(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV)
{
    // The side points stand a third of the segment away, turned by 90 degrees.
    SInt32 dh = toH - fromH, dv = toV - fromV;
    // The side points stand beside the start, not halfway along: from (0, 0) to (30, 0) they are
    // (0, 10) and (0, -10). Integer division drops fractions, so a segment of under 3 pixels each
    // way has no width.
    SInt32 sh = -dv / 3, sv = dh / 3;
    MoveTo(fromH, fromV);
    LineTo(SInt16(fromH + sh), SInt16(fromV + sv));
    LineTo(toH, toV);
    LineTo(SInt16(fromH - sh), SInt16(fromV - sv));
    LineTo(fromH, fromV);
}

// Outlines only the head, a third of the segment long, without a shaft. From (0, 0) to (90, 0) the
// base is at 60 and the corners are (60, 10) and (60, -10). The half width is a ninth of the
// length, so with both offsets under 9 the head shrinks to a line.
void DrawArrow(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV)
{
    SInt32 dh = toH - fromH, dv = toV - fromV;
    SInt32 baseH = toH - dh / 3, baseV = toV - dv / 3;
    SInt32 wh = -dv / 9, wv = dh / 9;
    MoveTo(toH, toV);
    LineTo(SInt16(baseH + wh), SInt16(baseV + wv));
    LineTo(SInt16(baseH - wh), SInt16(baseV - wv));
    LineTo(toH, toV);
}

namespace {

// A digit as one pen stroke: a start offset from the centre, then count relative moves. Entries of
// steps past count are zero and are not read.
struct Numeral {
    SInt8 startH, startV;
    SInt8 count;
    SInt8 steps[9][2];
};

// The row index is the digit. Row 1 starts two above the centre and moves down 4, a column of five
// pixels with a one-pixel pen. When a row changes, its count must change with it.
constexpr Numeral kNumerals[10] = {
    {-1, 1, 8, {{0, -2}, {1, -1}, {1, 0}, {1, 1}, {0, 2}, {-1, 1}, {-1, 0}, {-1, -1}}},
    {0, -2, 1, {{0, 4}}},
    {-1, -1, 5, {{1, -1}, {1, 0}, {1, 1}, {-3, 3}, {3, 0}}},
    {-1, -2, 8, {{2, 0}, {1, 1}, {-1, 1}, {-1, 0}, {1, 0}, {1, 1}, {-1, 1}, {-2, 0}}},
    {-1, -2, 5, {{0, 2}, {3, 0}, {-1, 0}, {0, -2}, {0, 4}}},
    {2, -2, 6, {{-3, 0}, {0, 2}, {2, 0}, {1, 1}, {-1, 1}, {-2, 0}}},
    {1, -2, 8, {{-1, 0}, {-1, 1}, {0, 2}, {1, 1}, {1, 0}, {1, -1}, {-1, -1}, {-1, 0}}},
    {-1, -2, 4, {{3, 0}, {0, 1}, {-2, 2}, {0, 1}}},
    {0, 0, 9, {{-1, -1}, {1, -1}, {1, 0}, {1, 1}, {-1, 1}, {1, 1}, {-1, 1}, {-1, 0}, {-1, -1}}},
    {1, 0, 8, {{-2, 0}, {-1, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 2}, {-1, 1}, {-1, 0}}},
};

}  // namespace

void DrawTinyNumeral(SInt16 n, SInt16 h, SInt16 v)
{
    // Two digits are drawn by two calls, 1 to the left and n - 10 to the right: 12 at h = 50 puts
    // the 1 at 49 and the 2 at 52. The inner calls get 0 to 2, so they go no deeper.
    if (n >= 10 && n <= 12) {
        DrawTinyNumeral(1, SInt16(h - 1), v);
        DrawTinyNumeral(SInt16(n - 10), SInt16(h + 2), v);
        return;
    }
    // Numbers outside 0..12 draw nothing.
    if (n < 0 || n > 9) return;
    const Numeral &d = kNumerals[n];
    MoveTo(SInt16(h + d.startH), SInt16(v + d.startV));
    for (int i = 0; i < d.count; i++) Line(d.steps[i][0], d.steps[i][1]);
}

const Pattern &PatternedLinePattern(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV)
{
    static const Pattern kColumns = {{0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}};
    static const Pattern kRows = {{0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}};
    // The comparison is strict, so an exact diagonal takes kRows. The patterns are static, which
    // keeps the returned reference valid after the call.
    bool wide = std::abs(SInt32(toH) - fromH) > std::abs(SInt32(toV) - fromV);
    return wide ? kColumns : kRows;
}

void DrawPatternedLine(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV)
{
    // The pen pattern is not put back, so later lines keep it until the caller resets it.
    PenPat(&PatternedLinePattern(fromH, fromV, toH, toV));
    DrawLine(fromH, fromV, toH, toV);
}

void DrawPatternedSegment(const CLineSegment *s)
{
    if (s != nullptr) DrawPatternedLine(s->fromH, s->fromV, s->toH, s->toV);
}

void DrawColorRampBar(const Rect *r, SInt16 strength)
{
    if (r == nullptr) return;
    SInt32 w = SInt32(r->right) - r->left;
    if (strength == 0) {
        FrameAndClearRect(r);
        return;
    }
    // Narrow bars have no quarter to divide by (w div 4 is 0 below 4).
    if (w < 4) return;
    SInt32 q = w / 4;
    RGBColor saved;
    GetForeColor(&saved);
    // Columns 2..w - 1 become left + 1 to left + w - 2, which leaves both edge columns alone; the
    // vertical strokes likewise stop one pixel inside the top and bottom.
    for (SInt32 i = 2; i <= w - 1; i++) {
        SInt32 c[3];
        // Each branch moves one channel over one quarter. With w = 100, q is 25, and i = 25 gives
        // 0, 65535, 65535, the colour from which the next quarter raises red.
        if (i <= q) {
            c[0] = 0;
            c[1] = 65535 * i / q;
            c[2] = 65535;
        } else if (i <= 2 * q) {
            c[0] = 65535 * (i - q) / q;
            c[1] = 65535;
            c[2] = 65535;
        } else if (i <= 3 * q) {
            c[0] = 65535;
            c[1] = 65535;
            c[2] = 65535 * (3 * q - i) / q;
        } else {
            c[0] = 65535;
            // The last quarter also takes the remainder of w / 4, so green can start above full: w
            // = 103 and i = 76 give 27/25 of 65535, hence the cap.
            SInt32 g = 65535 * (w - i) / q;
            c[1] = g < 65535 ? g : 65535;
            c[2] = 0;
        }
        for (SInt32 &x : c) {
            if (x < 0) x = 0;
            if (x > 65535) x = 65535;
            // Blends toward white by the share of 256 that strength lacks: at 128 a channel of 0
            // becomes 32767, at 256 it stays 0.
            if (x < 65535) x += ((65535 - x) * (256 - strength)) >> 8;
            if (x > 65535) x = 65535;
        }
        RGBColor rgb{UInt16(c[0]), UInt16(c[1]), UInt16(c[2])};
        RGBForeColor(&rgb);
        SInt16 col = SInt16(r->left + i - 1);
        MoveTo(col, SInt16(r->top + 1));
        LineTo(col, SInt16(r->bottom - 2));
    }
    RGBForeColor(&saved);
}
