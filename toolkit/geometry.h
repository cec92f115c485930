// Two small pieces of integer geometry: the fixed-point cubic Bezier that
// smooths the horizon, and the clipping of a segment to a rectangle that keeps
// far-zoomed chart lines inside the port's 16-bit range.
#pragma once

#include "toolbox/mactypes.h"

struct CLineSegment {
    SInt16 fromH, fromV, toH, toV;
};

// points: four control points of three coordinates. step = 4k picks
// t = k/16 (k = 0..16); out = sum of the Bernstein weights (times 4096) times
// the points, shifted right by 12. A step outside 0..64 is pinned.
void EvalBezier3D(const SInt16 points[4][3], SInt16 out[3], SInt16 step);

// 2: both ends inside the rectangle (edges included), out is the segment as
// given; 1: clipped, out is the part inside (ends ordered by h); 0: it misses.
SInt16 ClipLineToRect(const Rect *rect, CLineSegment *out, SInt32 fromH, SInt32 fromV, SInt32 toH, SInt32 toV);
