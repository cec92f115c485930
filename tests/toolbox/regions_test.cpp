// Region arithmetic, recorded regions, and drawing regions.
#include "qd_test_support.h"

using RegionsTest = QDWorld;

namespace {
// The caller owns the new region and must pass it to DisposeRgn. Arguments run left, top, right,
// bottom, unlike the fields of a Rect.
RgnHandle RectRegion(SInt16 l, SInt16 t, SInt16 r, SInt16 b)
{
    RgnHandle h = NewRgn();
    SetRectRgn(h, l, t, r, b);
    return h;
}
}  // namespace

TEST_F(RegionsTest, SetOperationsAndQueries)
{
    RgnHandle a = RectRegion(0, 0, 10, 10), b = RectRegion(5, 5, 15, 15), d = NewRgn();
    EXPECT_TRUE(EmptyRgn(d));
    UnionRgn(a, b, d);
    EXPECT_EQ((*d)->rgnBBox.right, 15);
    EXPECT_TRUE(PtInRgn(Point{12, 12}, d));
    EXPECT_FALSE(PtInRgn(Point{2, 12}, d));  // v=2, h=12 lies in the notch
    SectRgn(a, b, d);
    RgnHandle expect = RectRegion(5, 5, 10, 10);
    EXPECT_TRUE(EqualRgn(d, expect));
    DiffRgn(a, b, d);
    EXPECT_TRUE(PtInRgn(Point{2, 2}, d));
    EXPECT_FALSE(PtInRgn(Point{7, 7}, d));
    // XorRgn drops the shared square from 5 to 10, so a point of that square is out while both
    // squares' own parts stay in.
    XorRgn(a, b, d);
    EXPECT_FALSE(PtInRgn(Point{7, 7}, d));
    EXPECT_TRUE(PtInRgn(Point{12, 12}, d));
    EXPECT_TRUE(PtInRgn(Point{2, 2}, d));
    // Rect fields run top, left, bottom, right: this one spans rows 6 to 8 and columns 11 to 13,
    // which only b covers.
    Rect inside{6, 11, 8, 13}, away{40, 40, 50, 50};
    EXPECT_TRUE(RectInRgn(&inside, d));
    EXPECT_FALSE(RectInRgn(&away, d));
    OffsetRgn(expect, -5, -5);
    EXPECT_EQ((*expect)->rgnBBox.left, 0);
    // Two come off each side and three off top and bottom: 0..10 becomes 2..8 across and 3..7
    // down. That is too small for the next inset by 10, which must leave an empty region, not an
    // inverted one.
    InsetRgn(a, 2, 3);
    EXPECT_EQ((*a)->rgnBBox.left, 2);
    EXPECT_EQ((*a)->rgnBBox.top, 3);
    EXPECT_EQ((*a)->rgnBBox.right, 8);
    InsetRgn(a, 10, 10);
    EXPECT_TRUE(EmptyRgn(a));
    // Insetting an L-shaped region shrinks every part of it.
    UnionRgn(b, expect, d);
    // The parts are 0..5 and 5..15 squared, and shrink to 1..4 and 6..14. Pixel 5,5 goes until the
    // outset by 1 brings it back.
    InsetRgn(d, 1, 1);
    EXPECT_FALSE(PtInRgn(Point{5, 5}, d));
    EXPECT_TRUE(PtInRgn(Point{6, 6}, d));
    InsetRgn(d, -1, -1);
    EXPECT_TRUE(PtInRgn(Point{5, 5}, d));
    CopyRgn(b, d);
    EXPECT_TRUE(EqualRgn(b, d));
    SetEmptyRgn(d);
    EXPECT_TRUE(EmptyRgn(d));
    for (RgnHandle h : {a, b, d, expect}) DisposeRgn(h);
}

TEST_F(RegionsTest, OpenRgnRecordsFramedShapesAsOutlines)
{
    RgnHandle rgn = NewRgn();
    OpenRgn();
    Rect outer{0, 0, 20, 20}, hole{5, 5, 15, 15};
    FrameRect(&outer);
    FrameOval(&hole);  // a shape inside another cuts a hole
    CloseRgn(rgn);
    EXPECT_EQ(CountInk(), 0) << "recording a region draws nothing";
    EXPECT_TRUE(PtInRgn(Point{2, 2}, rgn));
    EXPECT_FALSE(PtInRgn(Point{10, 10}, rgn));
    EXPECT_TRUE(PtInRgn(Point{5, 5}, rgn));  // the oval's corner is outside the oval

    // Lines recorded into a region close into polygons.
    OpenRgn();
    MoveTo(30, 30);
    LineTo(50, 30);
    LineTo(40, 50);
    LineTo(30, 30);
    CloseRgn(rgn);
    EXPECT_TRUE(PtInRgn(Point{35, 40}, rgn));
    // Point takes v first: at row 45 the triangle's left side is near column 37, so column 32 is
    // outside.
    EXPECT_FALSE(PtInRgn(Point{45, 32}, rgn));

    PaintRgn(rgn);
    EXPECT_NE(Pixel(40, 35), 0xFFFFFFu);
    EXPECT_EQ(Pixel(32, 45), 0xFFFFFFu);
    Clear();
    PenSize(2, 2);
    RgnHandle sq = RectRegion(10, 10, 20, 20);
    FrameRgn(sq);
    // The 2-pixel frame lies inside the 10 by 10 square, leaving a 6 by 6 middle unpainted.
    EXPECT_EQ(CountInk(), 100 - 36);
    DisposeRgn(sq);
    DisposeRgn(rgn);
}

TEST_F(RegionsTest, ClipRegionsShapeDrawing)
{
    RgnHandle clip = NewRgn();
    Rect c{0, 0, 64, 64};
    OpenRgn();
    FrameOval(&c);
    CloseRgn(clip);
    SetClip(clip);
    Rect all{0, 0, 64, 64};
    PaintRect(&all);
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
    EXPECT_NE(Pixel(32, 32), 0xFFFFFFu);
    RgnHandle got = NewRgn();
    GetClip(got);
    EXPECT_TRUE(EqualRgn(got, clip));
    DisposeRgn(got);
    DisposeRgn(clip);
}
