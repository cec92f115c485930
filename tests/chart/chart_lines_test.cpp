// Chart line primitives on a chart drawn into an offscreen world: circles of the
// sky in every projection, the seam of the maps, chains broken behind the sky,
// clipping of far-zoomed segments, dashes, pens, trails and the polygon forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_lines.h"
#include "chart/projections.h"
#include "chart_fixture.h"
#include "chart_world.h"
#include "host/display.h"
#include "toolbox/gworld.h"
#include "toolbox/quickdraw.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

Vec3 RaDec(double ra, double dec)
{
    return {std::cos(dec * kDeg) * std::cos(ra * kDeg), std::cos(dec * kDeg) * std::sin(ra * kDeg),
            std::sin(dec * kDeg)};
}

// Circles of the sky as functions of an angle t in degrees.
Vec3 Equator(double t) { return RaDec(t, 0); }
Vec3 TiltedCircle(double t)  // a great circle inclined 50 degrees to the equator
{
    const double c = std::cos(50 * kDeg), s = std::sin(50 * kDeg);
    return {std::cos(t * kDeg), std::sin(t * kDeg) * c, std::sin(t * kDeg) * s};
}
Vec3 Parallel60(double t) { return RaDec(t, 60); }

class ChartLines : public ChartWorldTest<640, 480> {
protected:
    // A view centred on (ra, dec) degrees; field 0 keeps the projection's scale.
    void View(int16_t projection, double ra, double dec, double field = 0)
    {
        SetChartField(c(), projection);
        SetChartCenterRADec(c(), int32_t(ra * 1e6), int32_t(dec * 1e6));
        if (field > 0) ZoomToField(c(), field);
        PrepareChartView(c());
        c().fieldClass = int16_t(RoundToLong(GetChartFieldWidth(c(), c().viewDiagonal) * 10));
    }

    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> out;
        PixMapHandle pm = GetGWorldPixMap(world_);
        for (int v = 0; v < kHeight; ++v) {
            const uint32_t *row = reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm));
            out.insert(out.end(), row, row + kWidth);
        }
        return out;
    }

    // The curve densely sampled where it is on the sky, in pixels. On the maps
    // the pieces at the seam run out to the point moved by one row width;
    // beyond lists those places too.
    // With step, only the stretches between two chain points on the sky: a
    // chain does not draw toward a point off the sky.
    std::vector<std::pair<double, double>> Samples(const std::function<Vec3(double)> &f, bool beyond, int step = 0)
    {
        std::vector<std::pair<double, double>> out;
        int32_t h, vv;
        const auto onSky = [&](double t) { return ProjectVectorAlways(c(), VectorToIntVector(f(t)), h, vv) != 0; };
        for (double t = 0; t < 360; t += 0.05) {
            const Vec16 v = VectorToIntVector(f(t));
            if (c().viewProjection <= PROJ_AZIMUTHAL) {
                if (step > 0) {
                    const double t0 = std::floor(t / step) * step;
                    if (!onSky(t0) || !onSky(t0 + step)) continue;
                }
                if (ProjectVectorAlways(c(), v, h, vv)) out.push_back({double(h), double(vv)});
                continue;
            }
            int32_t lon, lat, width = c().pixelsPer360;
            MapLonLatOfVector(c(), v, false, lon, lat);
            if (c().viewProjection == PROJ_MAP360) ProjectMap360(c(), lon, lat, h, vv);
            else ProjectSinusoidal(c(), lon, lat, h, vv, nullptr, &width);
            out.push_back({double(h), double(vv)});
            if (beyond) {
                out.push_back({double(h - width), double(vv)});
                out.push_back({double(h + width), double(vv)});
            }
        }
        return out;
    }

    std::unique_ptr<TestChart> t_;
};

double Nearest(const std::vector<std::pair<double, double>> &pts, double h, double v)
{
    double best = 1e30;
    for (const auto &p : pts) best = std::min(best, std::hypot(p.first - h, p.second - v));
    return best;
}

}  // namespace

TEST_F(ChartLines, CirclesOfTheSkyFollowTheirCurveInEveryProjection)
{
    struct ViewCase {
        int16_t projection;
        double field;
    } views[] = {{PROJ_ORTHOGRAPHIC, 180}, {PROJ_AZIMUTHAL, 240}, {PROJ_MAP360, 360}, {PROJ_SINUSOIDAL, 0}};
    struct CurveCase {
        const char *name;
        Vec3 (*f)(double);
    } curves[] = {{"equator", Equator}, {"tilted great circle", TiltedCircle}, {"parallel +60", Parallel60}};
    for (const auto &view : views) {
        View(view.projection, 20, 10, view.field);
        for (const auto &curve : curves) {
            const std::string label = std::string(curve.name) + " in " + std::to_string(view.projection);
            Clear();
            for (int t = 0; t <= 360; t += 5) {
                const Vec16 v = VectorToIntVector(curve.f(t));
                if (t == 0) ChartMoveToPoint(c(), v);
                else ChartLineToPoint(c(), v);
            }
            const auto samples = Samples(curve.f, false, 5), extended = Samples(curve.f, true);
            const auto ink = InkPixels();
            ASSERT_GT(ink.size(), 100u) << label;
            // No stray ink: a segment across the map or from behind the sky
            // would lie far from the curve.
            double worst = 0;
            for (const auto &p : ink) worst = std::max(worst, Nearest(extended, p.first, p.second));
            EXPECT_LE(worst, 1.6) << label;
            // And the whole visible curve is drawn, out to the map's edges.
            int missing = 0, inside = 0;
            for (size_t i = 0; i < samples.size(); i += 7) {
                const int h = int(std::lround(samples[i].first)), v = int(std::lround(samples[i].second));
                if (h < 1 || v < 1 || h >= kWidth - 1 || v >= kHeight - 1) continue;
                ++inside;
                bool near = false;
                for (int dv = -1; dv <= 1 && !near; ++dv)
                    for (int dh = -1; dh <= 1 && !near; ++dh) near = Ink(h + dh, v + dv);
                missing += !near;
                if (!near) ADD_FAILURE() << label << " gap at " << h << "," << v;
            }
            EXPECT_GT(inside, 50) << label;
            EXPECT_EQ(missing, 0) << label;
        }
    }
}

TEST_F(ChartLines, SeamCrossingOnTheMapsEndsAtBothEdges)
{
    for (int16_t projection : {PROJ_MAP360, PROJ_SINUSOIDAL}) {
        View(projection, 0, 0, projection == PROJ_MAP360 ? 360 : 0);
        Clear();
        // Along the equator across the seam at right ascension 180.
        ChartMoveToPoint(c(), VectorToIntVector(RaDec(170, 0)));
        ChartLineToPoint(c(), VectorToIntVector(RaDec(190, 0)));
        const int row = c().viewVcen;
        int left = kWidth, right = -1;
        for (int h = 0; h < kWidth; ++h)
            if (Ink(h, row)) left = std::min(left, h), right = std::max(right, h);
        ASSERT_GE(right, 0) << projection;
        // Two short pieces at the map's two edges, nothing in between.
        int32_t l = c().viewHcen - c().pixelsPer360 / 2, r = l + c().pixelsPer360 - 1;
        EXPECT_LE(left, l + 1) << projection;
        EXPECT_GE(right, r - 1) << projection;
        EXPECT_FALSE(Ink(c().viewHcen, row)) << projection;
        EXPECT_LT(int(InkPixels().size()), 40) << projection;
    }
}

TEST_F(ChartLines, MeridianOverThePoleOfTheMapStaysOnItsMeridians)
{
    // The pole is a whole row of the 360 map and has no longitude: the chain
    // goes straight up one meridian and down the other.
    View(PROJ_MAP360, 0, 0, 360);
    Clear();
    ChartMoveToPoint(c(), VectorToIntVector(RaDec(30, 70)));
    ChartLineToPoint(c(), Vec16{0, 0, 32000});
    ChartLineToPoint(c(), VectorToIntVector(RaDec(210, 70)));
    int32_t h1, h2, v;
    ProjectVectorAlways(c(), VectorToIntVector(RaDec(30, 70)), h1, v);
    ProjectVectorAlways(c(), VectorToIntVector(RaDec(210, 70)), h2, v);
    const auto ink = InkPixels();
    ASSERT_GT(ink.size(), 40u);
    for (const auto &[h, vv] : ink) EXPECT_TRUE(h == h1 || h == h2) << h << "," << vv;
}

TEST_F(ChartLines, ChainThroughPointBehindTheSkyBreaks)
{
    View(PROJ_ORTHOGRAPHIC, 0, 0);
    // A visible, B the point opposite the centre (it projects onto the centre
    // pixel), then C and D visible again: only C to D may be drawn.
    const Vec3 a = RaDec(10, 0), b = RaDec(180, 0), cc = RaDec(-20, 10), d = RaDec(-30, 20);
    struct Primitive {
        const char *name;
        std::function<void(CSkyChart &, const Vec3 &, bool)> step;
    } primitives[] = {
        {"ChartLineToPoint",
         [](CSkyChart &ch, const Vec3 &p, bool first) {
             if (first) ChartMoveToPoint(ch, VectorToIntVector(p));
             else ChartLineToPoint(ch, VectorToIntVector(p));
         }},
        {"ChartDrawToPoint",
         [](CSkyChart &ch, const Vec3 &p, bool first) {
             ChartDrawToPoint(ch, VectorToIntVector(p), first ? LINE_MOVE : LINE_SOLID);
         }},
        {"ChartDrawLineDouble",
         [](CSkyChart &ch, const Vec3 &p, bool first) { ChartDrawLineDouble(ch, p, first ? LINE_MOVE : LINE_SOLID); }},
        {"ChartPlotTrailPoint",
         [](CSkyChart &ch, const Vec3 &p, bool first) {
             ChartPlotTrailPoint(ch, VectorToIntVector(p), first ? 0 : 1, TRAIL_LINES);
         }},
    };
    int32_t ch, cv, dh, dv, bh, bv;
    ASSERT_TRUE(ProjectVectorAlways(c(), VectorToIntVector(cc), ch, cv));
    ASSERT_TRUE(ProjectVectorAlways(c(), VectorToIntVector(d), dh, dv));
    ASSERT_FALSE(ProjectVectorAlways(c(), VectorToIntVector(b), bh, bv));
    EXPECT_EQ(bh, c().viewHcen);
    Clear();
    MoveTo(int16_t(ch), int16_t(cv));
    LineTo(int16_t(dh), int16_t(dv));
    const std::vector<uint32_t> expected = Pixels();
    for (const auto &p : primitives) {
        Clear();
        p.step(c(), a, true);
        p.step(c(), b, false);
        p.step(c(), cc, false);
        p.step(c(), d, false);
        EXPECT_TRUE(Pixels() == expected) << p.name;
    }
}

TEST_F(ChartLines, NarrowFieldSegmentsAreClippedToTheChart)
{
    View(PROJ_ORTHOGRAPHIC, 0, 0, 0.1);
    ASSERT_LT(c().fieldClass, 50);
    // P lies within the lines' reach but beyond the port's 16-bit coordinates.
    const Vec3 p = RaDec(-12, 7), q = RaDec(0.02, -0.01);
    int32_t ph, pv, qh, qv;
    ASSERT_TRUE(ProjectVectorAlways(c(), VectorToIntVector(p), ph, pv));
    ASSERT_TRUE(ProjectVectorAlways(c(), VectorToIntVector(q), qh, qv));
    ASSERT_TRUE(std::abs(ph) > 32767 || std::abs(pv) > 32767);
    ASSERT_TRUE(qh > 0 && qh < kWidth && qv > 0 && qv < kHeight);
    struct Primitive {
        const char *name;
        bool precise;  // projected on the double path
        std::function<void()> draw;
    } primitives[] = {
        {"ChartDrawToPoint", false,
         [&] {
             ChartDrawToPoint(c(), VectorToIntVector(p), LINE_MOVE);
             ChartDrawToPoint(c(), VectorToIntVector(q), LINE_SOLID);
         }},
        {"ChartLineToPoint", false,
         [&] {
             ChartMoveToPoint(c(), VectorToIntVector(p));
             ChartLineToPoint(c(), VectorToIntVector(q));
         }},
        {"ChartDrawLineDouble", true,
         [&] {
             ChartDrawLineDouble(c(), p, LINE_MOVE);
             ChartDrawLineDouble(c(), q, LINE_SOLID);
         }},
        {"ChartPlotTrailPoint", false,
         [&] {
             ChartPlotTrailPoint(c(), VectorToIntVector(p), 0, TRAIL_LINES);
             ChartPlotTrailPoint(c(), VectorToIntVector(q), 1, TRAIL_LINES);
         }},
    };
    for (const auto &prim : primitives) {
        if (prim.precise) {
            ProjectDirectionUnculled(c(), p, ph, pv);
            ProjectDirectionUnculled(c(), q, qh, qv);
        } else {
            ProjectVectorAlways(c(), VectorToIntVector(p), ph, pv);
            ProjectVectorAlways(c(), VectorToIntVector(q), qh, qv);
        }
        Clear();
        prim.draw();
        const auto ink = InkPixels();
        ASSERT_GT(ink.size(), 100u) << prim.name;
        // Every pixel on the true line, from the chart's edge to Q.
        const double dx = double(qh) - ph, dy = double(qv) - pv, len = std::hypot(dx, dy);
        bool edge = false;
        for (const auto &[h, v] : ink) {
            const double off = std::fabs((h - ph) * dy - (v - pv) * dx) / len;
            EXPECT_LE(off, 1.0) << prim.name << " at " << h << "," << v;
            edge = edge || h == 0 || v == 0 || h == kWidth - 1 || v == kHeight - 1;
        }
        EXPECT_TRUE(edge) << prim.name;
        EXPECT_TRUE(Ink(qh, qv)) << prim.name;
    }
}

TEST_F(ChartLines, PatternedLinesAreDashedOnTheDiscAndPlainOnTheMaps)
{
    for (int16_t projection : {PROJ_ORTHOGRAPHIC, PROJ_MAP360}) {
        View(projection, 0, 0, projection == PROJ_MAP360 ? 360 : 0);
        Clear();
        ChartDrawToPoint(c(), VectorToIntVector(RaDec(45, 0)), LINE_MOVE);
        ChartDrawToPoint(c(), VectorToIntVector(RaDec(-45, 0)), LINE_PATTERNED);
        const int row = c().viewVcen;
        int on = 0, changes = 0;
        for (int h = c().viewHcen - 60; h < c().viewHcen + 60; ++h) {
            on += Ink(h, row);
            changes += Ink(h, row) != Ink(h + 1, row);
        }
        if (projection == PROJ_ORTHOGRAPHIC) {
            EXPECT_EQ(on, 60);  // two on, two off
            EXPECT_GE(changes, 58);
        } else {
            EXPECT_EQ(on, 120);
        }
    }
    PenNormal();
}

TEST_F(ChartLines, PenFollowsTheOutputScale)
{
    const struct {
        uint16_t scale;
        int16_t factor;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}};
    for (const auto &k : cases) {
        c().outputScale = k.scale;
        ChartPenSize(c(), 2, 3);
        PenState ps;
        GetPenState(&ps);
        EXPECT_EQ(ps.pnSize.h, 2 * k.factor) << k.scale;
        EXPECT_EQ(ps.pnSize.v, 3 * k.factor) << k.scale;
    }
    ChartPenNormal(c(), 1);
    EXPECT_EQ(c().penState, 2);
    PenState ps;
    GetPenState(&ps);
    EXPECT_EQ(ps.pnSize.h, 6) << "the special reset leaves the pen alone";
    ChartPenNormal(c(), 0);
    EXPECT_EQ(c().penState, 1);
    GetPenState(&ps);
    EXPECT_EQ(ps.pnSize.h, 1);
}

TEST_F(ChartLines, TrailsDotEveryPointAndNeverJoinAcrossTheSeam)
{
    View(PROJ_MAP360, 0, 0, 360);
    Clear();
    const int style = TRAIL_DOTS | TRAIL_LINES;
    EXPECT_EQ(ChartPlotTrailPoint(c(), VectorToIntVector(RaDec(175, 0)), 0, style), 1);
    ChartPlotTrailPoint(c(), VectorToIntVector(RaDec(185, 0)), 1, style);
    EXPECT_EQ(InkPixels().size(), 18u) << "two 3x3 dots, no line across the map";
    ChartPlotTrailPoint(c(), VectorToIntVector(RaDec(195, 0)), 1, style);
    int32_t h, v;
    ProjectVectorAlways(c(), VectorToIntVector(RaDec(195, 0)), h, v);
    EXPECT_EQ(c().lastTrailH, h);
    EXPECT_EQ(c().lastTrailV, v);
    // The third dot and the line from the second point to it.
    int32_t h2, v2;
    ProjectVectorAlways(c(), VectorToIntVector(RaDec(185, 0)), h2, v2);
    // Each dot shares two pixels with the line.
    EXPECT_EQ(int(InkPixels().size()), 27 + std::abs(h - h2) + 1 - 4);
}

TEST_F(ChartLines, PolygonFormsReportAndPlaceSeamCrossings)
{
    View(PROJ_MAP360, 0, 0, 360);
    const int32_t w = c().pixelsPer360;
    Point pen;
    const struct {
        int32_t fromH, toH;
        int16_t crossed;
        int32_t drawnTo;
    } cases[] = {{600, 20, 1, 20 + w}, {20, 600, -1, 600 - w}, {100, 400, 0, 400}};
    for (const auto &k : cases) {
        Clear();
        EXPECT_EQ(ChartLineToWrappedXY(c(), k.fromH, 100, 0), 0);
        EXPECT_EQ(ChartLineToWrappedXY(c(), k.toH, 100, 1), k.crossed) << k.fromH;
        GetPen(&pen);
        EXPECT_EQ(pen.h, k.toH) << "the pen ends on the true point";
        // The line went toward the point moved by one width.
        const int32_t lo = std::min(k.fromH, k.drawnTo), hi = std::max(k.fromH, k.drawnTo);
        const int32_t mid = (std::max(lo, 0) + std::min(hi, kWidth - 1)) / 2;
        EXPECT_TRUE(Ink(mid, 100)) << k.fromH;
        Clear();
        ChartLineToNoWrap(c(), k.fromH, 100, 0);
        EXPECT_EQ(ChartLineToNoWrap(c(), k.toH, 100, 1), k.crossed);
        EXPECT_EQ(InkPixels().empty(), k.crossed != 0) << "no-wrap skips crossing segments only";
    }
    // The sinusoidal copy is moved by its row's width.
    View(PROJ_SINUSOIDAL, 0, 0);
    const Vec16 v = VectorToIntVector(RaDec(30, 40));
    int32_t lon, lat, h, vv, row;
    MapLonLatOfVector(c(), v, false, lon, lat);
    ProjectSinusoidal(c(), lon, lat, h, vv, nullptr, &row);
    ChartLineToSinusoidalCopy(c(), 0, -1, v);
    GetPen(&pen);
    EXPECT_EQ(pen.h, h - row);
    EXPECT_EQ(ChartLineToSinusoidal(c(), 0, v), 0);
    GetPen(&pen);
    EXPECT_EQ(pen.h, h);
    // The visible-side form: front points only, and nothing on the maps.
    EXPECT_EQ(ChartLineToVisible(c(), 0, v), 0);
    View(PROJ_ORTHOGRAPHIC, 0, 0);
    EXPECT_EQ(ChartLineToVisible(c(), 0, VectorToIntVector(RaDec(20, 10))), 1);
    EXPECT_EQ(ChartLineToVisible(c(), 1, VectorToIntVector(RaDec(180, 10))), 0);
}

// Chains collected by a ChartLineBatch (or drawn by ChartDrawChain) set the
// pixels and leave the pen where the same points drawn one by one do: chains
// broken behind the sky, far-zoomed segments clipped apart, seam crossings of
// the maps, dashes, and a pen changed half-way (which draws what was collected
// with the pen it was collected for).
TEST_F(ChartLines, BatchedChainsDrawWhatTheirPointsDraw)
{
    // "beyond" is zoomed in far but treated as a wide field (no clipping to
    // the chart), as a wide screen's chart is at 5 degrees: most of its points
    // lie beyond the port's 16-bit coordinates.
    const struct {
        const char *name;
        int16_t projection;
        double ra, dec, field;
        int16_t fieldClass;  // 0: the view's own
    } views[] = {{"disc", PROJ_ORTHOGRAPHIC, 40, 30, 0, 0},
                 {"narrow", PROJ_ORTHOGRAPHIC, 0, 0, 1.5, 0},
                 {"beyond", PROJ_AZIMUTHAL, 0, 0, 0.5, 50},
                 {"map360", PROJ_MAP360, 60, 0, 360, 0},
                 {"sinusoidal", PROJ_SINUSOIDAL, 60, 20, 0, 0}};
    // Two chains: a tilted great circle (through points behind the sky) and a
    // parallel, in 7-degree steps, the second after the pen changes.
    std::vector<Vec16> circle, parallel;
    for (double t = 0; t <= 360; t += 7) circle.push_back(VectorToIntVector(TiltedCircle(t)));
    for (double t = 0; t <= 360; t += 7) parallel.push_back(VectorToIntVector(Parallel60(t)));
    enum Form { kOneByOne, kBatch, kWholeChains };
    const auto draw = [&](Form form, int16_t mode, bool precise) {
        Clear();
        const auto chain = [&](const std::vector<Vec16> &pts) {
            if (form == kWholeChains) return ChartDrawChain(c(), pts.data(), pts.size(), mode);
            for (size_t k = 0; k < pts.size(); ++k) {
                const int16_t m = k ? mode : int16_t(LINE_MOVE);
                if (precise) ChartDrawLineDouble(c(), IntVectorToVector(pts[k]), m);
                else ChartDrawToPoint(c(), pts[k], m);
            }
        };
        {
            std::optional<ChartLineBatch> batch;
            if (form == kBatch) batch.emplace();
            chain(circle);
            ChartPenSize(c(), 2, 2);
            chain(parallel);
        }
        ChartPenNormal(c(), 0);
        Point pen;
        GetPen(&pen);
        return std::pair{Pixels(), pen};
    };
    for (const auto &view : views) {
        View(view.projection, view.ra, view.dec, view.field);
        if (view.fieldClass) c().fieldClass = view.fieldClass;
        for (int16_t mode : {LINE_SOLID, LINE_PATTERNED})
            for (bool precise : {false, true}) {
                const auto [want, wantPen] = draw(kOneByOne, mode, precise);
                ASSERT_GT(std::count(want.begin(), want.end(), 0u), 50) << view.name;
                for (Form form : {kBatch, kWholeChains}) {
                    if (form == kWholeChains && precise) continue;
                    const auto [got, gotPen] = draw(form, mode, precise);
                    const std::string what = std::string(view.name) + " mode " + std::to_string(mode) +
                                             (precise ? " double" : "") + (form == kBatch ? " batch" : " chains");
                    EXPECT_TRUE(got == want) << what;
                    EXPECT_TRUE(gotPen.h == wantPen.h && gotPen.v == wantPen.v) << what;
                }
            }
    }
}

// A chart with the equator, the ecliptic, meridians and dashed parallels, saved
// as chart_lines_180.png, chart_lines_360.png and chart_lines_450.png in the
// build folder for a person to look at.
TEST_F(ChartLines, SnapshotOfSkyLines)
{
    for (int16_t projection : {PROJ_ORTHOGRAPHIC, PROJ_MAP360, PROJ_SINUSOIDAL}) {
        View(projection, 60, 20, projection == PROJ_MAP360 ? 360 : 0);
        Rect r{0, 0, kHeight, kWidth};
        RGBColor sky{0x0800, 0x1000, 0x3000};
        RGBForeColor(&sky);
        PaintRect(&r);
        const auto chain = [&](const RGBColor &colour, int16_t mode, const std::function<Vec3(double)> &f) {
            RGBForeColor(&colour);
            RGBBackColor(&sky);
            for (int t = 0; t <= 360; t += 5)
                ChartDrawToPoint(c(), VectorToIntVector(f(t)), t == 0 ? int16_t(LINE_MOVE) : mode);
            PenNormal();
        };
        const RGBColor grid{0x5000, 0x7000, 0xB000}, equator{0xFFFF, 0xFFFF, 0x4000}, ecliptic{0xFFFF, 0x6000, 0x6000};
        for (int ra = 0; ra < 360; ra += 30) chain(grid, LINE_SOLID, [ra](double t) { return RaDec(ra, t - 180); });
        for (int dec = -60; dec <= 60; dec += 30)
            if (dec != 0) chain(grid, LINE_PATTERNED, [dec](double t) { return RaDec(t, dec); });
        ChartPenSize(c(), 2, 2);
        chain(equator, LINE_SOLID, Equator);
        const double e = 23.4392911 * kDeg;
        chain(ecliptic, LINE_SOLID, [e](double t) {
            return Vec3{std::cos(t * kDeg), std::sin(t * kDeg) * std::cos(e), std::sin(t * kDeg) * std::sin(e)};
        });
        PixMapHandle pm = GetGWorldPixMap(world_);
        host::ScreenPixels shot{reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm)), kWidth, kHeight,
                                int(GetPixRowBytes(pm))};
        const std::string path =
            std::string(NELVORA_BINARY_DIR) + "/chart_lines_" + std::to_string(projection) + ".png";
        EXPECT_TRUE(host::WriteScreenPNG(shot, path));
    }
}
