#include "chart/object_symbols.h"

#include <iterator>

#include "chart/label_placement.h"
#include "engine/angles.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colorindex.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"

namespace {

SInt16 gScheme = 4;

constexpr SInt16 kFore[16] = {120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 123, 134, 135, 136, 136};
constexpr SInt16 kBack[16] = {20, 42, 19, 16, 38, 49, 48, 30, 31, 18, 5, 1, 6, 15, 6, 6};

void Line(int h1, int v1, int h2, int v2) { DrawLine(SInt16(h1), SInt16(v1), SInt16(h2), SInt16(v2)); }
void Rel(int h, int v, int dh, int dv) { DrawLineRel(SInt16(h), SInt16(v), SInt16(dh), SInt16(dv)); }
void Box(void (*f)(SInt16, SInt16, SInt16, SInt16), int l, int t, int r, int b)
{
    f(SInt16(l), SInt16(t), SInt16(r), SInt16(b));
}
void Dot(int h, int v) { PaintDot3(SInt16(h), SInt16(v)); }

// Dots (3 x 3) or points at (h +- a, v +- b) for each pair, painted together.
void Symmetric(int h, int v, std::initializer_list<std::pair<int, int>> offsets, bool dots)
{
    Rect boxes[4 * 8];
    int n = 0;
    for (auto [a, b] : offsets)
        for (int sa : {-1, 1})
            for (int sb : {-1, 1}) {
                if ((a == 0 && sa > 0) || (b == 0 && sb > 0)) continue;
                if (n == int(std::size(boxes))) {
                    PaintRects(boxes, n);
                    n = 0;
                }
                // The point's coordinates as 16-bit, then its box around it.
                const SInt16 ph = SInt16(h + sa * a), pv = SInt16(v + sb * b), r = dots ? 1 : 0;
                boxes[n++] = Rect{SInt16(pv - r), SInt16(ph - r), SInt16(pv + r + 1), SInt16(ph + r + 1)};
            }
    PaintRects(boxes, n);
}

void Triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool fill)
{
    PolyHandle p = OpenPoly();
    MoveTo(SInt16(x1), SInt16(y1));
    LineTo(SInt16(x2), SInt16(y2));
    LineTo(SInt16(x3), SInt16(y3));
    LineTo(SInt16(x1), SInt16(y1));
    ClosePoly();
    if (fill) PaintPoly(p);
    else FramePoly(p);
    KillPoly(p);
}

void Galaxy(int h, int v, SInt16 wide, int s)
{
    if (wide) {
        Box(FrameOvalLTRB, h - 6 * s, v - 3 * s, h + 6 * s + 1, v + 3 * s + 1);
        if (s >= 4) Box(FrameOvalLTRB, h - 6 * s - 1, v - 3 * s - 1, h + 6 * s + 2, v + 3 * s + 2);
    } else if (s < 2) {
        Box(FrameOvalLTRB, h - 4, v - 2, h + 5, v + 3);
    } else if (s == 2) {
        Box(FrameOvalLTRB, h - 7, v - 3, h + 8, v + 4);
    } else {
        Box(FrameOvalLTRB, h - 12, v - 6, h + 14, v + 8);
        Box(FrameOvalLTRB, h - 13, v - 7, h + 15, v + 9);
    }
}

void OpenClusterRing(int h, int v, SInt16 wide, int s)
{
    if (wide && s >= 6) {
        Symmetric(h, v, {{20, 0}, {0, 20}, {12, 16}, {16, 12}, {19, 6}, {6, 19}}, true);
    } else if (wide && s >= 3) {
        Symmetric(h, v, {{14, 0}, {0, 14}, {7, 12}, {12, 7}}, true);
    } else if (wide) {
        Symmetric(h, v, {{4, 0}, {0, 4}, {3, 3}}, false);
    } else if (s >= 3) {
        Symmetric(h, v, {{9, 0}, {0, 9}, {6, 6}}, true);
    } else {
        Symmetric(h, v, {{3, 0}, {0, 3}, {2, 2}}, false);
    }
}

}  // namespace

void SetSymbolColorScheme(SInt16 scheme) { gScheme = scheme; }

void SetSymbolColor(SInt16 kind)
{
    if (gScheme == 1) ResetPenAndColors();
    else if (gScheme == 0) ResetPenAndColorsInverse();
    else if (kind >= 0 && kind < 16) {
        SetForeColorIndex(kFore[kind], 1);
        SetBackColorIndex(kBack[kind], 0);
    }
}

void DrawSymbolCross(SInt16 h, SInt16 v, SInt16 s)
{
    Line(h, v + 2 * s, h, v - 2 * s);
    MoveTo(SInt16(h - 4 * s), SInt16(v - 2 * s));
    LineTo(h, SInt16(v + 2 * s));
    LineTo(SInt16(h + 4 * s), SInt16(v - 2 * s));
}

void DrawSymbolSquare(SInt16 h, SInt16 v, SInt16 s)
{
    Box(FrameRectLTRB, h - 2 * s, v - 2 * s, h + 2 * s + 1, v + 2 * s + 1);
}

void DrawObjectSymbol(SInt16 kind, SInt16 h, SInt16 v, SInt16 s)
{
    SetSymbolColor(kind);
    switch (kind) {
    case 0: PaintDisc(h, v, SInt16(4 * s)); break;
    case 1: Triangle(h - 3 * s, v - s, h + 3 * s, v - s, h, v + 2 * s, true); break;
    case 2: {
        PolyHandle p = OpenPoly();
        MoveTo(SInt16(h - 3 * s), v);
        LineTo(h, SInt16(v - 3 * s));
        LineTo(SInt16(h + 3 * s), v);
        LineTo(h, SInt16(v + 3 * s));
        LineTo(SInt16(h - 3 * s), v);
        ClosePoly();
        PaintPoly(p);
        KillPoly(p);
        break;
    }
    case 3:
        FrameDisc(h, v, SInt16(3 * s));
        Rel(h - 3 * s, v, 6 * s, 0);
        Rel(h, v - 3 * s, 0, 6 * s);
        break;
    case 4: Box(PaintRectLTRB, h - 2 * s, v - 2 * s, h + 2 * s + 1, v + 2 * s + 1); break;
    case 5: {
        PaintDisc(h, v, SInt16(3 * s));
        const int b = s / 3 + 1;
        Box(EraseRectLTRB, h - 3 * s, v - b, h + 3 * s + 1, v + b + 1);
        Rel(h - 3 * s, v, 6 * s, 0);
        break;
    }
    case 6:
        PaintDisc(h, v, SInt16(2 * s));
        if (s >= 3) Box(PaintRectLTRB, h - 5 * s, v - 1, h + 5 * s + 1, v + 2);
        else Rel(h - 5 * s, v, 10 * s, 0);
        break;
    case 7:
        PaintDisc(h, v, SInt16(2 * s));
        if (s >= 3) Box(PaintRectLTRB, h - 1, v - 4 * s, h + 2, v + 4 * s + 1);
        else Rel(h, v - 4 * s, 0, 8 * s);
        break;
    case 8:
        PaintDisc(h, v, SInt16(2 * s));
        if (s >= 3) Box(EraseRectLTRB, h - s, v - 1, h + s + 1, v + 2);
        else Box(EraseRectLTRB, h - s, v, h + s + 1, v + 1);
        break;
    case 9:
        Rel(h - 2 * s, v - 2 * s, 4 * s, 4 * s);
        Rel(h - 2 * s, v + 2 * s, 4 * s, -4 * s);
        break;
    case 10:
        EraseDisc(h, v, SInt16(4 * s - 1));
        FrameDisc(h, v, SInt16(4 * s));
        break;
    case 11:
        FrameDisc(h, v, SInt16(5 * s));
        FrameDisc(h, v, SInt16(3 * s));
        break;
    case 12: DrawSymbolCross(h, v, s); break;
    case 13: DrawSymbolSquare(h, v, s); break;
    case 14:
        FrameDisc(h, v, SInt16(3 * s));
        Rel(h + 1, v, 3 * s, 3 * s);
        Rel(h - 1, v, -3 * s, 3 * s);
        break;
    case 15:
        Box(FrameRectLTRB, h - 3 * s, v, h + 3 * s + 1, v + 3 * s + 1);
        MoveTo(SInt16(h - 3 * s), v);
        LineTo(SInt16(h - 5 * s), SInt16(v - 2 * s));
        LineTo(SInt16(h + 5 * s), SInt16(v - 2 * s));
        LineTo(SInt16(h + 3 * s), v);
        MoveTo(SInt16(h - 2 * s), SInt16(v - 2 * s));
        LineTo(h, SInt16(v - 4 * s));
        LineTo(SInt16(h + 2 * s), SInt16(v - 2 * s));
        break;
    default: break;
    }
}

void DrawCometSymbol(SInt16 h, SInt16 v, SInt16 s, SInt16 flags)
{
    if (flags & 2) DrawSymbolCross(h, v, s);
    else PaintCircle(h, v, SInt16(2 * s));
}

void DrawAsteroidSymbol(SInt16 h, SInt16 v, SInt16 s, SInt16 flags)
{
    if (flags & 2) DrawSymbolSquare(h, v, s);
    else PaintDisc(h, v, s);
}

void DrawSatelliteSymbol(SInt16 h, SInt16 v, SInt16 s, SInt16 flags)
{
    if (flags & 2) DrawObjectSymbol(14, h, v, s);
    else PaintCircle(h, v, SInt16(2 * s));
}

void DrawSpacecraftSymbol(SInt16 h, SInt16 v, SInt16 s, SInt16 flags)
{
    if (flags & 2) DrawObjectSymbol(15, h, v, s);
    else PaintCircle(h, v, SInt16(2 * s));
}

void DrawSymbolDiscOrSquare(SInt16 h, SInt16 v, SInt16 s, SInt16 square)
{
    const int r = s + s / 2;
    if (square) Box(FrameRectLTRB, h - r, v - r, h + r + 2, v + r + 2);
    else PaintDisc(h, v, s);
}

void DrawCrossSymbol(SInt16 h, SInt16 v, SInt16 s)
{
    Rel(h - 2 * s, v, 4 * s, 0);
    Rel(h, v - 2 * s, 0, 4 * s);
}

void DrawDSOSymbol(SInt16 kind, SInt16 wide, SInt16 h, SInt16 v, SInt16 s)
{
    const bool big = s >= 3;
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: Galaxy(h, v, wide, s); break;
    case 7:
        if (big) {
            Box(FrameOvalLTRB, h - 14, v - 6, h + 15, v + 7);
            Rel(h - 14, v, 28, 0);
            Rel(h, v - 6, 0, 12);
            Box(FrameOvalLTRB, h - 6 * s, v - 3 * s, h + 6 * s + 1, v + 3 * s + 1);
            Rel(h - 6 * s, v, 12 * s, 0);
            Rel(h, v - 3 * s, 0, 6 * s);
        } else {
            Box(FrameOvalLTRB, h - 5, v - 3, h + 6, v + 4);
            Rel(h - 4, v, 8, 0);
            Rel(h, v - 2, 0, 4);
        }
        break;
    case 8:
    case 21:
    case 24:
        if (big) {
            Symmetric(h, v, {{0, 3}, {3, 0}, {0, 9}, {9, 0}, {6, 6}}, true);
            if (wide) OpenClusterRing(h, v, wide, s);
        } else if (wide) {
            Rel(h - 2, v, 4, 0);
            Rel(h, v - 2, 0, 4);
            Symmetric(h, v, {{0, 4}, {4, 0}, {3, 3}, {2, 2}}, false);
        } else {
            Symmetric(h, v, {{0, 1}, {1, 0}, {0, 3}, {3, 0}, {2, 2}}, false);
        }
        break;
    case 9:
    case 10:
    case 19:
    case 22: OpenClusterRing(h, v, wide, s); break;
    case 11:
    case 20:
    case 23:
        if (wide && big) {
            Box(FrameRectLTRB, h - 16, v - 12, h + 16, v + 11);
            Box(FrameRectLTRB, h - 15, v - 11, h + 15, v + 10);
        } else if (wide) {
            Box(FrameRectLTRB, h - 4, v - 3, h + 5, v + 4);
        } else if (big) {
            Box(FrameRectLTRB, h - 11, v - 9, h + 12, v + 8);
            Box(FrameRectLTRB, h - 10, v - 8, h + 11, v + 7);
        } else {
            Box(FrameRectLTRB, h - 3, v - 2, h + 4, v + 3);
        }
        break;
    case 12:
        if (wide && big) {
            Box(FrameOvalLTRB, h - 9, v - 9, h + 10, v + 10);
            Symmetric(h, v, {{10, 0}, {0, 10}, {12, 0}, {0, 12}, {14, 0}, {0, 14}}, true);
        } else if (wide) {
            Box(FrameOvalLTRB, h - 3, v - 3, h + 4, v + 4);
            Symmetric(h, v, {{4, 0}, {0, 4}}, false);
        } else if (big) {
            Box(FrameOvalLTRB, h - 6, v - 6, h + 7, v + 7);
            Symmetric(h, v, {{7, 0}, {0, 7}, {10, 0}, {0, 10}}, true);
        } else {
            Box(FrameOvalLTRB, h - 2, v - 2, h + 3, v + 3);
            Symmetric(h, v, {{3, 0}, {0, 3}}, false);
        }
        break;
    case 13:
        if (wide && big) {
            for (int k = 0; k < 5; ++k) Symmetric(h - 16 + 8 * k, v, {{0, 11}}, true);
            Symmetric(h, v, {{16, 2}, {16, 6}}, true);
        } else if (wide) {
            for (int x = -4; x <= 4; x += 2) Symmetric(h + x, v, {{0, 3}}, false);
            Symmetric(h, v, {{4, 1}}, false);
        } else if (big) {
            for (int k = 0; k < 5; ++k) Symmetric(h - 12 + 6 * k, v, {{0, 9}}, true);
            Symmetric(h, v, {{12, 3}}, true);
        } else {
            for (int x = -3; x <= 3; x += 2) Symmetric(h + x, v, {{0, 2}}, false);
            Symmetric(h, v, {{3, 0}}, false);
        }
        break;
    case 14:
        FrameCircle(h, v, SInt16((wide ? 3 : 2) * s));
        FrameCircle(h, v, SInt16((wide ? 6 : 5) * s));
        break;
    case 15:
    case 16:
    case 17:
    case 18: Symmetric(h, v, {{big ? 4 : 1, big ? 4 : 1}}, big); break;
    case 25:
        if (big) {
            Triangle(h, v - 5, h + 10, v + 5, h - 10, v + 5, false);
            Triangle(h, v - 6, h + 12, v + 6, h - 12, v + 6, false);
        } else {
            Triangle(h, v - 2, h + 4, v + 2, h - 4, v + 2, false);
        }
        break;
    case 26:
        if (big) {
            FrameCircle(h, v, 10);
            FrameCircle(h, v, 11);
            Line(h - 11, v - 11, h + 11, v + 11);
            Line(h - 12, v - 10, h + 10, v + 12);
        } else {
            FrameDisc(h, v, 3);
            Line(h - 4, v - 4, h + 4, v + 4);
        }
        break;
    case 27:
    case 28:
        if (big) {
            for (int dh : {-7, -6}) {
                Rel(h + dh, v - 7, 14, 14);
                Rel(h + dh, v + 7, 14, -14);
            }
        } else {
            Rel(h - 3, v - 3, 6, 6);
            Rel(h - 3, v + 3, 6, -6);
        }
        break;
    default: break;
    }
}

namespace {

// An arrow below right (dir +1) or below left (-1) of the star, and its letter.
void ArrowMarker(SInt16 h, SInt16 v, SInt32 magnitude, SInt16 s, int reach, int dir, char letter, int letterDh,
                 int letterDv)
{
    const int o = (reach - PinShort(SInt16(magnitude / 100), 0, SInt16(reach)) + (s > 1 ? 1 : 0)) * s;
    const int ph = dir > 0 ? h + o + 2 : h - 2 - o, pv = v + o + 2;
    Line(ph + dir * 3 * s, pv, ph, pv);
    Rel(ph, pv, 0, 3 * s);
    Rel(ph, pv, dir * 4 * s, 4 * s);
    const int x = ph + letterDh * s, y = pv + letterDv * s;
    char text[2] = {letter, 0};
    DrawCStringAt(SInt16(x), SInt16(y), text);
    AddPlacedLabel(SInt16(x + 4), SInt16(y - 4), 3, 3);
}

}  // namespace

void DrawArrowMarkerUp(SInt16 h, SInt16 v, SInt32 magnitude, SInt16 s)
{
    ArrowMarker(h, v, magnitude, s, 8, +1, 'v', 8, 11);
}

void DrawArrowMarkerLeft(SInt16 h, SInt16 v, SInt32 magnitude, SInt16 s)
{
    ArrowMarker(h, v, magnitude, s, 10, -1, 'd', -11, 10);
}

void DrawArrowMarkerRight(SInt16 h, SInt16 v, SInt32 magnitude, SInt16 s)
{
    ArrowMarker(h, v, magnitude, s, 10, -1, 'B', -12, 10);
}

void DrawMarkerShape(SInt16 kind, SInt16 h, SInt16 v)
{
    static constexpr int kDir[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    if (kind == 0) {
        Dot(h, v);
    } else if (kind >= 1 && kind <= 8) {
        // A small triangle pointing outwards in its compass direction.
        const int dx = kDir[kind - 1][0], dy = kDir[kind - 1][1];
        Triangle(h + 3 * dx, v + 3 * dy, h - 2 * dy - dx, v + 2 * dx - dy, h + 2 * dy - dx, v - 2 * dx - dy, true);
    } else if (kind == 9) {
        DrawCrossSymbol(h, v, 2);
    } else if (kind == 10) {
        Rel(h - 2, v - 2, 4, 4);
        Rel(h - 2, v + 2, 4, -4);
    } else if (kind == 11) {
        FrameSquare(h, v, 2);
    } else if (kind == 12) {
        FrameCircle(h, v, 3);
    }
}
