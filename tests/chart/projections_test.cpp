// Projections: pixel to sky to pixel in every projection and coordinate system,
// the centre and culling rules, and the far-out inverse without overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <string>

#include "chart/chart_epoch.h"
#include "chart/coordinate_systems.h"
#include "chart/projections.h"
#include "chart_fixture.h"

namespace {

// Codes up to 270 are discs around a view centre, while 360 and 450 are maps placed by longitude
// and latitude. ExpectRoundTrip branches on that same limit.
struct Case {
    int16_t projection;
    double field;  // degrees across the width; 0 keeps the projection's default scale
};

// Walks a grid of pixels on the drawable sky and checks each comes back within a pixel.
void ExpectRoundTrip(CSkyChart &c, const char *label)
{
    // Counts the pixels really compared, because the skips below could otherwise leave a passing
    // test that had checked nothing.
    int checked = 0;
    for (int32_t v = c.viewTop + 3; v < c.viewBottom; v += 23) {
        for (int32_t h = c.viewLeft + 3; h < c.viewRight; h += 29) {
            if (c.viewProjection <= 270) {
                const double dh = h - c.viewHcen, dv = v - c.viewVcen;
                // The outer twentieth of the radius is left out: towards the rim a pixel spans
                // more and more sky, so a tiny rounding there may move the point by more than a
                // pixel.
                if (std::sqrt(dh * dh + dv * dv) > 0.95 * c.viewSkyRadius) continue;
            }
            Vec16 v16;
            Vec3 d;
            TransformChartCoordinates(c, h, v, v16, d);
            int32_t ph, pv;
            if (c.viewProjection <= 270) {
                // The disc branch feeds back the double vector d, while the map branch uses the
                // 16-bit v16, so both results of TransformChartCoordinates get tested. A failed
                // ASSERT leaves this helper only; the calling loop goes on with its next case.
                ASSERT_EQ(ProjectDirection(c, d, ph, pv), 1) << label << " at " << h << "," << v;
            } else {
                // Stay inside the map, away from the poles where longitude is
                // undefined, and inside the sinusoid's outline.
                const double lat = c.viewProjection == 360 ? c.viewBcen360 + (c.viewVcen - v) * c.vFactor
                                                           : double(c.viewVcen - v) * c.viewVskale;
                // Latitudes are in thousandths of a degree, so this skips what lies more than 80
                // degrees from the equator.
                if (std::fabs(lat) > 80000) continue;
                // The sinusoid's half width shrinks with the cosine of the latitude, and the
                // constant turns thousandths of a degree into radians. With a viewWidth of 800 and
                // lat 60000, the limit is 0.95 x 0.5 x 400 = 190 pixels from the centre column.
                if (c.viewProjection == 450 &&
                    std::fabs(double(h - c.viewHcen)) > 0.95 * std::cos(lat * 1.7453292519943298e-5) * c.viewWidth / 2)
                    continue;
                int32_t lon, latm;
                MapLonLatOfVector(c, v16, false, lon, latm);
                if (c.viewProjection == 360) {
                    ProjectMap360(c, lon, latm, ph, pv);
                } else {
                    // The whole-pixel sinusoid truncates twice; its sixteenths round.
                    ProjectSinusoidalFine(c, lon, latm, ph, pv);
                    // Rounds sixteenths to the nearest pixel: 167 gives 175 >> 4 = 10, and 168
                    // gives 176 >> 4 = 11.
                    ph = (ph + 8) >> 4;
                    pv = (pv + 8) >> 4;
                }
            }
            EXPECT_LE(std::abs(ph - h), 1) << label << " at " << h << "," << v;
            EXPECT_LE(std::abs(pv - v), 1) << label << " at " << h << "," << v;
            ++checked;
        }
    }
    EXPECT_GT(checked, 50) << label;
}

// The integer placement written the long way, with 64-bit divisions: the
// projections must give these very pixels and answers.
int64_t ReferenceDistance(const CSkyChart &c, const Vec16 &v)
{
    // Component differences are halved before squaring, so for vectors of length 32000 the
    // antipode gives 32000 squared, 1,024,000,000, and a right angle half of that. Extreme 16-bit
    // input can still reach about 3.2 thousand million, past a signed 32-bit sum. The shift rounds
    // downwards, 3 to 1 but -3 to -2, so swapping the operands would change the result.
    int64_t s = 0;
    for (int i = 0; i < 3; ++i) {
        const int32_t d = (int32_t(v[i]) - (*c.activeCentre)[i]) >> 1;
        s += int64_t(d) * d;
    }
    return s;
}

// The products are widened before they are added: three of them near 2^30 would not fit a signed
// 32-bit sum.
int64_t ReferenceDot(const std::array<int16_t, 3> &row, const Vec16 &v)
{
    return int64_t(row[0]) * v[0] + int64_t(row[1]) * v[1] + int64_t(row[2]) * v[2];
}

// Adds viewRskale2 on the dot's own side of zero, so that the truncating division treats both
// signs alike. With a scale of 100 and a viewRskale2 of 50, a dot of 149 moves the point 1 pixel
// and 150 moves it 2; -149 and -150 mirror that. Both scales must be non-zero.
void ReferencePlace(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv)
{
    auto axis = [&](int32_t centre, int64_t dot, int32_t scale) {
        const int64_t n = dot >= 0 ? dot + c.viewRskale2 : dot - c.viewRskale2;
        return int32_t(centre - n / scale);
    };
    // Matrix row 1 gives the horizontal place and row 2 the vertical one. Row 0 is the depth along
    // the view axis, which the front test in IntegerPlacementGivesTheLongArithmeticsPixels uses.
    h = axis(c.viewHcen, ReferenceDot((*c.activeMatrix)[1], v), c.viewHskale);
    vv = axis(c.viewVcen, ReferenceDot((*c.activeMatrix)[2], v), c.viewVskale);
}

// Vectors that matter: the centre, its antipode, the poles and axes, the
// extremes of the 16-bit form, a spread over the sphere, and those just
// inside and outside each cull radius (found along great circles from the
// centre, then every neighbour one unit away in each component).
std::vector<Vec16> TestVectors(const CSkyChart &c)
{
    const Vec16 ce = *c.activeCentre;
    std::vector<Vec16> out = {ce,
                              {int16_t(-ce[0]), int16_t(-ce[1]), int16_t(-ce[2])},
                              {0, 0, 32000},
                              {0, 0, -32000},
                              {32000, 0, 0},
                              {0, -32000, 0},
                              {0, 0, 0},
                              {32767, 32767, 32767},
                              {-32768, -32768, -32768},
                              {32767, -32768, 0},
                              {-32768, 0, 32767}};
    // A fixed seed keeps the number sequence repeatable, and unsigned arithmetic makes the
    // wrap-around well defined.
    uint32_t seed = 977;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    // The remainder by 180001 lets both poles occur: latitudes run from -90000 to 90000 inclusive,
    // longitudes from 0 to 359999.
    for (int i = 0; i < 4000; ++i) out.push_back(IntVectorFromMilli(int32_t(next() % 360000u), int32_t(next() % 180001u) - 90000));
    const Vec3 C = NormalizeTo32000(Vec3{double(ce[0]), double(ce[1]), double(ce[2])});
    for (int k = 0; k < 12; ++k) {
        // A unit direction across the centre, then the great circle through both.
        Vec3 r = {double(int32_t(next() % 2001u) - 1000), double(int32_t(next() % 2001u) - 1000),
                  double(int32_t(next() % 2001u) - 1000)};
        // The cross product with the centre is perpendicular to it whatever r was. Brought to the
        // same length, u and C span a great circle: at(0) is the centre and at(pi) its antipode.
        Vec3 u = {C[1] * r[2] - C[2] * r[1], C[2] * r[0] - C[0] * r[2], C[0] * r[1] - C[1] * r[0]};
        u = NormalizeTo32000(u);
        auto at = [&](double t) {
            return Vec16{int16_t(std::lround(std::cos(t) * C[0] + std::sin(t) * u[0])),
                         int16_t(std::lround(std::cos(t) * C[1] + std::sin(t) * u[1])),
                         int16_t(std::lround(std::cos(t) * C[2] + std::sin(t) * u[2]))};
        };
        for (int32_t r2 : {c.radii.base, c.radii.margin20}) {
            // Bisection for the cull edge: the distance grows with the angle, so lo stays on the
            // near side of r2 and hi on the far side. Sixty halvings of pi go below the precision
            // of a double, leaving the last rounded vector before the limit.
            double lo = 0, hi = M_PI;
            for (int step = 0; step < 60; ++step) {
                const double mid = (lo + hi) / 2;
                (ReferenceDistance(c, at(mid)) < r2 ? lo : hi) = mid;
            }
            const Vec16 e = at(lo);
            // The 27 neighbours straddle the limit, where a < written for a <= would show. Twelve
            // circles, two radii and 27 vectors make 648 on top of the 11 fixed and 4000 scattered
            // ones.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz)
                        out.push_back({int16_t(e[0] + dx), int16_t(e[1] + dy), int16_t(e[2] + dz)});
        }
    }
    return out;
}

}  // namespace

TEST(Projections, RoundTripEveryProjectionAndSystem)
{
    const Case cases[] = {{180, 0}, {180, 60}, {180, 1}, {270, 0}, {270, 20}, {360, 0}, {360, 300}, {450, 0}};
    for (const Case &k : cases) {
        for (int16_t system = 1; system <= 4; ++system) {
            // A new chart for each combination keeps one case's zoom or system from leaking into
            // the next.
            auto t = MakeTestChart(Rect{0, 0, 600, 800});
            CSkyChart &c = t->chart;
            SetCoordSystem(c, system);
            SetChartField(c, k.projection);
            if (k.field > 0) ZoomToField(c, k.field);
            // Comes after the system, projection and zoom are chosen, because the round trip reads
            // the view's fields directly and they must match those settings.
            PrepareChartView(c);
            std::string label = "projection " + std::to_string(k.projection) + " field " + std::to_string(k.field) +
                                " system " + std::to_string(system);
            ExpectRoundTrip(c, label.c_str());
        }
    }
}

TEST(Projections, RoundTripWithFlippedView)
{
    // The flip has to act on both directions of the transform. Applied to one alone, it would send
    // a point to the opposite side of the centre, far beyond the one-pixel tolerance.
    for (int16_t p : {180, 270, 360, 450}) {
        auto t = MakeTestChart(Rect{0, 0, 600, 800});
        SetOptionWord(t->options, OPT_INVERT, 6);
        SetChartField(t->chart, p);
        PrepareChartView(t->chart);
        ExpectRoundTrip(t->chart, ("flipped " + std::to_string(p)).c_str());
    }
}

TEST(Projections, CentrePointLandsOnTheCentrePixel)
{
    for (int16_t p : {180, 270, 360, 450}) {
        auto t = MakeTestChart();
        CSkyChart &c = t->chart;
        SetChartField(c, p);
        PrepareChartView(c);
        int32_t h, v;
        ASSERT_EQ(ProjectVector(c, c.viewCen1, false, h, v), 1);
        EXPECT_EQ(h, c.viewHcen) << p;
        // The 450 map does not shift vertically with the view, so the centre's latitude of 40000
        // thousandths of a degree appears as an offset: with a viewVskale of 100 it would be 400
        // rows above the centre row.
        if (p != 450) EXPECT_EQ(v, c.viewVcen) << p;
        else EXPECT_EQ(v, c.viewVcen - 40000 / c.viewVskale);  // the equator stays on the centre row
    }
}

TEST(Projections, AntipodeIsCulledAndHemisphereEdgeDrawn)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    const Vec16 anti = {int16_t(-c.viewCen1[0]), int16_t(-c.viewCen1[1]), int16_t(-c.viewCen1[2])};
    int32_t h, v;
    EXPECT_EQ(ProjectVector(c, anti, false, h, v), 0);
    // 90.05 degrees from the centre, along the declination circle through it.
    const Vec16 edge = IntVectorFromMilli(300000, 40000 - 90050);
    EXPECT_EQ(ProjectVector(c, edge, false, h, v), 1);
}

TEST(Projections, Map360KeepsEveryPointOnTheMap)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    SetChartField(c, 360);
    PrepareChartView(c);
    for (int32_t lon = 0; lon < 360000; lon += 7500) {
        int32_t h, v;
        ProjectMap360(c, lon, 10000, h, v);
        // Both edges are inclusive: a longitude at the seam may land on either border but not
        // beyond it.
        EXPECT_GE(h, c.mapLeftEdge);
        EXPECT_LE(h, c.mapLeftEdge + c.pixelsPer360);
    }
}

TEST(Projections, InverseFarOutsideTheSkyDoesNotOverflow)
{
    // Far outside the disc at the largest scale, and near the pole row of the
    // 450 map, the products exceed 32 bits; the sanitizer build checks them.
    auto t = MakeTestChart(Rect{0, 0, 1080, 1920});
    CSkyChart &c = t->chart;
    // The current scale and the one kept for the 180 projection are set together before
    // PrepareChartView, so that neither holds a stale value.
    c.viewSkale = c.skale180 = c.viewSkmax;
    PrepareChartView(c);
    Vec16 v16;
    Vec3 d;
    TransformChartCoordinates(c, c.viewHcen + 30000, c.viewVcen - 30000, v16, d);
    EXPECT_TRUE(std::isfinite(d[0]) && std::isfinite(d[1]) && std::isfinite(d[2]));
    SetChartField(c, 450);
    PrepareChartView(c);
    for (int32_t v = c.viewTop - 20; v <= c.viewTop + 3; ++v) {
        TransformChartCoordinates(c, c.viewLeft, v, v16, d);
        EXPECT_TRUE(std::isfinite(d[0]));
    }
}

TEST(Projections, StarAtThePoleWithProperMotionStaysFinite)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    // This call takes millionths of a degree, unlike the thousandths used for IntVectorFromMilli,
    // so 90000000 is the pole.
    SetChartCenterRADec(c, 0, 90000000);
    PrepareChartView(c);
    UpdateProperMotionFactor(c, 2460000.5);
    CStarRecord star;
    star.position = CPackedDirection{0, 0, 32000, 0};
    // At the pole x and y are both zero, so east has no direction and a division by the cosine of
    // the declination would be by zero. The motion is non-zero to exercise just that.
    star.pmRA = 2000;
    star.pmDec = -3000;
    const Vec3 p = UnpackStarVector(c, star);
    EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
    int32_t h, v;
    ASSERT_EQ(ProjectStarRecord(c, star, h, v), 1);
    EXPECT_EQ(h, c.viewHcen);
    EXPECT_EQ(v, c.viewVcen);
}

TEST(Projections, ProperMotionPercentRules)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    SetOptionWord(t->options, OPT_PROPER_MOTION, 0);
    UpdateProperMotionFactor(c, 2451545.0);
    // The factor is the time in Julian years since day 2448349.0625: 2451545.0 lies 3195.9375 days
    // later, and 3195.9375 / 365.25 = 8.75. An option of 0 leaves it unscaled.
    EXPECT_DOUBLE_EQ(c.properMotionFactor, 8.75);
    SetOptionWord(t->options, OPT_PROPER_MOTION, 1000);
    UpdateProperMotionFactor(c, 2448349.0625);
    // At the starting epoch itself no time has passed, so even a large percentage must give zero.
    EXPECT_DOUBLE_EQ(c.properMotionFactor, 0.0);
}

TEST(Projections, StarMapsMatchTheReferencePath)
{
    // The star members of the maps take short cuts (no identity precession, a
    // double square root); every pixel must be what the long way gives.
    for (int16_t p : {360, 450}) {
        for (int16_t system : {1, 2, 4}) {
            auto t = MakeTestChart(Rect{0, 0, 600, 800});
            CSkyChart &c = t->chart;
            SetCoordSystem(c, system);
            SetChartField(c, p);
            PrepareChartView(c);
            UpdateProperMotionFactor(c, 2460000.5);
            uint32_t seed = 12345;
            for (int i = 0; i < 3000; ++i) {
                seed = seed * 1103515245u + 12345u;
                const int32_t lon = int32_t(seed % 360000u);
                seed = seed * 1103515245u + 12345u;
                const int32_t lat = int32_t(seed % 180001u) - 90000;
                const Vec16 v = IntVectorFromMilli(lon, lat);
                CStarRecord star;
                star.position = CPackedDirection{v[0], v[1], v[2], uint16_t(seed & 0x7FFF)};
                star.pmRA = int16_t(int32_t(seed >> 8) % 2000 - 1000);
                int32_t h, vv, rh, rv, rlon, rlat;
                // These maps show the whole sky, so no star may be culled.
                ASSERT_EQ(ProjectStarRecordFine(c, star, h, vv), 1);
                // The long way in its required order: proper motion while unpacking, then
                // precession, then the turn into the chart's system, and only then longitude and
                // latitude. The results are compared in sixteenths of a pixel, without tolerance.
                Vec16 w = ToChartSystemInt(c, system, PrecessVectorInt(c, UnpackStarVectorInt(c, star)));
                IntVectorToMilli(w, rlon, rlat);
                if (p == 360) ProjectMap360Fine(c, rlon, rlat, rh, rv);
                else ProjectSinusoidalFine(c, rlon, rlat, rh, rv);
                ASSERT_EQ(h, rh) << p << " " << system << " " << i;
                ASSERT_EQ(vv, rv) << p << " " << system << " " << i;
            }
        }
    }
}

TEST(Projections, IntegerPlacementGivesTheLongArithmeticsPixels)
{
    struct View {
        const char *name;
        int16_t projection;
        int32_t scale;  // 0 the default, -1 the smallest field, +1 the widest, else the scale itself
        bool flipped, pole;
    };
    const View views[] = {{"180", 180, 0, false, false},       {"180 tiny field", 180, -1, false, false},
                          {"180 widest", 180, 1, false, false}, {"180 flipped", 180, 0, true, false},
                          {"180 at the pole", 180, 0, false, true}, {"270 zoomed in", 270, 300000, false, false},
                          {"270 flipped tiny", 270, -1, true, false}, {"270 at the pole", 270, 440000, false, true}};
    for (const View &w : views) {
        auto t = MakeTestChart(Rect{0, 0, 1080, 1920});
        CSkyChart &c = t->chart;
        if (w.flipped) SetOptionWord(t->options, OPT_INVERT, 6);
        SetChartField(c, w.projection);
        if (w.pole) SetChartCenterRADec(c, 0, 90000000);
        if (w.scale != 0) {
            // The values 1 and -1 are markers resolved against this chart's own limits, so they
            // cannot serve as real scales in the table.
            c.viewSkale = w.scale == -1 ? c.viewSkmin : w.scale == 1 ? c.viewSkmax : w.scale;
            (w.projection == 180 ? c.skale180 : c.skale270) = c.viewSkale;
        }
        PrepareChartView(c);
        // The limits expected below hold for the 270 projection up to this scale, and the pole
        // case sits exactly on it.
        ASSERT_TRUE(w.projection == 180 || c.viewSkale <= 440000) << w.name << ": not the orthographic form";
        const bool ortho = w.projection == 180;
        int inside = 0, outside = 0;
        // The vectors depend on the active centre and the cull radii, so they are built after
        // PrepareChartView.
        for (const Vec16 &v : TestVectors(c)) {
            const int64_t s = ReferenceDistance(c, v);
            ASSERT_EQ(CentreDistanceSquared(c, v), s);
            int32_t rh, rv, h, vv;
            ReferencePlace(c, v, rh, rv);
            const std::string at = std::string(w.name) + " at " + std::to_string(v[0]) + "," + std::to_string(v[1]) +
                                   "," + std::to_string(v[2]);

            // The 180 projection includes a point exactly on the radius and the 270 one excludes
            // it. The position is compared below even when the answer is 0, since this call must
            // fill it in regardless.
            const int always = ortho ? s <= c.radii.margin20 : s < c.radii.margin20;
            ASSERT_EQ(ProjectVectorAlways(c, v, h, vv), always) << at;
            ASSERT_EQ(h, rh) << at;
            ASSERT_EQ(vv, rv) << at;

            // For 180 the front test uses depth instead of distance, and the division truncates
            // towards zero: a dot of -6,399,999 gives -199 and passes, while -6,400,000 gives -200
            // and fails.
            const int front = ortho ? ReferenceDot((*c.activeMatrix)[0], v) / 32000 > -200 : s < c.radii.base;
            ASSERT_EQ(ProjectVectorUnculled(c, v, false, h, vv), front) << at;
            ASSERT_EQ(h, rh) << at;
            ASSERT_EQ(vv, rv) << at;

            const int drawn = ortho ? s <= c.radii.base : s < c.radii.base;
            (drawn ? inside : outside)++;
            ASSERT_EQ(ProjectVector(c, v, false, h, vv), drawn) << at;
            // A culled vector promises no position here, so h and vv are compared only for drawn
            // ones.
            if (drawn) {
                ASSERT_EQ(h, rh) << at;
                ASSERT_EQ(vv, rv) << at;
            }
        }
        // Both answers must have come up often enough; a view with all vectors on one side would
        // leave the cull rule untested.
        EXPECT_GT(inside, 50) << w.name;
        EXPECT_GT(outside, 50) << w.name;
    }
}
