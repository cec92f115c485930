// Eclipse shadows.
#include "chart/eclipse_shadows.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_bodies.h"
#include "chart/planet_globes.h"
#include "chart/projections.h"
#include "engine/angles.h"
#include "engine/solar_system.h"
#include "toolbox/quickdraw.h"
#include "chart/chartcolors.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/shapes.h"

namespace {

// Shades the Moon as it passes through the Earth's shadow and draws the Moon's shadow over the
// Earth's disc. Both take the same path: the shadow's centre is projected onto the chart,
// ShadowRadii turns the caster's size and distance into two pixel radii, and the distance between
// centres, held against those radii, selects a whole disc or a call to PaintCircleLens. The three
// Draw functions return without drawing when there is no solar system or the shadow's centre does
// not project. PaintCircleLens paints with the current pen, so its callers set colour, pattern and
// mode first.
constexpr double kDeg = 0.017453292519943295;
const Pattern kThreeQuarters = {{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};
const Pattern kHalf = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

SInt16 Short(double x) { return SInt16(PinLong(RoundToLong(x), -32000, 32000)); }

bool ShadowOnChart(const CSkyChart &c, int32_t &h, int32_t &v)
{
    Vec3 d;
    return ChartBodyDirection(c, BODY_SHADOW, d) && ProjectDirection(c, d, h, v) != 0;
}

int32_t Distance(int32_t h1, int32_t v1, int32_t h2, int32_t v2)
{
    // Truncated, not rounded: a true distance of 43.9 pixels counts as 43 in the comparisons of
    // the callers.
    return int32_t(std::hypot(double(h1 - h2), double(v1 - v2)));
}

void Circle(double h, double v, double r, double from, double to, double step, bool first)
{
    // At least one piece, so the division by n below is defined even for an empty arc. An arc of
    // 45 degrees at step 2 becomes 23 equal pieces and ends exactly on `to`. Only the size of step
    // counts; the direction comes from the sign of to - from.
    const int n = std::max(1, int(std::ceil(std::fabs(to - from) / std::fabs(step))));
    for (int i = 0; i <= n; ++i) {
        const double a = (from + (to - from) * i / n) * kDeg;
        const SInt16 x = Short(h + r * std::cos(a)), y = Short(v + r * std::sin(a));
        if (first && i == 0) MoveTo(x, y);
        else LineTo(x, y);
    }
}

void PaintRing(int32_t hA, int32_t vA, int32_t rA, int32_t hB, int32_t vB, int32_t rB)
{
    // Outer circle, then inner circle: the even-odd fill leaves the hole.
    PolyHandle poly = OpenPoly();
    Circle(hA, vA, rA, 0, 360, 2, true);
    Circle(hB, vB, rB, 0, 360, 2, false);
    // Going back to the outer circle's start retraces the line that led to the inner circle, so
    // the bridge between the two has no width and leaves no mark in the fill.
    LineTo(Short(hA + rA), Short(vA));
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
}

}  // namespace

void PaintCircleLens(int32_t d, int32_t hA, int32_t vA, int32_t rA, int32_t hB, int32_t vB, int32_t rB, int flag)
{
    rA = std::max(rA, int32_t(0));
    rB = std::max(rB, int32_t(0));
    d = std::max(d, int32_t(0));
    if (rA == 0) return;
    if (d >= rA + rB) {
        // Apart: nothing in common, and A keeps all of itself.
        if (flag <= 0) PaintDisc(Short(hA), Short(vA), Short(rA));
        return;
    }
    if (d <= std::abs(rA - rB)) {
        // One disc inside the other (coincident centres included).
        if (rA <= rB) {
            if (flag > 0) PaintDisc(Short(hA), Short(vA), Short(rA));
        } else if (flag > 0) {
            if (rB > 0) PaintDisc(Short(hB), Short(vB), Short(rB));
        } else if (rB > 0) {
            PaintRing(hA, vA, rA, hB, vB, rB);
        } else {
            PaintDisc(Short(hA), Short(vA), Short(rA));
        }
        return;
    }
    const double D = d, a = rA, b = rB;
    const double theta = std::atan2(double(vA - vB), double(hA - hB)) / kDeg;
    // Half angles of the arcs between the two crossing points, seen from each centre, by the law
    // of cosines. With a = 10, b = 20 and D = 25 the cosines are 0.65 and 0.925, so about 49.5
    // degrees at A and 22.3 at B. The early returns above leave D and b positive here, so neither
    // division is by zero.
    const double alphaA = std::acos(std::clamp((a * a - b * b + D * D) / (2 * D * a), -1.0, 1.0)) / kDeg;
    const double alphaB = std::acos(std::clamp((b * b - a * a + D * D) / (2 * D * b), -1.0, 1.0)) / kDeg;
    PolyHandle poly = OpenPoly();
    Circle(hB, vB, b, theta - alphaB, theta + alphaB, 2, true);
    // B's arc ends at the crossing where A's begins. For the common part A's arc runs through the
    // side facing B (theta + 180); for the difference it runs the other way round, through the far
    // side, back to the same crossing.
    if (flag > 0) Circle(hA, vA, a, theta + 180 - alphaA, theta + 180 + alphaA, 2, false);
    else Circle(hA, vA, a, theta + 180 - alphaA, theta + alphaA - 180, -2, false);
    LineTo(Short(hB + b * std::cos((theta - alphaB) * kDeg)), Short(vB + b * std::sin((theta - alphaB) * kDeg)));
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
}

void ShadowRadii(const CSkyChart &c, double casterKm, double distance, int32_t &umbra, int32_t &penumbra)
{
    const double p = distance > 0 ? casterKm / (distance * 149597870.0) * 57.29577951308232 : 0;
    // For the Earth's shadow at 0.00257 AU p is about 0.951 degrees, which at 100 pixels per
    // degree gives 69 and 122 pixels. For the Moon's shadow at that distance p is about 0.259, the
    // umbra comes out negative and the floor of 3 pixels applies.
    umbra = std::max<int32_t>(3, RoundToLong((p - 0.2642) * c.pixelsPerDegree));
    penumbra = std::max<int32_t>(6, RoundToLong((p + 0.2691) * c.pixelsPerDegree));
}

void DrawEarthShadow(CSkyChart &c, int32_t h, int32_t v, int32_t r)
{
    if (!c.solarSystem) return;
    int32_t sh, sv;
    if (!ShadowOnChart(c, sh, sv)) return;
    int32_t u, P;
    ShadowRadii(c, 6378.14, BodyDistance(*c.solarSystem, BODY_MOON), u, P);
    if (Distance(sh, sv, h, v) < r + P) DrawLunarEclipse(c, h, v, r);
    if (c.target && (TargetWord(*c.target, TARGET_BODY_FLAGS + 4 * BODY_SHADOW) & 0x1)) {
        ChartSetObjectColor(&c, kColorMoonShadowCones, 0, 0);
        if (u < 2000) FrameCircle(Short(sh), Short(sv), Short(u));
        if (P < 4000) FrameCircle(Short(sh), Short(sv), Short(P));
    }
}

void DrawLunarEclipse(CSkyChart &c, int32_t h, int32_t v, int32_t r)
{
    int32_t sh, sv;
    if (!c.solarSystem || !ShadowOnChart(c, sh, sv)) return;
    int32_t u, P;
    ShadowRadii(c, 6378.14, BodyDistance(*c.solarSystem, BODY_MOON), u, P);
    const int32_t d = Distance(sh, sv, h, v);
    PenMode(patOr);
    RGBColor penumbral;
    BlendColorEntries(&penumbral, kColorGray67, kColorLunarEclipseShadow, 0.5);
    SetColorEntry(kColorWork6, &penumbral);
    auto umbralShade = [&]() {
        ChartSetObjectColor(&c, kColorLunarEclipseShadow, 0, 0);
        PenPat(&kThreeQuarters);
    };
    auto penumbralShade = [&]() {
        ChartSetObjectColor(&c, kColorWork6, 0, 0);
        PenPat(&kHalf);
    };
    // With u = 69, P = 122 and r = 26: below 44 the whole Moon takes the umbral shade, from 44 to
    // 94 it is split along the umbra's edge, at 95 it is all penumbral, and from 96 to 147 only
    // the part inside the penumbra is shaded.
    if (d < u - r + 1) {
        umbralShade();
        PaintDisc(Short(h), Short(v), Short(r));
    } else if (d < P - r) {
        if (d < u + r) {
            umbralShade();
            PaintCircleLens(d, h, v, r, sh, sv, u, 1);
            penumbralShade();
            PaintCircleLens(d, h, v, r, sh, sv, u, -1);
        } else {
            penumbralShade();
            PaintDisc(Short(h), Short(v), Short(r));
        }
    } else if (d < P + r) {
        penumbralShade();
        PaintCircleLens(d, h, v, r, sh, sv, P, 1);
    }
    // Puts back the pen's mode and pattern, which would otherwise carry over into the outline and
    // later drawing.
    PenNormal();
    if (r > 4) {
        ChartSetColorPair(&c, kColorWork3, kColorGray47, 0, 0);
        FrameDisc(Short(h), Short(v), Short(r));
    }
}

void DrawMoonShadowOnEarth(CSkyChart &c)
{
    if (!c.solarSystem) return;
    int32_t sh, sv;
    if (!ShadowOnChart(c, sh, sv)) return;
    int32_t u, P;
    ShadowRadii(c, 1738.14, BodyDistance(*c.solarSystem, BODY_EARTH), u, P);
    int32_t eh, ev;
    if (!ChartBodyOnChart(c, BODY_EARTH, eh, ev)) {
        ChartSetObjectColor(&c, kColorGray27, 0, 0);
        FrameCircle(Short(sh), Short(sv), Short(P));
        FrameCircle(Short(sh), Short(sv), Short(u));
        return;
    }
    const int32_t d = Distance(eh, ev, sh, sv);
    const int32_t percent =
        PinLong(c.target ? TargetInt(*c.target, TARGET_ENLARGEMENT + 4 * BODY_EARTH) : 100, 100, 100000);
    const int32_t R = RoundToLong(BodyApparentRadiusPixels(c, BODY_EARTH, percent * 0.01));
    ResetPenAndColorsInverse();
    PenMode(patBic);
    PenPat(&kHalf);
    // With R = 100 and P = 30 the whole penumbra is painted for d below 72, the part on the
    // Earth's disc from 72 to 127, and nothing from 128 on.
    if (d + P < R + 2) PaintDisc(Short(sh), Short(sv), Short(P));
    else if (d < R + P - 2) PaintCircleLens(d, eh, ev, R, sh, sv, P, 1);
    PenNormal();
    ChartSetObjectColor(&c, kColorGray27, 0, 0);
    FrameCircle(Short(sh), Short(sv), Short(P));
    if (d < R + 2) {
        ChartSetObjectColor(&c, kColorRed, 0, 0);
        FrameCircle(Short(sh), Short(sv), Short(u));
    }
}
