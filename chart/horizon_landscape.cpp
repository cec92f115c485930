// The horizon profile on the chart: the filled landscape with its sunlit and
// shaded slopes, the shadows, and the profile's outline. The background phase
// draws it under the sky layers (Translucent), the overlay phase over them
// (Opaque, hiding what lies below the horizon).
#include "chart/horizon_landscape.h"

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
#include "engine/observer_site.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"

namespace {

constexpr int32_t kPrintHorizon = 0x200;
constexpr SInt16 kOutlineColour = 104, kAreaColour = 93, kSecondAreaColour = 94;
constexpr double kTenth = M_PI / 1800;

bool IsDisc(const CSkyChart &c)
{
    return c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL;
}

Vec3 HorizonDirection(const CSkyChart &c, double az, double alt)
{
    Vec3 d = VectorFromRadians(az * kTenth, alt * kTenth);
    FromChartSystem(c, COORD_ALTAZIMUTH, d);
    return d;
}

int16_t Pin(int64_t x) { return int16_t(x < -32000 ? -32000 : (x > 32000 ? 32000 : x)); }

// A polygon in pixels on the discs: points that do not project inside the
// sky circle are pushed out to it, so no chord crosses the visible sky.
struct DiscPolygon {
    explicit DiscPolygon(CSkyChart &chart) : c(chart) {}
    void Add(const Vec3 &d)
    {
        int32_t h, v;
        if (ProjectVectorToRim(c, VectorToIntVector(d), h, v) > 0) ++visible;
        pts.push_back({Pin(v), Pin(h)});
    }
    void AddPixel(double h, double v) { pts.push_back({Pin(std::lround(v)), Pin(std::lround(h))}); }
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
        if (p.visible > 0) p.Paint(pat);
        return;
    }
    SkyPolygon p(c);
    build([&](const Vec3 &d) { p.Add(VectorToIntVector(d)); });
    p.Paint(1);
}

// The open ground below the horizon on the discs.
void FillOpenGround(CSkyChart &c)
{
    if (!IsDisc(c) || !c.options) return;
    const uint32_t invert = OptionWord(*c.options, OPT_INVERT);
    const double sx = (invert & 0x2) ? -1 : 1, sy = (invert & 0x4) ? -1 : 1;
    const double A = std::lround(c.viewAzmcen * 1e-5), r = c.viewSkyRadius + 1;
    const double hc = c.viewHcen, vc = c.viewVcen;
    DiscPolygon p(c);
    if (c.viewProjection == PROJ_AZIMUTHAL && c.viewSkale > 440000) {
        const double h = c.viewAltcen * 1e-6;  // degrees
        if (h < -44.8 || h > 44.8) {
            for (double t = A - 1800; t <= A + 1800; t += 20) p.Add(HorizonDirection(c, t, 0));
            if (h > 44.8)
                for (double t = 0; t <= 3600; t += 20)
                    p.AddPixel(hc - r * sx * std::sin(t * kTenth), vc - r * sy * std::cos(t * kTenth));
        } else {
            const double hr = h * M_PI / 180;
            const double w = 1800 - std::acos(std::cos(M_PI / 4) / std::cos(hr)) / kTenth;
            const double t0 = std::acos(std::tan(hr)) / kTenth;
            for (double t = A - w; t <= A + w; t += 20) p.Add(HorizonDirection(c, t, 0));
            for (double t = t0; t <= 3600 - t0; t += 20)
                p.AddPixel(hc - r * sx * std::sin(t * kTenth), vc - r * sy * std::cos(t * kTenth));
        }
    } else {
        for (double t = A - 900; t <= A + 900; t += 20) p.Add(HorizonDirection(c, t, 0));
        for (double t = -900; t <= 900; t += 30)
            p.AddPixel(hc + r * sx * std::sin(t * kTenth), vc + r * sy * std::cos(t * kTenth));
    }
    p.Paint(nullptr);
}

const Pattern *ShadePattern(int32_t d)
{
    static const Pattern kLight = {{0x77, 0xdd, 0x77, 0xdd, 0x77, 0xdd, 0x77, 0xdd}};
    static const Pattern kHalf = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};
    static const Pattern kDark = {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
    static const Pattern kBack = {{0, 0, 0, 0, 0, 0, 0, 0}};
    d = d < 0 ? -d : d;
    return d > 700 ? &kLight : (d > 650 ? &kHalf : (d > 600 ? &kDark : &kBack));
}

bool SunLightsSlopes(const CHorizonProfile &p) { return p.sunAltitude >= 10 && p.sunAltitude <= 840; }

// The profile points of sector k in increasing order of index.
template <typename F>
void SectorPoints(const CHorizonProfile &p, int k, F visit)
{
    const int32_t n = p.pointCount;
    int32_t from = p.sectorIndex[k], to = p.sectorIndex[k + 1];
    if (from - to > n / 2) to += n;
    else if (to - from > n / 2) from += n;
    if (to < from) std::swap(from, to);
    for (int32_t i = from; i <= to; ++i) visit(i % n);
}

void BuildSectorPolygon(const CSkyChart &c, const CHorizonProfile &p, int k, int mode,
                        const std::function<void(const Vec3 &)> &add)
{
    int32_t e1 = 30 * k - 1, e2 = 30 * k + 31;
    if (p.sectorIndex[k + 1] < p.sectorIndex[k] &&
        p.sectorIndex[k] - p.sectorIndex[k + 1] <= p.pointCount / 2)
        std::swap(e1, e2);
    add(HorizonDirection(c, e1, 0));
    SectorPoints(p, k, [&](int32_t i) {
        if (mode >= 0) {
            add(HorizonDirection(c, p.azimuths[i], p.altitudes[i]));
            return;
        }
        int32_t sa, sh;
        if (HorizonShadowPoint(p.sunAzimuth, p.sunAltitude, p.azimuths[i], p.altitudes[i], sa, sh))
            add(HorizonDirection(c, sa, sh));
    });
    add(HorizonDirection(c, e2, 0));
    if (mode >= 0) {
        add(HorizonDirection(c, e2, -2));
        add(HorizonDirection(c, e1, -2));
    }
}

void PaintHorizonSector(CSkyChart &c, const CHorizonProfile &p, int k, bool shadows)
{
    const int32_t d = HorizonAzimuthDifference(p.sunAzimuth, 30 * k + 15);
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
    ChartSetObjectColor(&c, kAreaColour, kPrintHorizon, 1);
    FillOpenGround(c);
    for (int k = 0; k < kHorizonSectors; ++k) PaintHorizonSector(c, p, k, shadows);
}

void DrawHorizonOutline(CSkyChart &c, const CHorizonProfile &p, bool thick)
{
    ChartBeginLineStyle(c, kOutlineColour, kPrintHorizon, false, false);
    if (thick) ChartPenSize(c, 4, 4);
    const int16_t mode = ChartLineMode(c);
    for (int32_t i = 0; i <= p.pointCount; ++i) {
        const int32_t j = i % p.pointCount;
        ChartDrawLineDouble(c, HorizonDirection(c, p.azimuths[j], p.altitudes[j]), i ? mode : LINE_MOVE);
    }
    ChartEndLineStyle(c);
}

bool OutlineByReferenceWords(const CChartOptions &o)
{
    return (OptionWord(o, 320) & 0x2) && (OptionWord(o, 324) & 0x1);
}

CHorizonProfile *DrawableProfile(CSkyChart &c)
{
    if (!c.options || !c.horizon || !c.site || !SiteIsOnSurface(*c.site)) return nullptr;
    CHorizonProfile &p = *c.horizon;
    if (!HorizonProfileUsable(p)) return nullptr;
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
    SelectChartCoordinateSet(c, false);
    const uint32_t bits = OptionWord(*c.options, OPT_HORIZON);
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
        if (bits & 0x8) DrawFilledHorizon(c, *p, (bits & 0x10) || OutlineByReferenceWords(*c.options));
    } else if (c.fieldClass >= 5 && (OptionWord(*c.options, 324) & 0x1)) {
        DrawHorizonOutline(c, *p, false);
    }
}
