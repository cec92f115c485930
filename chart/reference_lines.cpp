// The reference lines of the sky (celestial equator, ecliptic, precession
// path, galactic equator), the horizon-frame lines, the cardinal points and
// the labelled reference points.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/coordinate_systems.h"
#include "chart/grids.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/projections.h"
#include "chart/reference_lines.h"
#include "engine/calendar.h"
#include "engine/observer_site.h"
#include "engine/vectors.h"
#include "toolbox/quickdraw.h"
#include "chart/chartcolors.h"
#include "toolkit/colortable.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"

namespace {

constexpr double kRad = M_PI / 180;
constexpr SInt32 kPrintGrids = 0x200, kPrintLabels = 0x80;
constexpr SInt16 kHorizonColour = kColorHorizonLineAndMeridian, kEquatorColour = kColorCelestialEquator,
                 kEclipticColour = kColorEclipticEquator, kGalacticColour = kColorGalacticEquator,
                 kPrecessionColour = kColorPrecessionPath, kPointsColour = kColorReferencePoints;

// The precession path: the north celestial pole in J2000 coordinates
// (millidegrees) for the years -8000 to 14000 every 1000.
constexpr int32_t kPolePath[23][2] = {
    {248224, 44759}, {240622, 47404}, {233273, 50651}, {226147, 54434}, {219212, 58679}, {212445, 63320},
    {205810, 68284}, {199277, 73505}, {192820, 78911}, {186397, 84434}, {0, 90000},      {353574, 84457},
    {347115, 79008}, {340575, 73719}, {333924, 68664}, {327134, 63913}, {320182, 59531}, {313031, 55596},
    {305656, 52168}, {298022, 49323}, {290101, 47131}, {281863, 45660}, {273279, 44976},
};

bool LabelsOn(const CSkyChart &c) { return (OptionWord(*c.options, OPT_LAYERS) & LAYER_LABELS) != 0; }
bool FitsPort(int32_t h, int32_t v) { return h > -32000 && h < 32000 && v > -32000 && v < 32000; }

// A point of a chart system (degrees) in the frame of the active coordinate set.
Vec3 SystemPoint(const CSkyChart &c, int system, double lon, double lat)
{
    Vec3 d = VectorFromRadians(lon * kRad, lat * kRad);
    FromChartSystem(c, system, d);
    return d;
}

// A circle's vertex longitudes every `step` degrees (a divisor of 360).
std::vector<GridTrig> BuildCircleLongitudes(int step)
{
    std::vector<GridTrig> t(size_t(360 / step) + 1);
    for (size_t k = 0; k < t.size(); ++k) t[k] = LongitudeTrig(double(k) * step);
    return t;
}

// A circle of constant latitude of a system, vertices every `step` degrees
// (2 or 5).
void DrawSystemCircle(CSkyChart &c, int system, double lat, int step)
{
    const int16_t mode = ChartLineMode(c);
    const std::vector<GridTrig> &lons = CircleLongitudes(step);
    const GridTrig parallel = LatitudeTrig(lat);
    ChartLineBatch batch;
    for (size_t k = 0; k < lons.size(); ++k) {
        Vec3 d = UnitVectorFromTrig(lons[k], parallel);
        FromChartSystem(c, system, d);
        ChartDrawLineDouble(c, d, k ? mode : LINE_MOVE);
    }
}

bool Project(const CSkyChart &c, const Vec3 &d, int32_t &h, int32_t &v)
{
    return ProjectDirection(c, d, h, v) && FitsPort(h, v);
}

// Labels every `every` degrees of a circle: a 3x3 dot, then the caller's text.
template <typename F>
void LabelCircle(CSkyChart &c, int system, double lat, int every, F label)
{
    for (int lon = 0; lon < 360; lon += every) {
        int32_t h, v;
        if (!Project(c, SystemPoint(c, system, lon, lat), h, v)) continue;
        PaintDot3(SInt16(h), SInt16(v));
        label(lon, SInt16(h), SInt16(v));
    }
}

void SetReferenceLabelStyle(CSkyChart &c, SInt16 colour, SInt16 &z)
{
    ChartSetLabelColor(&c, colour, kPrintLabels, 1);
    SetLabelTextStyle(kLabelReferencePoints, SInt16(c.outputScale));
    z = GetLabelTextSize(kLabelReferencePoints, SInt16(c.outputScale));
}

void DrawCelestialEquator(CSkyChart &c, bool labels)
{
    const UInt32 s = OptionWord(*c.options, OPT_REFERENCE_STYLE);
    ChartBeginLineStyle(c, kEquatorColour, kPrintGrids, s & 0x2000, s & 0x4000);
    DrawSystemCircle(c, COORD_EQUATORIAL, 0, c.fieldClass <= 200 ? 2 : 5);
    ChartEndLineStyle(c);
    if (!labels || !(s & 0x1000)) return;
    SInt16 z;
    SetReferenceLabelStyle(c, kEquatorColour, z);
    LabelCircle(c, COORD_EQUATORIAL, 0, 15,
                [&](int lon, SInt16 h, SInt16 v) { DrawNumberLabel(h, SInt16(v - z / 2), 0, z, lon / 15, " hr"); });
}

void DrawEcliptic(CSkyChart &c, bool labels)
{
    const UInt32 s = OptionWord(*c.options, OPT_REFERENCE_SET);
    ChartBeginLineStyle(c, kEclipticColour, kPrintGrids, s & 0x4, s & 0x8);
    DrawSystemCircle(c, COORD_ECLIPTIC, 0, 2);
    ChartEndLineStyle(c);
    if (!labels || !(s & 0x3)) return;
    SInt16 z;
    SetReferenceLabelStyle(c, kEclipticColour, z);
    if (s & 0x2) {
        // The Sun's place at the start of each month: March at -7 degrees.
        for (int k = 0; k < 12; ++k) {
            int32_t h, v;
            if (!Project(c, SystemPoint(c, COORD_ECLIPTIC, 30 * k - 7, 0), h, v)) continue;
            DrawChartLabel(SInt16(h + z / 2), SInt16(v - z / 2), 2, 1, z, z, MonthAbbrev((k + 2) % 12 + 1));
        }
    }
    if (s & 0x1)
        LabelCircle(c, COORD_ECLIPTIC, 0, 30, [&](int lon, SInt16 h, SInt16 v) {
            DrawNumberLabel(SInt16(h + z / 2), SInt16(v + z / 2), 1, z, lon, " \xA1");
        });
}

void DrawPrecessionPath(CSkyChart &c, bool labels)
{
    const UInt32 s = OptionWord(*c.options, OPT_REFERENCE_SET);
    ChartBeginLineStyle(c, kPrecessionColour, kPrintGrids, s & 0x400, s & 0x800);
    DrawSystemCircle(c, COORD_ECLIPTIC, 66.561, 2);
    DrawSystemCircle(c, COORD_ECLIPTIC, -66.561, 2);
    if (s & 0x100) {
        // The obliquity: an arc from each celestial pole to the path.
        const double step = c.fieldClass < 601 ? 1 : 2;
        const double head = std::clamp(c.fieldClass / 50, 1, 20) * 0.1;
        for (int pole : {+1, -1}) {
            const double ra = pole > 0 ? 270 : 90;
            const int16_t mode = ChartLineMode(c);
            {
                ChartLineBatch batch;
                ChartDrawLineDouble(c, SystemPoint(c, COORD_EQUATORIAL, ra, pole * 90), LINE_MOVE);
                for (double d = 89.8; d >= 66.8 - 1e-9; d -= step)
                    ChartDrawLineDouble(c, SystemPoint(c, COORD_EQUATORIAL, ra, pole * d), mode);
                ChartDrawLineDouble(c, SystemPoint(c, COORD_EQUATORIAL, ra, pole * 66.8), mode);
            }
            int32_t h1, v1, h2, v2;
            // Arrowheads pointing outwards at both ends.
            if (Project(c, SystemPoint(c, COORD_EQUATORIAL, ra, pole * (90 - head)), h1, v1) &&
                Project(c, SystemPoint(c, COORD_EQUATORIAL, ra, pole * 90), h2, v2))
                DrawKite(SInt16(h1), SInt16(v1), SInt16(h2), SInt16(v2));
            if (Project(c, SystemPoint(c, COORD_EQUATORIAL, ra, pole * (66.8 + head)), h1, v1) &&
                Project(c, SystemPoint(c, COORD_EQUATORIAL, ra, pole * 66.8), h2, v2))
                DrawKite(SInt16(h1), SInt16(v1), SInt16(h2), SInt16(v2));
        }
    }
    ChartEndLineStyle(c);
    if (!labels) return;
    SInt16 z;
    if (s & 0x100) {
        SetReferenceLabelStyle(c, kPrecessionColour, z);
        char text[32];
        std::snprintf(text, sizeof text, "%.2f\xA1", c.obliquity * 1e-6);
        for (int pole : {+1, -1}) {
            int32_t h, v;
            if (Project(c, SystemPoint(c, COORD_EQUATORIAL, pole > 0 ? 270 : 90, pole * 80), h, v))
                DrawLabelIfFree(SInt16(h + z), SInt16(v + z), 1, text, z);
        }
    }
    if (s & 0x200) {
        // The epochs are J2000 places.
        const bool wasJ2000 = c.j2000Active != 0;
        SelectChartCoordinateSet(c, true);
        SetReferenceLabelStyle(c, kPrecessionColour, z);
        const SInt16 r = SInt16(4 * c.outputScale);
        for (int row = 0; row < 23; ++row) {
            if (c.fieldClass >= 901 && row % 2) continue;
            const int year = -8000 + 1000 * row;
            char text[32];
            std::snprintf(text, sizeof text, "%d%s", std::abs(year), year < 0 ? " BC" : year == 0 ? " " : " AD");
            for (int pole : {+1, -1}) {
                const double lon = kPolePath[row][0] * 1e-3 + (pole > 0 ? 0 : 180);
                const Vec3 d = VectorFromRadians(lon * kRad, pole * kPolePath[row][1] * 1e-3 * kRad);
                int32_t h, v;
                if (!Project(c, d, h, v)) continue;
                FrameCircle(SInt16(h), SInt16(v), r);
                const SInt16 down = pole > 0 ? z : SInt16(z / 2);
                DrawLabelIfFree(SInt16(h + z), SInt16(v + down), 1, text, z);
            }
        }
        SelectChartCoordinateSet(c, wasJ2000);
    }
}

void DrawGalacticEquator(CSkyChart &c, bool labels)
{
    const UInt32 s = OptionWord(*c.options, OPT_REFERENCE_SET);
    // A J2000 circle: the galactic frame is defined on the J2000 equator.
    const bool wasJ2000 = c.j2000Active != 0;
    SelectChartCoordinateSet(c, true);
    ChartBeginLineStyle(c, kGalacticColour, kPrintGrids, s & 0x20, s & 0x40);
    DrawSystemCircle(c, COORD_GALACTIC, 0, 2);
    ChartEndLineStyle(c);
    if (labels && (s & 0x10)) {
        SInt16 z;
        SetReferenceLabelStyle(c, kGalacticColour, z);
        LabelCircle(c, COORD_GALACTIC, 0, 30, [&](int lon, SInt16 h, SInt16 v) {
            DrawNumberLabel(SInt16(h + z / 2), SInt16(v - z / 2), 1, z, lon, "\xA1");
        });
    }
    SelectChartCoordinateSet(c, wasJ2000);
}

// A horizon-frame line: altitude `alt` all round, or the meridian.
void DrawHorizonCircle(CSkyChart &c, double alt) { DrawSystemCircle(c, COORD_ALTAZIMUTH, alt, 2); }

void DrawMeridian(CSkyChart &c)
{
    const int16_t mode = ChartLineMode(c);
    ChartLineBatch batch;
    const std::array<Vec3, 91> &vertices = MeridianVertices();
    for (size_t k = 0; k < vertices.size(); ++k) {
        Vec3 d = vertices[k];
        FromChartSystem(c, COORD_ALTAZIMUTH, d);
        ChartDrawLineDouble(c, d, k ? mode : LINE_MOVE);
    }
}

struct RefPoint {
    UInt32 bit;
    int system;
    double lon, lat;
    const char *name;
    SInt16 start, step;
    bool half;  // distance z/2 (else z)
    bool zenith;
};

void DrawPointSet(CSkyChart &c, const RefPoint *points, int n, SInt16 z)
{
    const UInt32 w = OptionWord(*c.options, OPT_REFERENCE_POINTS);
    const SInt16 arm = SInt16(4 * c.outputScale);
    for (int k = 0; k < n; ++k) {
        const RefPoint &p = points[k];
        if (!(w & p.bit)) continue;
        int32_t h, v;
        if (!Project(c, SystemPoint(c, p.system, p.lon, p.lat), h, v)) continue;
        MoveTo(SInt16(h - arm), SInt16(v));
        LineTo(SInt16(h + arm), SInt16(v));
        MoveTo(SInt16(h), SInt16(v - arm));
        LineTo(SInt16(h), SInt16(v + arm));
        DrawChartLabel(SInt16(p.zenith ? h + 2 : h), SInt16(v), p.start, p.step, SInt16(p.half ? z / 2 : z), z, p.name);
    }
}

constexpr RefPoint kSurfacePoints[] = {
    {0x4, COORD_ALTAZIMUTH, 0, 90, "Zenith", 2, 1, false, true},
    {0x4, COORD_ALTAZIMUTH, 0, -90, "Nadir", 2, 1, false, true},
};
constexpr RefPoint kEquatorialPoints[] = {
    {0x100, COORD_EQUATORIAL, 0, 90, "North Celestial Pole", 1, 1, true, false},
    {0x100, COORD_EQUATORIAL, 0, -90, "South Celestial Pole", 1, 1, true, false},
    {0x10, COORD_ECLIPTIC, 0, 0, "Spring Equinox", 1, 3, true, false},
    {0x10, COORD_ECLIPTIC, 180, 0, "Fall Equinox", 1, 3, true, false},
    {0x20, COORD_ECLIPTIC, 90, 0, "Summer Solstice", 0, 3, true, false},
    {0x20, COORD_ECLIPTIC, 270, 0, "Winter Solstice", 0, 3, true, false},
};
constexpr RefPoint kEclipticPoles[] = {
    {0x200, COORD_ECLIPTIC, 0, 90, "North Ecliptic Pole", 1, 1, true, false},
    {0x200, COORD_ECLIPTIC, 0, -90, "South Ecliptic Pole", 1, 1, true, false},
};
constexpr RefPoint kGalacticPoints[] = {
    {0x1000, COORD_GALACTIC, 0, 90, "North Galactic Pole", 1, 1, true, false},
    {0x1000, COORD_GALACTIC, 0, -90, "South Galactic Pole", 1, 1, true, false},
    {0x2000, COORD_GALACTIC, 0, 0, "Galactic Center", 1, 1, true, false},
};

}  // namespace

const std::vector<GridTrig> &CircleLongitudes(int step)
{
    static const std::vector<GridTrig> two = BuildCircleLongitudes(2), five = BuildCircleLongitudes(5);
    return step == 5 ? five : two;
}

const std::array<Vec3, 91> &MeridianVertices()
{
    // From the south point over the zenith to the north point, every 2 degrees.
    static const std::array<Vec3, 91> vertices = [] {
        std::array<Vec3, 91> m{};
        for (int a = 0; a <= 180; a += 2) {
            const double lon = a <= 90 ? 0 : 180, lat = a <= 90 ? a : 180 - a;
            m[size_t(a / 2)] = VectorFromRadians(lon * kRad, lat * kRad);
        }
        return m;
    }();
    return vertices;
}

void DrawReferenceLines(CSkyChart &c)
{
    if (!c.options || c.fieldClass < 5) return;
    const UInt32 w = OptionWord(*c.options, OPT_REFERENCE_LINES);
    const bool labels = LabelsOn(c);
    if (w & 0x10) DrawCelestialEquator(c, labels);
    if (w & 0x20) DrawEcliptic(c, labels);
    if (w & 0x80) DrawPrecessionPath(c, labels);
    if (w & 0x40) DrawGalacticEquator(c, labels);
}

void DrawHorizonFrameLines(CSkyChart &c, bool labels)
{
    if (!c.options) return;
    const UInt32 w = OptionWord(*c.options, OPT_REFERENCE_LINES), s = OptionWord(*c.options, OPT_REFERENCE_STYLE);
    if (w & 0x2) {
        ChartBeginLineStyle(c, kHorizonColour, kPrintGrids, s & 0x4, s & 0x8);
        DrawHorizonCircle(c, 0);
    }
    if (w & 0x4) {
        ChartBeginLineStyle(c, kHorizonColour, kPrintGrids, s & 0x20, s & 0x40);
        DrawMeridian(c);
    }
    if (w & 0x8) {
        ChartBeginLineStyle(c, kHorizonColour, kPrintGrids, s & 0x200, s & 0x400);
        DrawHorizonCircle(c, -0.567);
    }
    ChartEndLineStyle(c);
    if (labels && (s & 0x2)) {
        SInt16 z;
        SetReferenceLabelStyle(c, kHorizonColour, z);
        LabelCircle(c, COORD_ALTAZIMUTH, 0, 15, [&](int lon, SInt16 h, SInt16 v) {
            const SInt32 az = ((180 - lon) % 360 + 360) % 360;
            char text[16];
            std::snprintf(text, sizeof text, "%ld \xA1", long(az));
            DrawLabelIfFree(h, SInt16(v - z / 2), 0, text, z);
        });
    }
}

void DrawHorizonReferenceLine(CSkyChart &c)
{
    if (!c.options || !(OptionWord(*c.options, OPT_REFERENCE_LINES) & 0x2)) return;
    const UInt32 s = OptionWord(*c.options, OPT_REFERENCE_STYLE);
    ChartBeginLineStyle(c, kHorizonColour, kPrintGrids, s & 0x4, s & 0x8);
    DrawHorizonCircle(c, 0);
    ChartEndLineStyle(c);
}

void DrawCardinalPoints(CSkyChart &c)
{
    if (!c.options) return;
    static const char *const kShort[8] = {"South", "SE", "East", "NE", "North", "NW", "West", "SW"};
    static const char *const kLong[8] = {"South", "Southeast", "East", "Northeast",
                                         "North", "Northwest", "West", "Southwest"};
    SInt16 z;
    SetReferenceLabelStyle(c, kPointsColour, z);
    const bool wide = c.fieldClass >= 1800;
    for (int k = 0; k < 8; ++k) {
        int32_t h, v, h2, v2;
        if (!Project(c, SystemPoint(c, COORD_ALTAZIMUTH, 45 * k, 0), h, v)) continue;
        PaintDot3(SInt16(h), SInt16(v));
        // The name goes on the ground's side of the horizon.
        const bool groundAbove = ProjectDirection(c, SystemPoint(c, COORD_ALTAZIMUTH, 45 * k, -4), h2, v2) && v2 < v;
        const SInt32 baseline = groundAbove ? v - z / 2 : v + 3 * z / 2;
        DrawLabelIfFree(SInt16(h), SInt16(baseline), 0, wide ? kShort[k] : kLong[k], z);
    }
}

void DrawReferencePoints(CSkyChart &c, int pass)
{
    if (!c.options || c.fieldClass < 5) return;
    SInt16 z;
    SetReferenceLabelStyle(c, kPointsColour, z);
    PenNormal();
    const bool surface = c.site && SiteIsOnSurface(*c.site);
    if (pass == 1) {
        DrawPointSet(c, kSurfacePoints, 2, z);
        DrawPointSet(c, kEquatorialPoints, 6, z);
        return;
    }
    // Views from space have no pass 1: their poles, equinoxes and solstices come here.
    if (!surface) DrawPointSet(c, kEquatorialPoints, 6, z);
    DrawPointSet(c, kEclipticPoles, 2, z);
    const bool wasJ2000 = c.j2000Active != 0;
    SelectChartCoordinateSet(c, true);
    DrawPointSet(c, kGalacticPoints, 3, z);
    SelectChartCoordinateSet(c, wasJ2000);
}
