// Rectangle and point arithmetic. Rectangles are half-open; an empty
// rectangle (right <= left or bottom <= top) contains nothing.
#include "toolbox/quickdraw.h"

#include <algorithm>
#include <cmath>

// Does rectangle and point arithmetic in 16-bit coordinates, without touching a port or any shared
// state. Results are written through a pointer, in place or to a separate destination, and the yes
// or no questions come back as a Boolean. Brace lists put the vertical value first (top, left,
// bottom, right for a Rect, v, h for a Point), while the setters take the horizontal value first.
// MapRect maps two corners through MapPt.
void SetRect(Rect *r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) { *r = Rect{top, left, bottom, right}; }

void OffsetRect(Rect *r, SInt16 dh, SInt16 dv)
{
    r->left = SInt16(r->left + dh);
    r->right = SInt16(r->right + dh);
    r->top = SInt16(r->top + dv);
    r->bottom = SInt16(r->bottom + dv);
}

void InsetRect(Rect *r, SInt16 dh, SInt16 dv)
{
    r->left = SInt16(r->left + dh);
    r->right = SInt16(r->right - dh);
    r->top = SInt16(r->top + dv);
    r->bottom = SInt16(r->bottom - dv);
    // An inset that uses up a side gives the zero rectangle, not an inverted one: left 0 and right
    // 10 inset by 5 meet at 5.
    if (r->left >= r->right || r->top >= r->bottom) *r = Rect{0, 0, 0, 0};
}

Boolean SectRect(const Rect *a, const Rect *b, Rect *dst)
{
    // Built in a local first, so dst may be the same rectangle as a or b.
    Rect r{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
           std::min(a->right, b->right)};
    if (r.left >= r.right || r.top >= r.bottom) {
        *dst = Rect{0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

void UnionRect(const Rect *a, const Rect *b, Rect *dst)
{
    *dst = Rect{std::min(a->top, b->top), std::min(a->left, b->left), std::max(a->bottom, b->bottom),
                std::max(a->right, b->right)};
}

Boolean PtInRect(Point pt, const Rect *r)
{
    return pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom ? TRUE : FALSE;
}

void Pt2Rect(Point a, Point b, Rect *dst)
{
    *dst = Rect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

Boolean EqualRect(const Rect *a, const Rect *b)
{
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right ? TRUE : FALSE;
}

Boolean EmptyRect(const Rect *r) { return r->left >= r->right || r->top >= r->bottom ? TRUE : FALSE; }

void AddPt(Point src, Point *dst)
{
    dst->h = SInt16(dst->h + src.h);
    dst->v = SInt16(dst->v + src.v);
}

void SubPt(Point src, Point *dst)
{
    dst->h = SInt16(dst->h - src.h);
    dst->v = SInt16(dst->v - src.v);
}

void SetPt(Point *pt, SInt16 h, SInt16 v) { *pt = Point{v, h}; }

Boolean EqualPt(Point a, Point b) { return a.h == b.h && a.v == b.v ? TRUE : FALSE; }

// The angle of a point seen from the rectangle's centre, clockwise from 12 o'clock,
// scaled to the rectangle so that its corners lie at 45, 135, 225 and 315 degrees.
void PtToAngle(const Rect *r, Point pt, SInt16 *angle)
{
    double w = double(r->right) - r->left, h = double(r->bottom) - r->top;
    double cx = (double(r->left) + r->right) / 2, cy = (double(r->top) + r->bottom) / 2;
    double dx = pt.h - cx, dy = pt.v - cy;
    if (w > 0 && h > 0) {
        dx /= w;
        dy /= h;
    }
    if (dx == 0 && dy == 0) {
        *angle = 0;
        return;
    }
    // Vertical coordinates grow downward, hence -dy. The top right corner scales to dx 0.5, dy
    // -0.5, which gives 45 degrees.
    double deg = std::atan2(dx, -dy) * 180.0 / M_PI;
    if (deg < 0) deg += 360.0;
    // Rounding can reach 360, as 359.6 does, and that is folded to 0.
    int a = int(std::lround(deg));
    *angle = SInt16(a >= 360 ? a - 360 : a);
}

void MapPt(Point *pt, const Rect *src, const Rect *dst)
{
    int32_t sw = src->right - src->left, sh = src->bottom - src->top;
    int32_t dw = dst->right - dst->left, dh = dst->bottom - dst->top;
    if (sw == 0 || sh == 0) return;
    // Multiplying before dividing keeps the fraction until the end: h 3 from 0..10 into 100..150
    // gives 100 + 3 * 50 / 10 = 115.
    pt->h = SInt16(dst->left + (int32_t(pt->h) - src->left) * dw / sw);
    pt->v = SInt16(dst->top + (int32_t(pt->v) - src->top) * dh / sh);
}

void MapRect(Rect *r, const Rect *src, const Rect *dst)
{
    Point tl{r->top, r->left}, br{r->bottom, r->right};
    MapPt(&tl, src, dst);
    MapPt(&br, src, dst);
    *r = Rect{tl.v, tl.h, br.v, br.h};
}
