// The horizon profile on the chart: the filled landscape with its sunlit and
// shaded slopes, the shadows, and the profile's outline. The background phase
// draws it under the sky layers (Translucent), the overlay phase over them
// (Opaque, hiding what lies below the horizon).
#include "chart/horizon_landscape.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/coordinate_systems.h"
#include "chart/horizon_profile.h"
#include "chart/projections.h"
#include "chart/sky_polygons.h"
#include "engine/int_trig.h"
#include "engine/observer_site.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"
#include "toolkit/geometry.h"

namespace {

constexpr int32_t kPrintHorizon = 0x200;
constexpr SInt16 kOutlineColour = kColorHorizonOutline, kAreaColour = kColorWork1, kSecondAreaColour = kColorWork2;
// Radians in a tenth of a degree: 1800 tenths make pi.
constexpr double kTenth = M_PI / 1800;

bool IsDisc(const CSkyChart &c) { return c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL; }

// Turns azimuth and altitude in tenths of a degree into a vector of the chart's frame;
// FromChartSystem converts `d` in place.
Vec3 HorizonDirection(const CSkyChart &c, double az, double alt)
{
    Vec3 d = VectorFromRadians(az * kTenth, alt * kTenth);
    FromChartSystem(c, COORD_ALTAZIMUTH, d);
    return d;
}

// Limits a pixel coordinate before it is narrowed to QuickDraw's 16 bits; unpinned, 40000 would
// wrap to -25536 and throw the edge across the chart.
int16_t Pin(int64_t x) { return int16_t(x < -32000 ? -32000 : (x > 32000 ? 32000 : x)); }

// A polygon in pixels on the discs: points that do not project inside the
// sky circle are pushed out to it, so no chord crosses the visible sky.
struct DiscPolygon {
    explicit DiscPolygon(CSkyChart &chart) : c(chart) {}
    // `visible` counts the points that really fall inside the circle, so PaintOutline can tell a
    // shape in view from one squeezed onto the rim. A Point stores v before h, hence the swapped
    // order.
    void Add(const Vec3 &d)
    {
        int32_t h, v;
        if (ProjectVectorToRim(c, VectorToIntVector(d), h, v) > 0) ++visible;
        pts.push_back({Pin(v), Pin(h)});
    }
    // Takes a position already in pixels and leaves `visible` alone, so a polygon made only of
    // these must be painted without testing that count.
    void AddPixel(double h, double v) { pts.push_back({Pin(std::lround(v)), Pin(std::lround(h))}); }
    // Without a pattern the polygon is painted with the port's current pen pattern. Between
    // OpenPoly and ClosePoly the lines are recorded, not drawn, and KillPoly must follow the
    // painting to free the handle.
    void Paint(const Pattern *pat) const
    {
        if (pts.size() < 3) return;
        PolyHandle poly = OpenPoly();
        MoveTo(pts[0].h, pts[0].v);
        for (size_t k = 1; k < pts.size(); ++k) LineTo(pts[k].h, pts[k].v);
        LineTo(pts[0].h, pts[0].v);
        ClosePoly();
        if (pat) FillPoly(poly, pat);
        else PaintPoly(poly);
        KillPoly(poly);
    }
    CSkyChart &c;
    std::vector<Point> pts;
    int visible = 0;
};

// Builds one outline in either polygon kind and paints it.
template <typename Build>
void PaintOutline(CSkyChart &c, const Pattern *pat, Build build)
{
    if (IsDisc(c)) {
        DiscPolygon p(c);
        build([&](const Vec3 &d) { p.Add(d); });
        // With no point inside the circle all the vertices sit on the rim, and painting them would
        // leave false slivers along the edge.
        if (p.visible > 0) p.Paint(pat);
        return;
    }
    // On the maps `pat` is not used, so shaded sectors and shadows are painted there without their
    // shade pattern.
    SkyPolygon p(c);
    build([&](const Vec3 &d) { p.Add(VectorToIntVector(d)); });
    p.Paint(1);
}

// The open ground below the horizon on the maps: on the rectangular map the
// band below the horizon's row; on the sinusoidal map the region below it,
// bounded by the map's edge, whose half-width follows the cosine of the
// altitude in 2-degree steps.
void FillMapGround(CSkyChart &c)
{
    if (c.viewProjection == PROJ_MAP360) {
        int32_t h, top, bottom;
        ProjectMap360(c, c.viewAcen360, 0, h, top);
        ProjectMap360(c, c.viewAcen360, -90000, h, bottom);
        // Sorting the two rows keeps the Rect valid whichever of horizon and nadir comes out
        // higher on the screen.
        Rect r{Pin(std::min(top, bottom)), Pin(c.mapLeftEdge), Pin(std::max(top, bottom)), Pin(c.mapRightEdge)};
        PaintRect(&r);
        return;
    }
    // The outline follows one edge from the horizon to the nadir and the other edge back.
    // IntCosMilli is scaled so that 32000 is 1: at -60 degrees it gives about 16000, half the
    // width found at the horizon, and at -90 both edges meet.
    const double half = c.pixelsPer360 / 2.0;
    DiscPolygon p(c);
    for (int32_t lat = 0; lat >= -90000; lat -= 2000)
        p.AddPixel(c.viewHcen + half * IntCosMilli(lat) / 32000.0, c.viewVcen - double(lat) / c.viewVskale);
    for (int32_t lat = -90000; lat <= 0; lat += 2000)
        p.AddPixel(c.viewHcen - half * IntCosMilli(lat) / 32000.0, c.viewVcen - double(lat) / c.viewVskale);
    p.Paint(&qd.black);
}

// The open ground below the horizon, by projection.
void FillOpenGround(CSkyChart &c)
{
    if (!c.options) return;
    if (c.viewProjection == PROJ_MAP360 || c.viewProjection == PROJ_SINUSOIDAL) {
        FillMapGround(c);
        return;
    }
    if (!IsDisc(c)) return;
    const uint32_t invert = OptionWord(*c.options, OPT_INVERT);
    // The rim arcs below are computed straight in pixels, so the chart's mirroring has to be
    // applied to them by hand.
    const double sx = (invert & 0x2) ? -1 : 1, sy = (invert & 0x4) ? -1 : 1;
    // The centre azimuth goes from millionths of a degree to whole tenths, 123456789 becoming
    // 1235. The radius is one pixel larger than the sky circle so that the fill reaches the rim.
    const double A = std::lround(c.viewAzmcen * 1e-5), r = c.viewSkyRadius + 1;
    const double hc = c.viewHcen, vc = c.viewVcen;
    DiscPolygon p(c);
    if (c.viewProjection == PROJ_AZIMUTHAL && c.viewSkale > 440000) {
        const double h = c.viewAltcen * 1e-6;  // degrees
        // Here the whole horizon is a closed ring in the view. Looking down, the ground is the
        // inside of the ring; looking up, the full rim is added as a second loop, and QuickDraw's
        // even-odd filling leaves the ground between the two. The limit just under 45 degrees also
        // keeps the arccosine arguments in the other branch within 1.
        if (h < -44.8 || h > 44.8) {
            for (double t = A - 1800; t <= A + 1800; t += 20) p.Add(HorizonDirection(c, t, 0));
            if (h > 44.8)
                for (double t = 0; t <= 3600; t += 20)
                    p.AddPixel(hc - r * sx * std::sin(t * kTenth), vc - r * sy * std::cos(t * kTenth));
        } else {
            const double hr = h * M_PI / 180;
            // `w` is how far the horizon runs to either side of the centre azimuth before it meets
            // the rim, which lies 135 degrees from the centre, and `t0` is where it meets it,
            // counted round the rim from the top. For h = 0, w is 1800 - 450 = 1350 and the arc
            // runs from 900 to 2700, the lower half.
            const double w = 1800 - std::acos(std::cos(M_PI / 4) / std::cos(hr)) / kTenth;
            const double t0 = std::acos(std::tan(hr)) / kTenth;
            for (double t = A - w; t <= A + w; t += 20) p.Add(HorizonDirection(c, t, 0));
            for (double t = t0; t <= 3600 - t0; t += 20)
                p.AddPixel(hc - r * sx * std::sin(t * kTenth), vc - r * sy * std::cos(t * kTenth));
        }
    } else {
        // Horizon points 90 degrees of azimuth from the centre are 90 degrees away from it at any
        // centre altitude, so this half of the horizon is closed with half of the rim.
        for (double t = A - 900; t <= A + 900; t += 20) p.Add(HorizonDirection(c, t, 0));
        for (double t = -900; t <= 900; t += 30)
            p.AddPixel(hc + r * sx * std::sin(t * kTenth), vc + r * sy * std::cos(t * kTenth));
    }
    // `visible` is not tested: a view wholly below the horizon has no horizon point inside the
    // circle and must still be filled.
    p.Paint(nullptr);
}

// Picks by the angle between the sun and a sector in tenths of a degree, ignoring the side: up to
// 600 gives kBack, 601 to 650 kDark, 651 to 700 kHalf, more kLight. So -680 gives kHalf.
const Pattern *ShadePattern(int32_t d)
{
    static const Pattern kLight = {{0x77, 0xdd, 0x77, 0xdd, 0x77, 0xdd, 0x77, 0xdd}};
    static const Pattern kHalf = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};
    static const Pattern kDark = {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
    static const Pattern kBack = {{0, 0, 0, 0, 0, 0, 0, 0}};
    d = d < 0 ? -d : d;
    return d > 700 ? &kLight : (d > 650 ? &kHalf : (d > 600 ? &kDark : &kBack));
}

// Slopes and shadows are shaded only with the sun from 1 to 84 degrees high, both limits included.
bool SunLightsSlopes(const CHorizonProfile &p) { return p.sunAltitude >= 10 && p.sunAltitude <= 840; }

// The profile points of sector k in increasing order of index.
template <typename F>
void SectorPoints(const CHorizonProfile &p, int k, F visit)
{
    const int32_t n = p.pointCount;
    // `k + 1` reaches kHorizonSectors, so sectorIndex needs one entry more than there are sectors.
    int32_t from = p.sectorIndex[k], to = p.sectorIndex[k + 1];
    // A jump of more than half the points means the sector passes the end of the arrays. With n =
    // 360, from = 355 and to = 3, `to` becomes 363 and the loop visits 355 to 359, then 0 to 3.
    if (from - to > n / 2) to += n;
    else if (to - from > n / 2) from += n;
    if (to < from) std::swap(from, to);
    // Both ends are included, so neighbouring sectors share their boundary point and leave no gap.
    for (int32_t i = from; i <= to; ++i) visit(i % n);
}

// The profile of sector k as cubic curves: its points taken in groups of
// four (the last group's missing points repeat the sector's last point),
// each group a Bezier curve through the integer horizon vectors, evaluated
// at 17 points (9 from zoom class 50 up); consecutive groups meet by a
// straight line. Each curve point is visited as a chart direction.
void SectorCurvePoints(const CSkyChart &c, const CHorizonProfile &p, int k,
                       const std::function<void(const Vec3 &)> &visit)
{
    std::vector<int32_t> run;
    SectorPoints(p, k, [&](int32_t i) { run.push_back(i); });
    if (run.empty()) return;
    const SInt16 step = c.fieldClass >= 50 ? 8 : 4;
    for (size_t g = 0; g < run.size(); g += 4) {
        SInt16 control[4][3];
        for (size_t j = 0; j < 4; ++j) {
            // Six points give the groups 0 1 2 3 and 4 5 5 5.
            const int32_t i = run[std::min(g + j, run.size() - 1)];
            const Vec16 v = IntVectorFromTenths(p.azimuths[i], p.altitudes[i]);
            for (int m = 0; m < 3; ++m) control[j][m] = v[size_t(m)];
        }
        for (SInt16 t = 0; t <= 64; t += step) {
            SInt16 out[3];
            EvalBezier3D(control, out, t);
            Vec3 d = IntVectorToVector(Vec16{out[0], out[1], out[2]});
            // Curve points between the control vectors fall inside the sphere, so each is scaled
            // back to unit length; a zero vector has no direction and is skipped.
            const double l = VectorLength(d);
            if (!(l > 0)) continue;
            d = {d[0] / l, d[1] / l, d[2] / l};
            FromChartSystem(c, COORD_ALTAZIMUTH, d);
            visit(d);
        }
    }
}

// Outlines sector k from one base corner over the profile to the other. A `mode` of 0 or more
// gives the landscape itself, a negative one its shadow.
void BuildSectorPolygon(const CSkyChart &c, const CHorizonProfile &p, int k, int mode,
                        const std::function<void(const Vec3 &)> &add)
{
    // A sector is 3 degrees wide, and each side is widened by a tenth so that neighbours overlap
    // without a seam: k = 5 covers 149 to 181.
    int32_t e1 = 30 * k - 1, e2 = 30 * k + 31;
    // SectorPoints always visits by rising index, so where the indices fall from one sector to the
    // next the points arrive from the far side. The base corners are swapped to match, or the
    // outline would cross itself. A fall of more than half the points is a wrap and keeps the
    // order.
    if (p.sectorIndex[k + 1] < p.sectorIndex[k] && p.sectorIndex[k] - p.sectorIndex[k + 1] <= p.pointCount / 2)
        std::swap(e1, e2);
    add(HorizonDirection(c, e1, 0));
    if (mode >= 0 && IsDisc(c)) SectorCurvePoints(c, p, k, add);
    else
        SectorPoints(p, k, [&](int32_t i) {
            if (mode >= 0) {
                add(HorizonDirection(c, p.azimuths[i], p.altitudes[i]));
                return;
            }
            int32_t sa, sh;
            // Points for which no shadow point is returned are left out of the outline.
            if (HorizonShadowPoint(p.sunAzimuth, p.sunAltitude, p.azimuths[i], p.altitudes[i], sa, sh))
                add(HorizonDirection(c, sa, sh));
        });
    add(HorizonDirection(c, e2, 0));
    if (mode >= 0) {
        // The landscape's base reaches 0.2 degrees below the horizon, overlapping the open ground
        // so no line of sky shows between them.
        add(HorizonDirection(c, e2, -2));
        add(HorizonDirection(c, e1, -2));
    }
}

void PaintHorizonSector(CSkyChart &c, const CHorizonProfile &p, int k, bool shadows)
{
    const int32_t d = HorizonAzimuthDifference(p.sunAzimuth, 30 * k + 15);
    // Only sectors whose middle is within 75 degrees of the sun's azimuth are shaded; the others
    // get the plain area colour.
    const bool shaded = shadows && d >= -750 && d <= 750 && SunLightsSlopes(p);
    if (shaded) ChartSetForeBackColor(&c, kAreaColour, kSecondAreaColour);
    else ChartSetObjectColor(&c, kAreaColour, kPrintHorizon, 1);
    PaintOutline(c, shaded ? ShadePattern(d) : nullptr,
                 [&](const std::function<void(const Vec3 &)> &add) { BuildSectorPolygon(c, p, k, 0, add); });
}

void DrawHorizonShadows(CSkyChart &c, const CHorizonProfile &p)
{
    if (!SunLightsSlopes(p)) return;
    for (int k = 0; k < kHorizonSectors; ++k) {
        const int32_t d = HorizonAzimuthDifference(p.sunAzimuth, 30 * k + 15);
        if (d < -750 || d > 750) continue;
        ChartSetForeBackColor(&c, kAreaColour, kSecondAreaColour);
        PaintOutline(c, ShadePattern(d),
                     [&](const std::function<void(const Vec3 &)> &add) { BuildSectorPolygon(c, p, k, -1, add); });
    }
}

void FillHorizonLandscape(CSkyChart &c, const CHorizonProfile &p, bool shadows)
{
    // The colour must be set before FillOpenGround, which paints with whatever is current.
    ChartSetObjectColor(&c, kAreaColour, kPrintHorizon, 1);
    FillOpenGround(c);
    for (int k = 0; k < kHorizonSectors; ++k) PaintHorizonSector(c, p, k, shadows);
}

void DrawHorizonOutline(CSkyChart &c, const CHorizonProfile &p, bool thick)
{
    ChartBeginLineStyle(c, kOutlineColour, kPrintHorizon, false, false);
    if (thick) ChartPenSize(c, 4, 4);
    const int16_t mode = ChartLineMode(c);
    // `first` lives across all the sectors, so only the very first point moves the pen and the
    // profile becomes one connected line.
    bool first = true;
    for (int k = 0; k < kHorizonSectors; ++k)
        SectorCurvePoints(c, p, k, [&](const Vec3 &d) {
            ChartDrawLineDouble(c, d, first ? int16_t(LINE_MOVE) : mode);
            first = false;
        });
    ChartEndLineStyle(c);
}

bool OutlineByReferenceWords(const CChartOptions &o)
{
    return (OptionWord(o, OPT_REFERENCE_LINES) & 0x2) && (OptionWord(o, OPT_REFERENCE_STYLE) & 0x1);
}

// Returns null unless there are options, a usable profile and a site on the surface, so callers
// may use them unchecked. It also refreshes the sun's position in the profile, which the shading
// and shadows read.
CHorizonProfile *DrawableProfile(CSkyChart &c)
{
    if (!c.options || !c.horizon || !c.site || !SiteIsOnSurface(*c.site)) return nullptr;
    CHorizonProfile &p = *c.horizon;
    if (!HorizonProfileUsable(p)) return nullptr;
    // Millionths of a degree become tenths in 0 to 3599; the second remainder handles negative
    // azimuths: -12345678 gives -123, then 3477.
    p.sunAzimuth = int16_t(((c.sunAzimuth / 100000) % 3600 + 3600) % 3600);
    p.sunAltitude = int16_t(c.sunAltitude / 100000);
    return &p;
}

// The filled landscape as either phase draws it: at small zoom classes only
// a thick outline.
void DrawFilledHorizon(CSkyChart &c, const CHorizonProfile &p, bool outline)
{
    const uint32_t bits = OptionWord(*c.options, OPT_HORIZON);
    if (c.fieldClass < 5) {
        DrawHorizonOutline(c, p, true);
        return;
    }
    // The order matters: shadows fall on the painted ground, and the outline comes last so that
    // neither covers it.
    FillHorizonLandscape(c, p, bits & 0x20);
    if (bits & 0x20) DrawHorizonShadows(c, p);
    if (outline) DrawHorizonOutline(c, p, false);
}

}  // namespace

void DrawHorizonBackground(CSkyChart &c)
{
    CHorizonProfile *p = DrawableProfile(c);
    if (!p || c.viewCoordinates != COORD_ALTAZIMUTH) return;
    const bool wasJ2000 = c.j2000Active != 0;
    // The horizon is drawn with the set chosen by `false`, and the caller's choice is put back at
    // the end; any new return in between must restore it too.
    SelectChartCoordinateSet(c, false);
    const uint32_t bits = OptionWord(*c.options, OPT_HORIZON);
    // The filled landscape takes precedence over the plain outline when both bits are set.
    if (bits & 0x4) {
        const bool byReference =
            (OptionWord(*c.options, OPT_LAYERS) & LAYER_REFERENCE_LINES) && OutlineByReferenceWords(*c.options);
        DrawFilledHorizon(c, *p, (bits & 0x10) || byReference);
    } else if (bits & 0x2) {
        DrawHorizonOutline(c, *p, false);
    }
    SelectChartCoordinateSet(c, wasJ2000);
}

void DrawHorizonLandscapeOverlay(CSkyChart &c)
{
    CHorizonProfile *p = DrawableProfile(c);
    if (!p) return;
    const uint32_t bits = OptionWord(*c.options, OPT_HORIZON);
    if (c.viewCoordinates == COORD_ALTAZIMUTH) {
        // Unlike the background phase, this one lets the reference words ask for the outline
        // without checking that the reference line layer is on.
        if (bits & 0x8) DrawFilledHorizon(c, *p, (bits & 0x10) || OutlineByReferenceWords(*c.options));
    } else if (c.fieldClass >= 5 && (OptionWord(*c.options, OPT_REFERENCE_STYLE) & 0x1)) {
        DrawHorizonOutline(c, *p, false);
    }
}
