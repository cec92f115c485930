// The pixel model of rectangles, lines, ovals, arcs and polygons.
#include "qd_test_support.h"
#include "toolbox/memory.h"

#include <algorithm>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

using ShapesTest = QDWorld;

TEST_F(ShapesTest, RectanglesAreHalfOpenAndFramesLieInside)
{
    Rect r{1, 1, 5, 7};  // top, left, bottom, right
    PaintRect(&r);
    EXPECT_EQ(Picture(0, 0, 8, 6), Rows({"........", ".######.", ".######.", ".######.", ".######.", "........"}));
    Clear();
    PenSize(2, 1);
    FrameRect(&r);
    EXPECT_EQ(Picture(0, 0, 8, 6), Rows({"........", ".######.", ".##..##.", ".##..##.", ".######.", "........"}));
    Clear();
    // A frame wider than half the rectangle fills it.
    PenSize(3, 3);
    FrameRect(&r);
    EXPECT_EQ(CountInk(), 24);
    Clear();
    Rect empty{5, 5, 5, 9};
    PaintRect(&empty);
    FrameRect(&empty);
    EXPECT_EQ(CountInk(), 0);
}

TEST_F(ShapesTest, LinesIncludeBothEndsAndThePenHangsBelowRight)
{
    MoveTo(1, 1);
    LineTo(6, 3);
    EXPECT_EQ(Picture(0, 0, 8, 5), Rows({"........", ".##.....", "...##...", ".....##.", "........"}));
    Clear();
    PenSize(2, 2);
    MoveTo(1, 1);
    LineTo(1, 3);
    EXPECT_EQ(Picture(0, 0, 4, 6), Rows({"....", ".##.", ".##.", ".##.", ".##.", "...."}));
    Clear();
    // A line of length zero still sets the pen's pixels; Line is relative.
    MoveTo(10, 10);
    Line(0, 0);
    EXPECT_EQ(CountInk(), 1);
    Line(3, 0);
    EXPECT_EQ(CountInk(), 4);
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 13);
    EXPECT_EQ(pen.v, 10);
    Clear();
    // Drawing a line backwards sets the same pixels as forwards.
    MoveTo(2, 2);
    LineTo(40, 17);
    std::string forward = Picture(0, 0, 64, 64);
    Clear();
    MoveTo(40, 17);
    LineTo(2, 2);
    EXPECT_EQ(Picture(0, 0, 64, 64), forward);
}

TEST_F(ShapesTest, SmallCirclesAreSymmetricAndTouchTheirBox)
{
    int previous = 0;
    for (int r = 1; r <= 14; ++r) {
        Clear();
        // The disc of radius r: box (h - r, v - r, h + r + 1, v + r + 1).
        Rect box{SInt16(30 - r), SInt16(30 - r), SInt16(31 + r), SInt16(31 + r)};
        PaintOval(&box);
        int n = 0;
        for (int v = box.top; v < box.bottom; ++v)
            for (int h = box.left; h < box.right; ++h) {
                bool on = Pixel(h, v) != 0xFFFFFF;
                n += on;
                // Mirror images across both axes and the diagonal.
                ASSERT_EQ(on, Pixel(60 - h, v) != 0xFFFFFF) << "r=" << r;
                ASSERT_EQ(on, Pixel(h, 60 - v) != 0xFFFFFF) << "r=" << r;
                ASSERT_EQ(on, Pixel(v, h) != 0xFFFFFF) << "r=" << r;
            }
        EXPECT_EQ(n, CountInk()) << "nothing outside the box";
        EXPECT_GT(n, previous);
        previous = n;
        EXPECT_NE(Pixel(30, box.top), 0xFFFFFFu);
        EXPECT_NE(Pixel(box.left, 30), 0xFFFFFFu);
        EXPECT_NE(Pixel(30, box.bottom - 1), 0xFFFFFFu);
        // Area within a pixel's worth per row of pi r^2 (r measured to the pixel edge).
        double ideal = M_PI * (r + 0.5) * (r + 0.5);
        EXPECT_NEAR(n, ideal, 2 * (2 * r + 1)) << "r=" << r;
    }
    Clear();
    Rect five{0, 0, 5, 5};
    PaintOval(&five);
    EXPECT_EQ(Picture(0, 0, 5, 5), Rows({".###.", "#####", "#####", "#####", ".###."}));
    Clear();
    // A thin, tall oval still reaches the top and bottom of its box.
    Rect tall{0, 0, 20, 2};
    PaintOval(&tall);
    EXPECT_NE(Pixel(0, 0), 0xFFFFFFu);
    EXPECT_NE(Pixel(1, 19), 0xFFFFFFu);
}

// Every oval up to 48 x 48 holds exactly the pixels whose centres lie in its
// ellipse (an empty row keeps its centre pixels), drawn the first time and
// again from the insets kept for its size.
// A one-pixel line sets, for each step along its longer axis, the pixel whose
// other coordinate is the exact one rounded half away from the line's
// start (the start being the left end, or the top end of a steep line), in
// every direction and at every slope.
TEST_F(ShapesTest, LinesSetTheNearestPixelOfEveryStep)
{
    const int cx = 30, cy = 30;
    for (int k = 0; k < 160; ++k) {
        // The ends run round a square ring 20 pixels out.
        const int side = k / 40, t = k % 40 - 20;
        const int ex = cx + (side == 0 ? t : side == 1 ? 20 : side == 2 ? -t : -20);
        const int ey = cy + (side == 0 ? -20 : side == 1 ? t : side == 2 ? 20 : -t);
        Clear();
        MoveTo(SInt16(cx), SInt16(cy));
        LineTo(SInt16(ex), SInt16(ey));
        int h0 = cx, v0 = cy, h1 = ex, v1 = ey;
        const bool wide = std::abs(h1 - h0) >= std::abs(v1 - v0);
        if (wide ? h1 < h0 : v1 < v0) std::swap(h0, h1), std::swap(v0, v1);
        const int n = std::max(std::abs(h1 - h0), std::abs(v1 - v0));
        std::vector<std::pair<int, int>> want;
        for (int i = 0; i <= n; ++i) {
            const int dMinor = wide ? v1 - v0 : h1 - h0;
            const int q = (2 * i * std::abs(dMinor) + n) / (2 * n);
            const int m = (wide ? v0 : h0) + (dMinor >= 0 ? q : -q);
            want.push_back(wide ? std::pair{h0 + i, m} : std::pair{m, v0 + i});
        }
        for (const auto &[h, v] : want)
            ASSERT_NE(Pixel(h, v), 0xFFFFFFu) << "to " << ex << "," << ey << " at " << h << "," << v;
        EXPECT_EQ(CountInk(), int(want.size())) << "to " << ex << "," << ey;
    }
}

// Thin pens under a one-rectangle clip paint straight into the pixels, line
// by line or as a chain (PolyLineTo); any other clip goes through the general
// box painter. All must set the same pixels for every pen, pattern mode and
// pattern, with the origin moved: for random lines, and for lines chosen to
// meet the clip in each way (long runs cut at both ends, runs inside, lines
// just outside each side where only a wider pen reaches in, lines leaving
// across their minor side, near-diagonal ones and single points).
TEST_F(ShapesTest, ThinLinesPaintWhatTheBoxPainterPaints)
{
    GWorldPtr other = nullptr;
    const Rect bounds{0, 0, 64, 64};
    ASSERT_EQ(NewGWorld(&other, 32, &bounds, nullptr, nullptr, 0), noErr);
    const Pattern grey = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    const Pattern odd = {{0x81, 0x3C, 0x00, 0xFF, 0x18, 0xE7, 0x42, 0x24}};
    const Pattern patterns[] = {qd.black, qd.white, grey, odd};
    const SInt16 modes[] = {patCopy, patOr, patBic, notPatCopy, notPatOr, notPatBic, patXor};
    const SInt16 pens[][2] = {{1, 1}, {2, 2}, {1, 3}, {3, 1}, {4, 4}, {5, 2}};
    const Rect clip{2 - 5, 3 + 7, 61 - 5, 58 + 7};  // local, with the origin at (7, -5)
    // A second clip: the same rectangle and one pixel at (63, 0), outside it.
    RgnHandle split = NewRgn(), corner = NewRgn();
    RectRgn(split, &clip);
    const Rect pixel{0 - 5, 63 + 7, 1 - 5, 64 + 7};
    RectRgn(corner, &pixel);
    UnionRgn(split, corner, split);
    // Separate lines, or one chain of lines through the same random points;
    // or the chosen lines (local coordinates: the clip is h 10..64, v -3..55).
    enum Form { kLines, kChain, kChosen };
    static const SInt16 chosen[][4] = {
        {0, 10, 80, 30},
        {80, 31, -1, 9},
        {12, 0, 60, 7},
        {20, -20, 30, 70},
        {40, 0, 43, 50},
        {-10, 20, 90, 20},
        {30, -20, 30, 80},
        {0, 0, 9, 50},
        {9, 50, 8, -30},
        {12, -10, 60, -4},
        {65, 0, 90, 40},
        {15, 56, 60, 60},
        {0, -20, 9, -4},
        {15, 2, 60, -10},
        {60, 50, 14, 58},
        {11, 0, 50, 30},
        {12, 1, 52, 41},
        {30, 30, 30, 30},
        {0, 0, 0, 0},
        {64, 55, 64, 55},
        {10, -3, 64, 55},
        {64, -3, 10, 55},
        {-200, -90, 300, 140},
        {63, 20, 90, 21},
        {12, 54, 62, 56},
        // Rounded half-way onto the row (column) past the clip at its last column (row).
        {63, 55, 65, 56},
        {64, 54, 65, 56},
    };
    auto draw = [&](GWorldPtr w, bool oneRect, Form form, int pattern, SInt16 mode, const SInt16 *pen) {
        SetGWorld(w, nullptr);
        SetOrigin(0, 0);
        PixMapHandle pm = GetGWorldPixMap(w);
        for (int v = 0; v < 64; ++v)
            for (int h = 0; h < 64; ++h)
                reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] =
                    uint32_t(h * 4) << 16 | uint32_t(v * 4) << 8 | uint32_t((h ^ v) & 0xFF);
        SetOrigin(7, -5);
        if (oneRect) ClipRect(&clip);
        else SetClip(split);
        const RGBColor fore{0x1234, 0xABCD, 0x5678}, back{0xFEDC, 0x0101, 0x8888};
        RGBForeColor(&fore);
        RGBBackColor(&back);
        PenSize(pen[0], pen[1]);
        PenMode(mode);
        PenPat(&patterns[pattern]);
        uint32_t seed = 12345;
        auto next = [&seed] { return int((seed = seed * 1103515245u + 12345u) >> 16) % 150 - 40; };
        if (form == kChosen) {
            // Each line in turn with another fore colour and the pattern's
            // alignment moved (the clip moves with the origin).
            int i = 0;
            for (const SInt16 *l : chosen) {
                const RGBColor other{0x0F0F, 0x4321, 0x9999};
                RGBForeColor(i % 2 ? &other : &fore);
                SetOrigin(SInt16(7 + i / 2 % 2), SInt16(-5 - i / 4 % 2));
                ++i;
                MoveTo(l[0], l[1]);
                LineTo(l[2], l[3]);
            }
        } else if (form == kLines) {
            for (int k = 0; k < 60; ++k) {
                MoveTo(SInt16(next()), SInt16(next()));
                LineTo(SInt16(next()), SInt16(next()));
            }
        } else {
            std::vector<Point> chain(61);
            for (Point &p : chain) p.h = SInt16(next()), p.v = SInt16(next());
            MoveTo(chain[0].h, chain[0].v);
            if (oneRect) {
                PolyLineTo(chain.data() + 1, 60);
            } else {
                for (int k = 1; k <= 60; ++k) LineTo(chain[size_t(k)].h, chain[size_t(k)].v);
            }
        }
        PenNormal();
    };
    auto pixelAt = [](GWorldPtr w, int h, int v) {
        PixMapHandle pm = GetGWorldPixMap(w);
        return reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] & 0xFFFFFF;
    };
    for (Form form : {kLines, kChain, kChosen})
        for (const SInt16 *pen : pens)
            for (SInt16 mode : modes)
                for (int pattern = 0; pattern < 4; ++pattern) {
                    draw(world_, true, form, pattern, mode, pen);
                    draw(other, false, form, pattern, mode, pen);
                    int differ = 0;
                    for (int v = 0; v < 64; ++v)
                        for (int h = 0; h < 64; ++h)
                            differ += !(h == 63 && v == 0) && pixelAt(world_, h, v) != pixelAt(other, h, v);
                    EXPECT_EQ(differ, 0) << (form == kChain   ? "chain"
                                             : form == kLines ? "lines"
                                                              : "chosen")
                                         << " pen " << pen[0] << "x" << pen[1] << " mode " << mode << " pattern "
                                         << pattern;
                }
    SetGWorld(world_, nullptr);
    SetOrigin(0, 0);
    ClipRect(&bounds);
    DisposeRgn(split);
    DisposeRgn(corner);
    DisposeGWorld(other);
}

// A chain drawn with PolyLineTo sets the pixels, leaves the pen and records
// the polygon that MoveTo and a LineTo a point set and record, whatever the
// pen, mode, pattern and clip: a chain that doubles back over itself (xor
// paints its shared pixels twice), repeats a point and runs far outside.
TEST_F(ShapesTest, ChainsDrawWhatTheirLineToWalkDraws)
{
    const Point chain[] = {{10, 10}, {20, 50}, {20, 50}, {12, 12}, {40, -300}, {300, 30}, {5, 60}, {60, 5}, {10, 10}};
    constexpr int n = int(sizeof chain / sizeof chain[0]);
    const Pattern odd = {{0x81, 0x3C, 0x00, 0xFF, 0x18, 0xE7, 0x42, 0x24}};
    struct Case {
        const char *clip;
        SInt16 penW, penH, mode;
        bool patterned, hidden;
    };
    const Case cases[] = {
        {"rect", 1, 1, patCopy, false, false}, {"rect", 1, 1, patXor, false, false},
        {"rect", 2, 3, notPatOr, true, false}, {"rect", 4, 4, patBic, true, false},
        {"rect", 6, 6, patCopy, false, false}, {"rect", 0, 0, patCopy, false, false},
        {"rect", 1, 1, patCopy, false, true},  {"split", 1, 1, patCopy, true, false},
        {"split", 3, 1, patXor, false, false}, {"empty", 1, 1, patCopy, false, false},
        {"rect", 1, 1, srcCopy, true, false},  {"rect", 2, 2, patOr, true, false},
    };
    RgnHandle split = NewRgn(), second = NewRgn();
    const Rect left{0, 0, 64, 30}, right{0, 34, 64, 64}, clip{3, 2, 61, 58}, none{0, 0, 0, 0};
    RectRgn(split, &left);
    RectRgn(second, &right);
    UnionRgn(split, second, split);
    // Draws the chain one way; returns the pixels, the pen and the polygon recorded.
    auto draw = [&](const Case &k, bool asChain, std::vector<MacPolygon::Vertex> &polygon, Point &pen) {
        Clear();
        const std::string clipName = k.clip;
        if (clipName == "rect") ClipRect(&clip);
        else if (clipName == "empty") ClipRect(&none);
        else SetClip(split);
        const RGBColor fore{0x1234, 0xABCD, 0x5678}, back{0xFEDC, 0x0101, 0x8888};
        RGBForeColor(&fore);
        RGBBackColor(&back);
        PenSize(k.penW, k.penH);
        PenMode(k.mode);
        if (k.patterned) PenPat(&odd);
        if (k.hidden) HidePen();
        for (int pass = 0; pass < 2; ++pass) {
            // The second pass records a polygon instead of drawing.
            PolyHandle poly = pass ? OpenPoly() : nullptr;
            MoveTo(chain[0].h, chain[0].v);
            if (asChain) PolyLineTo(chain + 1, n - 1);
            else
                for (int i = 1; i < n; ++i) LineTo(chain[i].h, chain[i].v);
            if (!pass) GetPen(&pen);
            if (!poly) continue;
            ClosePoly();
            polygon = (*poly)->points;
            KillPoly(poly);
        }
        if (k.hidden) ShowPen();
        std::string pixels;
        for (int v = 0; v < 64; ++v)
            for (int h = 0; h < 64; ++h) pixels += std::to_string(Pixel(h, v)) + ",";
        const Rect all{0, 0, 64, 64};
        ClipRect(&all);
        return pixels;
    };
    for (const Case &k : cases) {
        std::vector<MacPolygon::Vertex> walkPolygon, chainPolygon;
        Point walkPen{}, chainPen{};
        const std::string walk = draw(k, false, walkPolygon, walkPen);
        const std::string drawn = draw(k, true, chainPolygon, chainPen);
        const std::string what = std::string(k.clip) + " pen " + std::to_string(k.penW) + "x" + std::to_string(k.penH) +
                                 " mode " + std::to_string(k.mode);
        EXPECT_TRUE(drawn == walk) << what;
        EXPECT_EQ(chainPen.h, walkPen.h) << what;
        EXPECT_EQ(chainPen.v, walkPen.v) << what;
        ASSERT_EQ(chainPolygon.size(), walkPolygon.size()) << what;
        for (size_t i = 0; i < walkPolygon.size(); ++i)
            EXPECT_TRUE(chainPolygon[i].h == walkPolygon[i].h && chainPolygon[i].v == walkPolygon[i].v) << what;
    }
    DisposeRgn(split);
    DisposeRgn(second);
}

TEST_F(ShapesTest, OvalsHoldThePixelCentresInsideTheirEllipse)
{
    for (int round = 0; round < 2; ++round)
        for (int w = 1; w <= 48; ++w)
            for (int h = 1; h <= 48; ++h) {
                Clear();
                Rect box{2, 3, SInt16(2 + h), SInt16(3 + w)};
                PaintOval(&box);
                for (int y = 0; y < h; ++y) {
                    const int64_t Y = 2 * y + 1 - h;
                    int first = w, last = -1;
                    for (int x = 0; x < w; ++x) {
                        const int64_t X = 2 * x + 1 - w;
                        if (X * X * h * h + Y * Y * w * w <= int64_t(w) * w * h * h)
                            first = std::min(first, x), last = x;
                    }
                    if (last < 0) first = (w - 1) / 2, last = w - 1 - first;
                    for (int x = -1; x <= w; ++x)
                        ASSERT_EQ(Pixel(3 + x, 2 + y) != 0xFFFFFF, x >= first && x <= last)
                            << w << " x " << h << " row " << y << " column " << x << " round " << round;
                }
            }
}

TEST_F(ShapesTest, FramedOvalsHaveNoGapsAndStayInside)
{
    for (int w : {4, 7, 12, 25, 40}) {
        for (int h : {3, 8, 21, 40}) {
            Clear();
            Rect box{10, 10, SInt16(10 + h), SInt16(10 + w)};
            FrameOval(&box);
            Rect outside = box;
            InsetRect(&outside, -1, -1);
            EXPECT_EQ(CountInk(outside.left, outside.top, outside.right, outside.bottom), CountInk()) << w << "x" << h;
            // The outline is closed: paint from outside through white pixels
            // (4-connected) and the centre must stay unreached.
            std::vector<int> seen(64 * 64, 0), stack{0};
            seen[0] = 1;
            while (!stack.empty()) {
                int p = stack.back();
                stack.pop_back();
                int ph = p % 64, pv = p / 64;
                const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto &d : nb) {
                    int qh = ph + d[0], qv = pv + d[1];
                    if (qh < 0 || qv < 0 || qh >= 64 || qv >= 64 || seen[qv * 64 + qh] || Pixel(qh, qv) != 0xFFFFFF)
                        continue;
                    seen[qv * 64 + qh] = 1;
                    stack.push_back(qv * 64 + qh);
                }
            }
            EXPECT_FALSE(seen[(10 + h / 2) * 64 + 10 + w / 2]) << w << "x" << h;
            // The inside is untouched.
            EXPECT_EQ(Pixel(10 + w / 2, 10 + h / 2), 0xFFFFFFu) << w << "x" << h;
        }
    }
}

TEST_F(ShapesTest, ArcsFollowClockwiseAnglesFromTwelve)
{
    Rect box{10, 10, 31, 31};
    PaintArc(&box, 0, 90);  // the top-right quarter
    EXPECT_NE(Pixel(25, 15), 0xFFFFFFu);
    EXPECT_EQ(Pixel(15, 15), 0xFFFFFFu);
    EXPECT_EQ(Pixel(25, 25), 0xFFFFFFu);
    EXPECT_EQ(Pixel(15, 25), 0xFFFFFFu);
    int quarter = CountInk();
    Clear();
    PaintArc(&box, 90, -90);  // negative arcs run anticlockwise: the same quarter
    EXPECT_EQ(CountInk(), quarter);
    Clear();
    PaintArc(&box, 180, 90);  // the bottom-left quarter
    EXPECT_NE(Pixel(15, 25), 0xFFFFFFu);
    EXPECT_EQ(Pixel(25, 15), 0xFFFFFFu);
    Clear();
    PaintArc(&box, 0, 360);
    int whole = CountInk();
    Clear();
    PaintOval(&box);
    EXPECT_EQ(CountInk(), whole);
    Clear();
    FrameArc(&box, 270, 90);  // the top-left part of the outline only
    EXPECT_NE(Pixel(10, 20), 0xFFFFFFu);
    EXPECT_EQ(Pixel(30, 20), 0xFFFFFFu);
    EXPECT_EQ(Pixel(15, 15), 0xFFFFFFu);

    SInt16 angle;
    Rect wide{0, 0, 40, 80};  // angles are relative to the rectangle's shape
    PtToAngle(&wide, Point{0, 40}, &angle);
    EXPECT_EQ(angle, 0);
    PtToAngle(&wide, Point{20, 80}, &angle);
    EXPECT_EQ(angle, 90);
    PtToAngle(&wide, Point{40, 80}, &angle);
    EXPECT_EQ(angle, 135);
    PtToAngle(&wide, Point{0, 0}, &angle);
    EXPECT_EQ(angle, 315);
}

TEST_F(ShapesTest, PolygonsFillEvenOddAndFrameWithThePen)
{
    // A pentagram: its centre is crossed twice and stays empty.
    PolyHandle star = OpenPoly();
    const int pts[][2] = {{32, 2}, {50, 58}, {2, 22}, {62, 22}, {14, 58}, {32, 2}};
    MoveTo(SInt16(pts[0][0]), SInt16(pts[0][1]));
    for (int i = 1; i < 6; ++i) LineTo(SInt16(pts[i][0]), SInt16(pts[i][1]));
    ClosePoly();
    EXPECT_EQ(CountInk(), 0) << "recording a polygon draws nothing";
    EXPECT_EQ((*star)->polyBBox.left, 2);
    EXPECT_EQ((*star)->polyBBox.bottom, 58);
    PaintPoly(star);
    EXPECT_EQ(Pixel(32, 34), 0xFFFFFFu);
    EXPECT_NE(Pixel(32, 10), 0xFFFFFFu);
    EXPECT_NE(Pixel(10, 24), 0xFFFFFFu);
    Clear();
    FramePoly(star);
    EXPECT_NE(Pixel(32, 2), 0xFFFFFFu);
    EXPECT_NE(Pixel(62, 22), 0xFFFFFFu);
    KillPoly(star);

    // A polygon tracing a rectangle fills exactly PaintRect's pixels.
    Clear();
    PolyHandle sq = OpenPoly();
    MoveTo(3, 4);
    LineTo(13, 4);
    LineTo(13, 9);
    LineTo(3, 9);
    LineTo(3, 4);
    ClosePoly();
    OffsetPoly(sq, 2, 1);
    PaintPoly(sq);
    std::string poly = Picture(0, 0, 20, 12);
    Clear();
    Rect r{5, 5, 10, 15};
    PaintRect(&r);
    EXPECT_EQ(Picture(0, 0, 20, 12), poly);
    KillPoly(sq);
}

TEST_F(ShapesTest, LargePolygonsWithFarCoordinatesDoNotWrap)
{
    PolyHandle p = OpenPoly();
    MoveTo(0, 0);
    for (int i = 1; i <= 20000; ++i) {
        // A saw blade along the top, far wider than the world; then close through the world.
        LineTo(SInt16(std::min(i, 32000)), SInt16(i % 2 ? 2 : 0));
    }
    LineTo(20000, 40);
    LineTo(0, 40);
    LineTo(0, 0);
    ClosePoly();
    EXPECT_EQ((*p)->points.size(), 20004u);
    OffsetPoly(p, 30000, 0);  // vertices beyond the 16-bit range inside
    OffsetPoly(p, -30000, 0);
    PaintPoly(p);
    EXPECT_NE(Pixel(30, 30), 0xFFFFFFu);
    EXPECT_EQ(Pixel(30, 50), 0xFFFFFFu);
    KillPoly(p);
}

TEST_F(ShapesTest, RoundRectsRoundTheirCornersOnly)
{
    Rect r{0, 0, 10, 20};
    PaintRoundRect(&r, 6, 6);
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(19, 9), 0xFFFFFFu);
    EXPECT_NE(Pixel(10, 0), 0xFFFFFFu);
    EXPECT_NE(Pixel(0, 5), 0xFFFFFFu);
    Clear();
    FrameRoundRect(&r, 6, 6);
    EXPECT_EQ(Pixel(10, 5), 0xFFFFFFu);
    EXPECT_NE(Pixel(10, 9), 0xFFFFFFu);
}

TEST_F(ShapesTest, HiddenPenDrawsNothingAndClipRectLimits)
{
    HidePen();
    Rect r{0, 0, 10, 10};
    PaintRect(&r);
    MoveTo(0, 0);
    LineTo(20, 20);
    EXPECT_EQ(CountInk(), 0);
    ShowPen();
    Rect clip{2, 2, 5, 6};
    ClipRect(&clip);
    PaintRect(&r);
    EXPECT_EQ(CountInk(), 12);
    RGBColor red{0xFFFF, 0, 0};
    SetCPixel(1, 1, &red);  // outside the clip
    SetCPixel(3, 3, &red);
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFu);
    EXPECT_EQ(Pixel(3, 3), 0xFF0000u);
    RGBColor got;
    GetCPixel(3, 3, &got);
    EXPECT_EQ(got.red, 0xFFFF);
    EXPECT_EQ(got.green, 0);
}

// Painting many rectangles at once leaves the pixels and the recorded picture
// as one PaintRect each would, overlapping and empty ones included, in the
// modes that paint a pixel once and those (inverting, blending) that do not.
TEST_F(ShapesTest, PaintRectsPaintsAsOnePaintRectEach)
{
    GWorldPtr other = nullptr;
    const Rect bounds{0, 0, 64, 64};
    ASSERT_EQ(NewGWorld(&other, 32, &bounds, nullptr, nullptr, 0), noErr);
    const Pattern grey = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    const Rect rects[] = {{5, 5, 8, 8},     {6, 6, 9, 9},   {10, 40, 10, 50}, {20, 20, 21, 21},
                          {30, 50, 45, 70}, {-3, -3, 2, 2}, {50, 10, 52, 30}, {20, 20, 21, 21}};
    // Two clip rectangles: the region path as well as the single box.
    RgnHandle clip = NewRgn(), second = NewRgn();
    const Rect a{0, 0, 40, 64}, b{44, 0, 64, 30};
    RectRgn(clip, &a);
    RectRgn(second, &b);
    UnionRgn(clip, second, clip);
    auto draw = [&](GWorldPtr w, bool together, SInt16 mode, const Pattern &pat, bool split) {
        SetGWorld(w, nullptr);
        PixMapHandle pm = GetGWorldPixMap(w);
        for (int v = 0; v < 64; ++v)
            for (int h = 0; h < 64; ++h)
                reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] =
                    uint32_t(h * 4) << 16 | uint32_t(v * 4) << 8 | uint32_t((h ^ v) & 0xFF);
        if (split) SetClip(clip);
        else ClipRect(&bounds);
        const RGBColor fore{0x1234, 0xABCD, 0x5678}, back{0xFEDC, 0x0101, 0x8888};
        RGBForeColor(&fore);
        RGBBackColor(&back);
        PenMode(mode);
        PenPat(&pat);
        PicHandle pic = OpenPicture(&bounds);
        if (together) PaintRects(rects, int(std::size(rects)));
        else
            for (const Rect &r : rects) PaintRect(&r);
        ClosePicture();
        std::string bytes(reinterpret_cast<const char *>(*pic), size_t(GetHandleSize(Handle(pic))));
        KillPicture(pic);
        if (together) PaintRects(rects, int(std::size(rects)));
        else
            for (const Rect &r : rects) PaintRect(&r);
        PenNormal();
        ClipRect(&bounds);
        return bytes;
    };
    auto pixels = [](GWorldPtr w) {
        PixMapHandle pm = GetGWorldPixMap(w);
        std::vector<uint32_t> p;
        for (int v = 0; v < 64; ++v)
            for (int h = 0; h < 64; ++h)
                p.push_back(reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h]);
        return p;
    };
    for (SInt16 mode : {patCopy, patOr, patBic, notPatCopy, patXor, blend})
        for (const Pattern *pat : {static_cast<const Pattern *>(&qd.black), &grey})
            for (bool split : {false, true}) {
                const std::string together = draw(world_, true, mode, *pat, split);
                const std::string oneByOne = draw(other, false, mode, *pat, split);
                EXPECT_EQ(together, oneByOne) << "mode " << mode;
                EXPECT_EQ(pixels(world_), pixels(other)) << "mode " << mode << " split " << split;
            }
    SetGWorld(world_, nullptr);
    PaintRects(nullptr, 3);
    PaintRects(rects, 0);
    DisposeRgn(clip);
    DisposeRgn(second);
    DisposeGWorld(other);
}
