// The fixed-point Bezier and the segment clipper.
#include <gtest/gtest.h>

#include "toolkit/geometry.h"

namespace {

TEST(Bezier, EndsMiddleAndPinnedSteps)
{
    const SInt16 p[4][3] = {{0, 0, 32000}, {1000, 2000, 3000}, {-4000, 500, 0}, {32000, -32000, 7}};
    SInt16 out[3];
    EvalBezier3D(p, out, 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 32000);
    EvalBezier3D(p, out, 64);
    EXPECT_EQ(out[0], 32000);
    EXPECT_EQ(out[1], -32000);
    EXPECT_EQ(out[2], 7);
    // k = 8: weights 512, 1536, 1536, 512.
    EvalBezier3D(p, out, 32);
    EXPECT_EQ(out[0], SInt16((512 * 0 + 1536 * 1000 + 1536 * -4000 + 512 * 32000) >> 12));
    EXPECT_EQ(out[1], SInt16((1536 * 2000 + 1536 * 500 + 512 * -32000) >> 12));
    SInt16 pinned[3];
    EvalBezier3D(p, pinned, 500);
    EXPECT_EQ(pinned[0], 32000);
    EvalBezier3D(p, pinned, -4);
    EXPECT_EQ(pinned[2], 32000);
}

TEST(ClipLine, Cases)
{
    const Rect r{10, 10, 110, 210};  // top, left, bottom, right
    CLineSegment s;
    EXPECT_EQ(ClipLineToRect(&r, &s, 200, 20, 10, 110), 2);
    EXPECT_EQ(s.fromH, 200);
    EXPECT_EQ(s.toV, 110);
    EXPECT_EQ(ClipLineToRect(&r, &s, -50, 20, 5, 100), 0);  // wholly left
    EXPECT_EQ(ClipLineToRect(&r, &s, 20, -50, 200, 0), 0);  // wholly above
    EXPECT_EQ(ClipLineToRect(&r, &s, 0, 60, 300, 60), 1);   // horizontal
    EXPECT_EQ(s.fromH, 10);
    EXPECT_EQ(s.toH, 210);
    EXPECT_EQ(ClipLineToRect(&r, &s, 50, 500, 50, -500), 1);  // vertical, upward
    EXPECT_EQ(s.fromV, 110);
    EXPECT_EQ(s.toV, 10);
    EXPECT_EQ(ClipLineToRect(&r, &s, 50, 300, 50, 200), 0);  // vertical, below
    // A diagonal through the corners of a larger square.
    EXPECT_EQ(ClipLineToRect(&r, &s, -90, -90, 310, 310), 1);
    EXPECT_EQ(s.fromH, 10);
    EXPECT_EQ(s.fromV, 10);
    EXPECT_EQ(s.toH, 110);
    EXPECT_EQ(s.toV, 110);
    // Coordinates beyond 16 bits, as a far-zoomed chart produces.
    EXPECT_EQ(ClipLineToRect(&r, &s, -1000000, 60, 1000000, 62), 1);
    EXPECT_EQ(s.fromH, 10);
    EXPECT_EQ(s.toH, 210);
    EXPECT_EQ(s.fromV, 61);
    // Crossing the corner region outside: misses.
    EXPECT_EQ(ClipLineToRect(&r, &s, 0, 5, 20, -5), 0);
}

}  // namespace
