/*
 * Works out sizes, centres, scaling and pinning for 16-bit rectangles and points. Sums are formed
 * in a wider type and narrowed last, so they cannot overflow on the way.
 */
#include "toolkit/rectpoints.h"

#include <cmath>
#include <cstdlib>

#include "engine/angles.h"
#include "toolbox/quickdraw.h"
#include "toolkit/port_scope.h"

SInt32 PointDistanceL1(Point a, Point b) { return std::abs(SInt32(a.h) - b.h) + std::abs(SInt32(a.v) - b.v); }

Boolean EqualPoints(Point a, Point b) { return a.h == b.h && a.v == b.v; }

SInt16 RectWidth(const Rect *r) { return SInt16(r->right - r->left); }

SInt16 RectHeight(const Rect *r) { return SInt16(r->bottom - r->top); }

// The fraction is dropped: 10 by 10 gives 14 from 14.14.
SInt16 RectDiagonal(const Rect *r)
{
    double w = double(r->right) - r->left;
    double h = double(r->bottom) - r->top;
    return SInt16(std::floor(std::sqrt(w * w + h * h)));
}

// Division truncates toward zero, so sides -3 and 0 give -1.
SInt16 RectCenterH(const Rect *r) { return SInt16((SInt32(r->left) + r->right) / 2); }

SInt16 RectCenterV(const Rect *r) { return SInt16((SInt32(r->top) + r->bottom) / 2); }

// The limits come before the rounding, so a huge product lands on the nearest 16-bit end instead
// of wrapping.
static SInt16 PinToShort(double x)
{
    SInt32 v = RoundToLong(x < -32768.0 ? -32768.0 : (x > 32767.0 ? 32767.0 : x));
    return SInt16(v);
}

void ScaleRectSize(Rect *r, double factor)
{
    r->right = PinToShort(r->left + (double(r->right) - r->left) * factor);
    r->bottom = PinToShort(r->top + (double(r->bottom) - r->top) * factor);
}

static SInt16 Pin(SInt16 v, SInt16 lo, SInt16 hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

Boolean PinRectToRect(Rect *r, const Rect *bounds)
{
    r->left = Pin(r->left, bounds->left, bounds->right);
    r->right = Pin(r->right, bounds->left, bounds->right);
    r->top = Pin(r->top, bounds->top, bounds->bottom);
    r->bottom = Pin(r->bottom, bounds->top, bounds->bottom);
    return r->left < r->right && r->top < r->bottom;
}

void LocalToGlobalInPort(GrafPort *port, SInt16 *h, SInt16 *v)
{
    if (port == nullptr || h == nullptr || v == nullptr) return;
    CPortScope scope(port);
    Point p;
    p.h = *h;
    p.v = *v;
    LocalToGlobal(&p);
    *h = p.h;
    *v = p.v;
}
