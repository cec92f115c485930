/*
 * Evaluates a cubic Bezier in integers and clips a segment to a rectangle; the two share no state.
 * The clipper computes in 64 bits, because products of 32-bit coordinates outgrow 32, and narrows
 * to SInt16 after clipping.
 */
#include "toolkit/geometry.h"

#include <utility>

void EvalBezier3D(const SInt16 points[4][3], SInt16 out[3], SInt16 step)
{
    if (step < 0) step = 0;
    if (step > 64) step = 64;
    // Steps between multiples of 4 fall to the one below: step 30 gives k = 7, as 28 does.
    SInt32 k = step / 4;
    SInt32 j = 16 - k;
    // The weights add up to (j + k) cubed, 4096, which the shift by 12 divides out. Step 32 gives
    // 512, 1536, 1536, 512.
    const SInt32 w[4] = {j * j * j, 3 * j * j * k, 3 * j * k * k, k * k * k};
    for (int c = 0; c < 3; c++) {
        SInt64 sum = 0;
        for (int i = 0; i < 4; i++) sum += SInt64(w[i]) * points[i][c];
        out[c] = SInt16(sum >> 12);
    }
}

static bool Inside(const Rect *r, SInt64 h, SInt64 v)
{
    return h >= r->left && h <= r->right && v >= r->top && v <= r->bottom;
}

// The coordinate of b where a reaches the given value, by linear
// interpolation truncated toward zero.
static SInt64 Interpolate(SInt64 a1, SInt64 b1, SInt64 a2, SInt64 b2, SInt64 a)
{
    // a1 and a2 must differ. From (0, 0) to (100, 50), a left edge at 20 gives v = 50 * 20 / 100 =
    // 10.
    return b1 + (b2 - b1) * (a - a1) / (a2 - a1);
}

SInt16 ClipLineToRect(const Rect *rect, CLineSegment *out, SInt32 fromH, SInt32 fromV, SInt32 toH, SInt32 toV)
{
    if (rect == nullptr || out == nullptr) return 0;
    if (Inside(rect, fromH, fromV) && Inside(rect, toH, toV)) {
        *out = CLineSegment{SInt16(fromH), SInt16(fromV), SInt16(toH), SInt16(toV)};
        return 2;
    }
    SInt64 h1 = fromH, v1 = fromV, h2 = toH, v2 = toV;
    if (h1 > h2) {
        std::swap(h1, h2);
        std::swap(v1, v2);
    }
    const SInt64 left = rect->left, right = rect->right, top = rect->top, bottom = rect->bottom;
    if (h2 < left || h1 > right) return 0;
    if (h1 == h2 || v1 == v2) {
        // Vertical and horizontal segments: clip by range.
        if (h1 < left) h1 = left;
        if (h2 > right) h2 = right;
        SInt64 lo = v1 < v2 ? v1 : v2, hi = v1 < v2 ? v2 : v1;
        if (hi < top || lo > bottom) return 0;
        if (v1 == v2) {
            *out = CLineSegment{SInt16(h1), SInt16(v1), SInt16(h2), SInt16(v2)};
            return 1;
        }
        // lo and hi no longer tell which end was which, so down keeps the segment's direction.
        bool down = v2 > v1;
        if (lo < top) lo = top;
        if (hi > bottom) hi = bottom;
        *out = down ? CLineSegment{SInt16(h1), SInt16(lo), SInt16(h2), SInt16(hi)}
                    : CLineSegment{SInt16(h1), SInt16(hi), SInt16(h2), SInt16(lo)};
        return 1;
    }
    // Left and right sides first, then top and bottom.
    if (h1 < left) {
        v1 = Interpolate(h1, v1, h2, v2, left);
        h1 = left;
    }
    if (h2 > right) {
        v2 = Interpolate(h1, v1, h2, v2, right);
        h2 = right;
    }
    // Testing after the side cuts also catches a line passing a corner. With a rectangle from 0 to
    // 100, (-50, 40) to (40, -50) is cut to v1 = -10, and both ends are then above.
    if ((v1 < top && v2 < top) || (v1 > bottom && v2 > bottom)) return 0;
    // Truncation at the sides can level a slightly sloping segment.
    if (v1 == v2) {
        if (!Inside(rect, h1, v1)) return 0;
    } else {
        for (SInt64 *pv : {&v1, &v2}) {
            SInt64 *ph = (pv == &v1) ? &h1 : &h2;
            SInt64 edge = *pv < top ? top : (*pv > bottom ? bottom : *pv);
            if (edge != *pv) {
                *ph = Interpolate(v1, h1, v2, h2, edge);
                *pv = edge;
            }
        }
    }
    if (!Inside(rect, h1, v1) || !Inside(rect, h2, v2)) return 0;
    *out = CLineSegment{SInt16(h1), SInt16(v1), SInt16(h2), SInt16(v2)};
    return 1;
}
