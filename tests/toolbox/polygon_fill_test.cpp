// Filled polygons: every way of filling one (straight into the pixels, as
// boxes, as a recorded region, from a list of points) paints the pixels the
// even-odd row rule gives, written out plainly here as the reference.
#include "qd_test_support.h"
#include "toolbox/memory.h"
#include "toolbox/quickdraw_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Vertex = MacPolygon::Vertex;
using Outline = std::vector<Vertex>;

constexpr int kSize = 64;

// The rule: a pixel is inside when its centre lies between an odd number of
// the outline's edges to its left on its row; an edge from a to b crosses
// the rows whose centres lie in [a.v, b.v), at a.h + (centre - a.v) * slope.
// The runs of row y, left to right, empty ones left out.
std::vector<std::pair<long, long>> ReferenceRuns(const Outline &pts, int y)
{
    std::vector<std::pair<long, long>> runs;
    const size_t n = pts.size();
    if (n < 3) return runs;
    const double yc = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < n; ++i) {
        Vertex a = pts[i], b = pts[(i + 1) % n];
        if (a.v == b.v) continue;
        if (a.v > b.v) std::swap(a, b);
        if (y < a.v || y >= b.v) continue;
        const double slope = (double(b.h) - double(a.h)) / (double(b.v) - double(a.v));
        xs.push_back(double(a.h) + (yc - double(a.v)) * slope);
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        const long x1 = long(std::ceil(xs[i] - 0.5)), x2 = long(std::ceil(xs[i + 1] - 0.5));
        if (x1 < x2) runs.emplace_back(x1, x2);
    }
    return runs;
}

// The rule's pixels of the port, for an outline in local coordinates.
std::vector<bool> ReferenceFill(const Outline &pts, int originH, int originV)
{
    std::vector<bool> ink(kSize * kSize, false);
    for (int row = 0; row < kSize; ++row)
        for (const auto &[x1, x2] : ReferenceRuns(pts, row + originV))
            for (long x = std::max(x1, long(originH)); x < std::min(x2, long(originH + kSize)); ++x)
                ink[size_t(row * kSize + (x - originH))] = true;
    return ink;
}

struct Case {
    const char *name;
    Outline pts;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases = {
        {"concave arrow", {{4, 30}, {30, 4}, {56, 30}, {40, 30}, {40, 58}, {20, 58}, {20, 30}}},
        {"pentagram, centre crossed twice", {{32, 2}, {50, 58}, {2, 22}, {62, 22}, {14, 58}}},
        {"bow tie, edges crossing mid-row", {{3, 5}, {60, 50}, {60, 7}, {3, 44}}},
        {"figure eight of two loops", {{5, 5}, {30, 5}, {30, 30}, {55, 30}, {55, 55}, {30, 55}, {30, 30}, {5, 30}}},
        {"two parts with empty rows between",
         {{10, 2}, {20, 12}, {0, 12}, {10, 2}, {10, 40}, {20, 50}, {0, 50}, {10, 40}}},
        {"clipped on every side", {{-40, 20}, {30, -50}, {110, 25}, {35, 120}}},
        {"far vertices pinned at the 16-bit edge", {{-32000, -32000}, {32000, 10}, {-32000, 32000}}},
        {"crossings on pixel edges and half pixels", {{1, 1}, {4, 9}, {11, 1}, {20, 21}, {2, 13}}},
        {"shallow slivers", {{0, 10}, {63, 11}, {63, 12}, {0, 14}, {63, 40}, {0, 41}}},
        {"closing point repeated", {{8, 8}, {40, 8}, {40, 30}, {8, 30}, {8, 8}}},
        {"collinear, no area", {{2, 2}, {20, 20}, {40, 40}}},
        {"flat, one row high", {{2, 9}, {50, 9}, {30, 9}}},
        {"two points", {{2, 2}, {40, 40}}},
        {"repeated points", {{10, 10}, {10, 10}, {30, 10}, {30, 10}, {30, 40}, {30, 40}}},
        {"wholly left of the port", {{-30, 10}, {-1, 20}, {-20, 50}}},
        {"wholly right of the port", {{64, 10}, {90, 20}, {70, 50}}},
        {"wholly above the port", {{10, -30}, {50, -1}, {20, -10}}},
        {"wholly below the port", {{10, 64}, {50, 70}, {20, 90}}},
        {"beside and below at once", {{-20, 70}, {-5, 90}, {-30, 95}}},
        {"one column into the port from the left", {{-30, 10}, {1, 20}, {-20, 50}}},
        {"one column into the port from the right", {{63, 20}, {90, 10}, {80, 50}}},
        {"one row into the port from above", {{10, -30}, {50, -20}, {20, 1}}},
        {"one row into the port from below", {{10, 63}, {50, 70}, {20, 90}}},
    };
    // A comb of narrow teeth, walked from right to left: forty crossings a row.
    Case comb{"comb, many crossings a row", {{1, 60}, {62, 60}}};
    for (int x = 62; x > 2; x -= 3) {
        comb.pts.push_back({x, 2});
        comb.pts.push_back({x - 2, 3});
        comb.pts.push_back({x - 2, 50});
        comb.pts.push_back({x - 3, 50});
    }
    cases.push_back(std::move(comb));
    // Thousands of long edges back and forth across the port, crossing each
    // other: so many crossings that the rows are taken a few at a time.
    Case saw{"thousands of long crossing edges", {}};
    for (int i = 0; i < 24000; ++i)
        saw.pts.push_back(i % 2 ? Vertex{70 - i % 83, 66 + i % 5} : Vertex{-6 + i % 71, -3 - i % 4});
    cases.push_back(std::move(saw));
    // And outlines made at random, many with crossing edges, some reaching out of the port.
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> coordinate(-24, 88), corners(3, 14);
    for (int k = 0; k < 60; ++k) {
        Case c{"random", {}};
        for (int i = corners(random); i > 0; --i) c.pts.push_back({coordinate(random), coordinate(random)});
        cases.push_back(std::move(c));
    }
    return cases;
}

class PolygonFill : public QDWorld {
protected:
    std::vector<bool> Ink() const
    {
        std::vector<bool> ink(kSize * kSize);
        for (int v = 0; v < kSize; ++v)
            for (int h = 0; h < kSize; ++h) ink[size_t(v * kSize + h)] = Pixel(h, v) != 0xFFFFFF;
        return ink;
    }
    // Where two fills differ, as text.
    static std::string Differences(const std::vector<bool> &want, const std::vector<bool> &got)
    {
        std::string s;
        for (size_t i = 0; i < want.size(); ++i)
            if (want[i] != got[i])
                s += "(" + std::to_string(i % kSize) + "," + std::to_string(i / kSize) +
                     (want[i] ? " missing) " : " extra) ");
        return s;
    }
    static PolyHandle Recorded(const Outline &pts)
    {
        PolyHandle poly = OpenPoly();
        MoveTo(SInt16(pts[0].h), SInt16(pts[0].v));
        for (size_t i = 1; i < pts.size(); ++i) LineTo(SInt16(pts[i].h), SInt16(pts[i].v));
        ClosePoly();
        return poly;
    }
};

TEST_F(PolygonFill, EveryPathPaintsTheRowRulesPixels)
{
    // Local coordinates with the origin moved, so that local and pixel
    // coordinates differ.
    const int originH = -7, originV = 5;
    auto fresh = [&] {
        SetOrigin(0, 0);
        Clear();
        SetOrigin(SInt16(originH), SInt16(originV));
    };
    for (Case c : Cases()) {
        SCOPED_TRACE(c.name);
        // The cases are laid out in the port's pixels.
        for (Vertex &p : c.pts) p = {p.h + originH, p.v + originV};
        fresh();
        const std::vector<bool> want = ReferenceFill(c.pts, originH, originV);

        // A solid copy with a one-rectangle clip: straight into the pixels.
        PolyHandle poly = Recorded(c.pts);
        PaintPoly(poly);
        EXPECT_EQ(Differences(want, Ink()), "") << "PaintPoly";

        // The same from a list of points.
        fresh();
        PaintPolyPoints(c.pts.data(), c.pts.size());
        EXPECT_EQ(Differences(want, Ink()), "") << "PaintPolyPoints";
        EXPECT_EQ(qd.thePort->pnLoc.h, c.pts.back().h) << "the pen ends at the last point";
        EXPECT_EQ(qd.thePort->pnLoc.v, c.pts.back().v);

        // An or-mode fill goes through boxes.
        fresh();
        PenMode(patOr);
        PaintPoly(poly);
        PenNormal();
        EXPECT_EQ(Differences(want, Ink()), "") << "boxes";

        // A clip of two rectangles side by side also goes through boxes.
        fresh();
        RgnHandle clip = NewRgn(), right = NewRgn();
        SetRectRgn(clip, SInt16(originH), SInt16(originV), SInt16(originH + 30), SInt16(originV + 40));
        SetRectRgn(right, SInt16(originH + 30), SInt16(originV), SInt16(originH + kSize), SInt16(originV + kSize));
        UnionRgn(clip, right, clip);
        SetClip(clip);
        PaintPoly(poly);
        std::vector<bool> clipped = want;
        for (int v = 40; v < kSize; ++v)
            for (int h = 0; h < 30; ++h) clipped[size_t(v * kSize + h)] = false;
        EXPECT_EQ(Differences(clipped, Ink()), "") << "two-rectangle clip";
        Rect all{-32767, -32767, 32767, 32767};
        ClipRect(&all);
        DisposeRgn(clip);
        DisposeRgn(right);

        // Framed into a region, which is then painted: the whole outline,
        // unwindowed, made into a region.
        fresh();
        RgnHandle area = NewRgn();
        OpenRgn();
        FramePoly(poly);
        CloseRgn(area);
        PaintRgn(area);
        EXPECT_EQ(Differences(want, Ink()), "") << "region";
        DisposeRgn(area);
        KillPoly(poly);
        SetOrigin(0, 0);
    }
}

// Outlines given in 32-bit points, beyond what a recorded polygon holds: with
// edges more than 2^31 long, painted into the port and made into runs whole.
TEST_F(PolygonFill, ThirtyTwoBitOutlines)
{
    const std::vector<Case> cases = {
        {"edges longer than 2^31 across the port",
         {{-2000000000, -1500000000}, {2000000000, 40}, {30, 2100000000}, {-5, 20}}},
        {"sliver from the far left to the far right",
         {{INT32_MIN + 1, 10}, {INT32_MAX, 12}, {INT32_MAX - 3, 40}, {INT32_MIN, 50}}},
        {"spike from far above to far below", {{20, INT32_MIN}, {44, INT32_MAX}, {21, 2000}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        PaintPolyPoints(c.pts.data(), c.pts.size());
        EXPECT_EQ(Differences(ReferenceFill(c.pts, 0, 0), Ink()), "");
    }
    // The sliver's rows, unwindowed: every run, at its full width.
    const Outline &sliver = cases[1].pts;
    std::vector<pixman_box32_t> boxes;
    PolygonBoxes(sliver.data(), sliver.size(), boxes);
    std::vector<std::string> want, got;
    for (int y = 10; y < 50; ++y)
        for (const auto &[x1, x2] : ReferenceRuns(sliver, y))
            want.push_back(std::to_string(y) + ":" + std::to_string(x1) + ".." + std::to_string(x2));
    for (const pixman_box32_t &b : boxes)
        got.push_back(std::to_string(b.y1) + ":" + std::to_string(b.x1) + ".." + std::to_string(b.x2));
    EXPECT_EQ(got, want);
}

// An outline taller than the rows taken at once comes out whole and in
// order, each row's runs left to right, with none repeated or lost where one
// lot of rows meets the next.
TEST(PolygonRuns, TallOutlineRowByRow)
{
    const Outline tall = {{0, 0}, {300, 10000}, {-250, 6000}, {40, 3000}, {-100, 9999}, {7, 4096}};
    std::vector<pixman_box32_t> boxes;
    PolygonBoxes(tall.data(), tall.size(), boxes);
    std::vector<pixman_box32_t> want;
    for (int y = -5; y < 10005; ++y)
        for (const auto &[x1, x2] : ReferenceRuns(tall, y)) want.push_back({int32_t(x1), y, int32_t(x2), y + 1});
    ASSERT_EQ(boxes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const pixman_box32_t &b = boxes[i], &w = want[i];
        ASSERT_TRUE(b.x1 == w.x1 && b.y1 == w.y1 && b.x2 == w.x2 && b.y2 == w.y2)
            << "run " << i << ": row " << b.y1 << " " << b.x1 << ".." << b.x2 << ", want row " << w.y1 << " "
            << w.x1 << ".." << w.x2;
    }
}

TEST_F(PolygonFill, PointsRecordTheSamePictureAsARecordedPolygon)
{
    const Outline star = {{32, 2}, {50, 58}, {2, 22}, {62, 22}, {14, 58}, {32, 2}};
    Rect frame{0, 0, kSize, kSize};
    auto record = [&](bool points) {
        PicHandle pic = OpenPicture(&frame);
        if (points) {
            PaintPolyPoints(star.data(), star.size());
        } else {
            PolyHandle poly = Recorded(star);
            PaintPoly(poly);
            KillPoly(poly);
        }
        ClosePicture();
        const Size size = GetHandleSize(reinterpret_cast<Handle>(pic));
        std::string bytes(reinterpret_cast<const char *>(*pic), size_t(size));
        KillPicture(pic);
        return bytes;
    };
    const std::string recorded = record(false), fromPoints = record(true);
    EXPECT_GT(recorded.size(), 20u);
    EXPECT_EQ(fromPoints, recorded);
}

}  // namespace
