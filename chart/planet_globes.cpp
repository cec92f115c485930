// The Sun, the Moon, the planets and their moons on a chart.
#include "chart/planet_globes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/earth_maps.h"
#include "chart/eclipse_shadows.h"
#include "chart/glow_disc.h"
#include "chart/identify.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/object_symbols.h"
#include "chart/orbit_objects.h"
#include "chart/projections.h"
#include "chart/star_images.h"
#include "chart/surface_maps.h"
#include "engine/body_tables.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/solar_system.h"
#include "toolbox/quickdraw.h"
#include "chart/chartcolors.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/shapes.h"

namespace {

// Paints the solar-system bodies on a chart and answers the identify and phase questions about
// them. DrawPlanets takes the bodies from the farthest to the nearest, so that a nearer one covers
// what lies behind it, and each globe is built up in the same way: back half of orbits, moons and
// rings, then disc or map, dark side, grid, and the front halves last. The geometry runs through
// one shared frame, gFrame: SetGlobeFrame fills it, and GlobePointOffset, DarkSideAngle and the
// ring code read it. The frame must therefore be set for a body before its parts are drawn, and
// set again after a step that borrows it. Body longitudes and latitudes are in tenths of a degree,
// chart directions in millionths.
constexpr double kDeg = 0.017453292519943295;
// Radians in a tenth of a degree, the unit of the longitudes, latitudes and phase angles below;
// 3600 of them make a turn.
constexpr double kTenth = kDeg / 10;

// The orientation of the body being drawn. Each call of SetGlobeFrame replaces it, so code that
// needs another frame halfway through a body has to put the first one back.
CGlobeFrame gFrame;

// Declared ahead because DrawPlanetSurroundings, which stands before the definition, uses it to
// restore the body's frame.
void FrameForBody(CSkyChart &c, int body, int mode, double R);

struct MoonShadow;
int32_t SpotRadius(const MoonShadow &s, int32_t rho);

// Body colours: the fore colour is the body's path colour (kColorSunPath + body), the back colour from this table.
constexpr SInt16 kBackColours[11] = {kColorCarmine, kColorDarkRed, kColorOrchid, kColorBlue,   kColorYellow, kColorRose,
                                     kColorTan,     kColorGray53,  kColorGray40, kColorGray27, kColorWhite};

// Rows of 10101010 and 01010101 in turn make a checkerboard. Drawn with patOr, the clear half of
// the pixels leaves what lies beneath untouched, so stippled rings look translucent.
const Pattern kHalfStipple = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

// The display flags of a body, one 4-byte word per body in the target. Without a target the word
// is 0, so each flag test on it fails and the optional parts stay off.
uint32_t BodyWord(const CSkyChart &c, int body)
{
    return c.target ? TargetWord(*c.target, TARGET_BODY_FLAGS + 4 * body) : 0;
}

// Enlargement of a body in percent. The lower bound is 100, so a body is never drawn smaller than
// its true scale, and a chart without a target uses the true scale.
int32_t PlanetScalePercent(const CSkyChart &c, int body)
{
    return PinLong(c.target ? TargetInt(*c.target, TARGET_ENLARGEMENT + 4 * body) : 100, 100, 100000);
}

// One enlargement for all moons of a planet, indexed by the planet. DrawPlanetMoons multiplies it
// by the planet's own: 300 and 200 percent give 300 x 200 x 0.0001 = 6 times the true size.
int32_t MoonScalePercent(const CSkyChart &c, int planet)
{
    return PinLong(c.target ? TargetInt(*c.target, TARGET_MOON_ENLARGEMENT + 4 * planet) : 100, 100, 2000);
}

bool LabelsOn(const CSkyChart &c) { return c.options && (OptionWord(*c.options, OPT_LAYERS) & LAYER_LABELS); }

// Pins a coordinate before it is narrowed to 16 bits. A plain cast would turn 40000 into -25536
// and throw the point to the other side of the chart; pinned, it becomes 32000 and stays on its
// own side.
SInt16 Short(int32_t x) { return SInt16(PinLong(x, -32000, 32000)); }

// Sets the fore colour straight from the table, not through ChartSetObjectColor as ObjectColour
// does.
void SetEntry(SInt16 entry)
{
    RGBColor colour;
    GetColorEntry(&colour, entry);
    RGBForeColor(&colour);
}

void ObjectColour(CSkyChart &c, SInt16 entry) { ChartSetObjectColor(&c, entry, 0, 0); }

// A name beside a body, r pixels off its centre, in the label style of its kind.
void DrawBodyLabel(CSkyChart &c, int32_t h, int32_t v, int32_t r, SInt16 colour, SInt16 kind, const char *text)
{
    if (!text || !*text) return;
    // An output scale of 0 means that none was set and counts as 1; the same test recurs wherever
    // the scale is used.
    const SInt16 scale = EffectiveOutputScale(SInt16(c.outputScale ? c.outputScale : 1));
    ChartSetLabelColor(&c, colour, 0, 0);
    SetLabelTextStyle(kind, scale);
    DrawChartLabel(Short(h), Short(v), 0, 3, Short(r), GetLabelTextSize(kind, scale), text);
}

// Takes from a its component along `to` and normalises the rest. `to` must be a unit vector, and a
// must not run parallel to it, or nothing is left to normalise.
Vec3 Perpendicular(const Vec3 &a, const Vec3 &to)
{
    Vec3 out = VectorAddScaled(a, -VectorDot(a, to), to);
    NormalizeVector(out);
    return out;
}

// Equatorial unit vector of a body-fixed direction.
Vec3 BodyToEquatorial(const Vec3 &u, bool spin)
{
    // The columns of the pole matrix are the body's x, y and z axes in equatorial coordinates, so
    // the matrix times w gives the equatorial direction. Without spin, longitudes count from the
    // fixed x axis in the equator plane, which is what rings and moon orbits need, as they do not
    // turn with the surface.
    Vec3 w = u;
    if (spin) {
        // Longitude 0 of a turning body looks along its x axis reversed.
        const double cs = -std::cos(gFrame.spin), sn = -std::sin(gFrame.spin);
        w = {cs * u[0] - sn * u[1], sn * u[0] + cs * u[1], u[2]};
    }
    const Mat3 &P = gFrame.pole;
    return {P[0][0] * w[0] + P[0][1] * w[1] + P[0][2] * w[2], P[1][0] * w[0] + P[1][1] * w[1] + P[1][2] * w[2],
            P[2][0] * w[0] + P[2][1] * w[1] + P[2][2] * w[2]};
}

// An equatorial direction in the body's own turning frame.
Vec3 BodyFixed(const Vec3 &e)
{
    // The inverse of BodyToEquatorial with spin. The pole matrix is a rotation, so its transpose
    // undoes it; then the turn is taken back with the sign of sn reversed. A change to the spin
    // convention in one must be made in the other.
    const Mat3 &P = gFrame.pole;
    const Vec3 w = {P[0][0] * e[0] + P[1][0] * e[1] + P[2][0] * e[2], P[0][1] * e[0] + P[1][1] * e[1] + P[2][1] * e[2],
                    P[0][2] * e[0] + P[1][2] * e[1] + P[2][2] * e[2]};
    const double cs = -std::cos(gFrame.spin), sn = -std::sin(gFrame.spin);
    return {cs * w[0] + sn * w[1], -sn * w[0] + cs * w[1], w[2]};
}

// A disc of any size, clipped to the chart so that its corners stay within
// the port's 16-bit coordinates.
void PaintClippedDisc(const CSkyChart &c, double h, double v, double r)
{
    // Small discs near the port go straight to PaintDisc; the bounds of 16000 keep centre plus
    // radius below 32000, where Short would begin to distort the shape.
    if (r < 16000 && std::fabs(h) < 16000 && std::fabs(v) < 16000) {
        PaintDisc(Short(RoundToLong(h)), Short(RoundToLong(v)), Short(RoundToLong(r)));
        return;
    }
    // The clipping rectangle is 4 pixels wider than the chart on each side, so that the cut edges
    // of the disc fall outside the visible part.
    const double L = c.chartRect.left - 4, T = c.chartRect.top - 4, Rr = c.chartRect.right + 4,
                 B = c.chartRect.bottom + 4;
    // The nearest and farthest points of the chart from the centre decide.
    const double nx = std::clamp(h, L, Rr), ny = std::clamp(v, T, B);
    // The point of the rectangle nearest the centre lies outside the circle, so the disc misses
    // the chart.
    if (std::hypot(nx - h, ny - v) > r) return;
    const double fx = std::max(std::fabs(L - h), std::fabs(Rr - h)), fy = std::max(std::fabs(T - v), std::fabs(B - v));
    // The farthest corner lies inside the circle, so the disc covers the whole chart and a
    // rectangle does the work of the polygon.
    if (std::hypot(fx, fy) <= r) {
        PaintRectLTRB(SInt16(L), SInt16(T), SInt16(Rr), SInt16(B));
        return;
    }
    // The circle as a fine polygon, clipped to the chart's rectangle one side at a time.
    std::vector<std::pair<double, double>> poly;
    // One vertex per eighth of a degree. At a radius of 100000 pixels the chord then strays from
    // the true arc by about 0.06 pixel, so the limb still looks round.
    const int n = 2880;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n;
        poly.emplace_back(h + r * std::cos(a), v - r * std::sin(a));
    }
    // Cuts the polygon against one side: points inside are kept, and where an edge crosses the
    // side the crossing is added. The result replaces poly, so the four calls below work on each
    // other's output.
    auto clip = [&](auto inside, auto cut) {
        std::vector<std::pair<double, double>> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const auto &p = poly[i], &q = poly[(i + 1) % poly.size()];
            const bool pin = inside(p), qin = inside(q);
            if (pin) out.push_back(p);
            if (pin != qin) out.push_back(cut(p, q));
        }
        poly.swap(out);
    };
    // The crossing of edge p-q with a vertical line. It is asked for only when p and q lie on
    // different sides of it, so q.first - p.first cannot be 0; cutY relies on the same for the
    // vertical difference.
    auto cutX = [](double x) {
        return [x](const std::pair<double, double> &p, const std::pair<double, double> &q) {
            return std::make_pair(x, p.second + (q.second - p.second) * (x - p.first) / (q.first - p.first));
        };
    };
    auto cutY = [](double y) {
        return [y](const std::pair<double, double> &p, const std::pair<double, double> &q) {
            return std::make_pair(p.first + (q.first - p.first) * (y - p.second) / (q.second - p.second), y);
        };
    };
    clip([&](const std::pair<double, double> &p) { return p.first >= L; }, cutX(L));
    clip([&](const std::pair<double, double> &p) { return p.first <= Rr; }, cutX(Rr));
    clip([&](const std::pair<double, double> &p) { return p.second >= T; }, cutY(T));
    clip([&](const std::pair<double, double> &p) { return p.second <= B; }, cutY(B));
    // Fewer than three points enclose no area, and poly[0] below needs at least one.
    if (poly.size() < 3) return;
    PolyHandle ph = OpenPoly();
    MoveTo(SInt16(RoundToLong(poly[0].first)), SInt16(RoundToLong(poly[0].second)));
    for (size_t i = 1; i < poly.size(); ++i)
        LineTo(SInt16(RoundToLong(poly[i].first)), SInt16(RoundToLong(poly[i].second)));
    LineTo(SInt16(RoundToLong(poly[0].first)), SInt16(RoundToLong(poly[0].second)));
    ClosePoly();
    PaintPoly(ph);
    KillPoly(ph);
}

// The star image of a body too small for a disc, in the star colour white.
void DrawBodyAsStar(CSkyChart &c, int32_t h, int32_t v, int32_t magnitude)
{
    SetStarColor(c.starSaturation, STAR_COLOUR_WHITE);
    DrawStar(c, h, v, int16_t(PinLong(magnitude, -32000, 32000)), STAR_COLOUR_WHITE);
}

// ---- the dark side ------------------------------------------------------------------------------

void DrawPhase(int32_t phaseTenths, const Vec3 &helio, int32_t h, int32_t v, int32_t r)
{
    // Shades the dark part of a disc. The phase angle is 0 when the face is fully lit and 1800
    // when it is fully dark; up to 119, 11.9 degrees, the dark sliver is too thin to draw. The
    // angle p comes from gFrame, so the frame of the body must still be set.
    if (phaseTenths <= 119 || r < 1) return;
    const double p = DarkSideAngle(helio) * kTenth;
    RGBColor grey = {0xDDDD, 0xDDDD, 0xDDDD};
    // The op colour is the weight of the blend pen mode, so the surface shows faintly through the
    // shade. Both ways out after this point call PenNormal, or the next shape would be blended
    // too.
    OpColor(&grey);
    PenMode(blend + 8);
    // Above 168 degrees the lit crescent is about 2 percent of the radius wide, so the whole disc
    // is shaded instead of leaving a ragged edge.
    if (phaseTenths > 1680) {
        SetEntry(97);
        PaintDisc(Short(h), Short(v), Short(r));
        PenNormal();
        return;
    }
    SetEntry(95);
    // From 17 pixels on, the shade reaches one pixel past the radius, so that it covers the
    // rounded rim of the disc.
    const double rr = r + (r > 16 ? 1 : 0);
    // The terminator is half an ellipse whose half-width along p is rr times k. At 60 degrees k is
    // 0.5 and the outer half of the dark-side radius is shaded; at 90 it is 0, a straight line; at
    // 120 it is -0.5, and the shade reaches half a radius past the centre.
    const double k = std::cos(phaseTenths * kTenth);
    PolyHandle poly = OpenPoly();
    // The limb of the dark side, in 3-degree steps from p + 90 down to p - 90 degrees.
    for (int i = 0; i <= 60; ++i) {
        const double a = p + (90 - 3 * i) * kDeg;
        const SInt16 x = Short(h + RoundToLong(rr * std::cos(a))), y = Short(v - RoundToLong(rr * std::sin(a)));
        if (i == 0) MoveTo(x, y);
        else LineTo(x, y);
    }
    // Back along the terminator. It begins at -85 because the limb ended at the point of -90, and
    // at 90 it meets the first point of the limb, which closes the shape.
    for (int t = -85; t <= 90; t += 5) {
        const double along = rr * k * std::cos(t * kDeg), across = rr * std::sin(t * kDeg);
        const double x = along * std::cos(p) - across * std::sin(p), y = along * std::sin(p) + across * std::cos(p);
        LineTo(Short(h + RoundToLong(x)), Short(v - RoundToLong(y)));
    }
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
    PenNormal();
}

Vec3 BodyHelioDirection(const CSkyChart &c, int body) { return GetBodyHelioVector(*c.solarSystem, body, true); }

// ---- surface, grid and axis -----------------------------------------------------------------------

bool DrawSurfaceImage(CSkyChart &c, int body, int32_t h, int32_t v, int32_t r)
{
    // False means that no map could be selected and nothing was painted; the callers then draw a
    // plain disc.
    if (!SelectSurfaceMap(body, c.pixels.base, c.pixels.rowBytes, c.pixels.width, c.pixels.height)) return false;
    // Cells of 15, 10 or 6 degrees, finer as the globe grows. Each step divides 1800 and 3600
    // evenly, so the last row ends exactly on the pole and the last column on longitude 3600;
    // another step must do so too.
    const int step = r < 64 ? 150 : (r > 256 ? 60 : 100);
    // A cell corner as a screen position and its map longitude and latitude. Longitude is not
    // wrapped: the last column runs from 3600 - step to 3600, so the texture is interpolated
    // forward and not back across the whole map.
    auto corner = [&](int lon, int lat, CTexturePoint &out) {
        double x, y;
        GlobePointOffset(lon, lat, true, r, x, y);
        out = {h + RoundToLong(x), v - RoundToLong(y), double(lon), double(lat)};
    };
    // Called with the centre of a triangle, a third or two thirds of the way across its cell. A
    // triangle on the limb is thus painted whole or not at all, and those of the far side do not
    // cover the near one.
    auto visible = [&](double lon, double lat) {
        double x, y;
        return GlobePointOffset(lon, lat, true, r, x, y);
    };
    const Rect clip = c.chartRect;
    for (int lat = -900; lat < 900; lat += step) {
        for (int lon = 0; lon < 3600; lon += step) {
            CTexturePoint a, b, d, e;
            corner(lon, lat, a);
            corner(lon + step, lat, b);
            corner(lon, lat + step, d);
            corner(lon + step, lat + step, e);
            // The caps close on the pole; other cells split into two triangles.
            if (lat == -900) {
                // Two corners of this triangle lie on the upper edge and one on the pole, so its
                // centre is two thirds of the way up; in the cap at the other pole it is one
                // third.
                if (visible(lon + step / 2.0, lat + step * 2 / 3.0)) {
                    CTexturePoint pole = a;
                    // All longitudes meet at the pole, so the tip takes the middle longitude of
                    // the cell, which spreads the map evenly to both sides of the triangle.
                    pole.lon = lon + step / 2.0;
                    FillTextureTriangle(pole, d, e, &clip);
                }
            } else if (lat + step >= 900) {
                if (visible(lon + step / 2.0, lat + step / 3.0)) {
                    CTexturePoint pole = d;
                    pole.lon = lon + step / 2.0;
                    FillTextureTriangle(a, b, pole, &clip);
                }
            } else {
                if (visible(lon + step / 3.0, lat + step / 3.0)) FillTextureTriangle(a, b, d, &clip);
                if (visible(lon + step * 2 / 3.0, lat + step * 2 / 3.0)) FillTextureTriangle(b, e, d, &clip);
            }
        }
    }
    return true;
}

// A line over the globe through body longitudes and latitudes, broken where it
// leaves the visible side.
template <typename PointAt>
void DrawGlobeCurve(int32_t h, int32_t v, int32_t r, int from, int to, int step, PointAt at)
{
    // Whether the previous point was visible. A visible point after a hidden one moves the pen
    // instead of drawing, or a line would be struck across the globe from where the curve last
    // vanished.
    bool down = false;
    for (int k = from; k <= to; k += step) {
        double lon, lat;
        at(k, lon, lat);
        double x, y;
        const bool vis = GlobePointOffset(lon, lat, true, r, x, y);
        const SInt16 px = Short(h + RoundToLong(x)), py = Short(v - RoundToLong(y));
        if (vis && down) LineTo(px, py);
        else if (vis) MoveTo(px, py);
        down = vis;
    }
}

void DrawPlanetGrid(CSkyChart &c, int32_t h, int32_t v, int32_t r, int32_t lonOffset)
{
    // Detail follows size: nothing below 5 pixels, meridians 60 degrees apart and the equator
    // alone below 20, and from 20 on a net of 30 degrees with parallels from -60 to 60.
    if (r < 5) return;
    ObjectColour(c, kColorPlanetaryGrids);
    const int meridianStep = r < 20 ? 600 : 300;
    // A meridian runs from pole to pole in steps of 5 degrees, 37 points in all. The longitude
    // offset is added to meridians alone, as a parallel looks the same from each starting point.
    auto meridian = [&](int lon) {
        DrawGlobeCurve(h, v, r, -900, 900, 50, [&](int k, double &L, double &B) { L = lon + lonOffset, B = k; });
    };
    for (int lon = 0; lon < 3600; lon += meridianStep) meridian(lon);
    auto parallel = [&](int lat) {
        DrawGlobeCurve(h, v, r, 0, 3600, 50, [&](int k, double &L, double &B) { L = k, B = lat; });
    };
    if (r < 20) parallel(0);
    else
        for (int lat = -600; lat <= 600; lat += 300) parallel(lat);
    if (r >= 20) {
        // The meridian of longitude 0 is drawn a second time with a thicker pen to mark it; the
        // pen must go back to 1 for what follows.
        PenSize(2, 2);
        meridian(0);
        PenSize(1, 1);
    }
}

void DrawPlanetAxis(CSkyChart &c, int32_t h, int32_t v, int32_t r)
{
    // A stub at each pole from the surface out to r / 0.6: for a radius of 60 pixels it runs from
    // 60 to 100 before foreshortening. The pole at latitude 900 gets the arrow. The visibility
    // result is ignored, so both stubs are drawn whichever pole faces the observer.
    ObjectColour(c, kColorPlanetaryGrids);
    double sx, sy, nx, ny, ex, ey;
    GlobePointOffset(0, -900, true, r, sx, sy);
    GlobePointOffset(0, -900, true, r / 0.6, ex, ey);
    DrawLine(Short(h + RoundToLong(ex)), Short(v - RoundToLong(ey)), Short(h + RoundToLong(sx)),
             Short(v - RoundToLong(sy)));
    GlobePointOffset(0, 900, true, r, nx, ny);
    GlobePointOffset(0, 900, true, r / 0.6, ex, ey);
    DrawArrow(Short(h + RoundToLong(nx)), Short(v - RoundToLong(ny)), Short(h + RoundToLong(ex)),
              Short(v - RoundToLong(ey)));
}

// ---- rings ----------------------------------------------------------------------------------------

struct RingBand {
    double inner, outer;  // multiples of the radius; inner 0 for an outline
    SInt16 colour;
    // Drawn through kHalfStipple, so that what lies behind shows through.
    bool stippled;
};

// The bands to draw at a globe radius of r pixels, with details added as they become wide enough
// to see. For body 6 at r = 40 there are five; from 49 on the outermost is split by a gap from
// 2.21 to 2.24 radii, then about 1.5 pixels wide.
std::vector<RingBand> RingBands(int body, int32_t r)
{
    std::vector<RingBand> b;
    switch (body) {
    case 6:
        // A tiny globe gets one solid band from 1.52 to 2.32 radii in place of the separate ones.
        if (r < 8) {
            b.push_back({1.52, 2.32, 82, false});
            break;
        }
        if (r > 32) b.push_back({1.16, 1.24, 80, true});
        if (r > 16) b.push_back({1.24, 1.52, 81, true});
        b.push_back({1.52, 1.64, 82, false});
        b.push_back({1.64, 1.94, 83, false});
        if (r < 49) b.push_back({2.0, 2.32, 84, false});
        else {
            b.push_back({2.0, 2.21, 84, false});
            b.push_back({2.24, 2.32, 85, false});
        }
        break;
    case 5:
        if (r > 16) b.push_back({1.68, 1.82, 9, true});
        break;
    case 7:
        // An inner radius of 0 marks a ring too narrow to fill; DrawPlanetRings draws it as a line
        // at the outer radius.
        for (double k : {1.68, 1.9}) b.push_back({0, k, 9, true});
        if (r >= 25)
            for (double k : {1.62, 1.73, 1.83, 1.96}) b.push_back({0, k, 9, true});
        break;
    case 8:
        b.push_back({0, 2.0, 9, true});
        if (r >= 17)
            for (double k : {1.69, 2.14, 2.54}) b.push_back({0, k, 9, true});
        break;
    default: break;
    }
    return b;
}

// side +1 the front half (the ring before the globe), -1 the back half.
void DrawPlanetRings(CSkyChart &c, int body, int32_t h, int32_t v, int32_t r, int side)
{
    if (r < 4) return;
    // Measured from limbLongitude, the front part runs from 20 to 160 degrees in 28 steps of 5,
    // the back part from 160 to 380 in 44, so together they close the circle. They may meet 20
    // degrees past the limb because a ring of 1.16 radii lies 1.16 x cos 20 = 1.09 radii to the
    // side there, clear of the globe.
    const int first = gFrame.limbLongitude + (side > 0 ? 200 : 1600), steps = side > 0 ? 28 : 44;
    auto at = [&](int k, double radius, SInt16 &x, SInt16 &y) {
        double ox, oy;
        GlobePointOffset(first + 50 * k, 0, false, radius, ox, oy);
        x = Short(h + RoundToLong(ox));
        y = Short(v - RoundToLong(oy));
    };
    for (const RingBand &band : RingBands(body, r)) {
        ObjectColour(c, band.colour);
        if (band.stippled) {
            PenPat(&kHalfStipple);
            PenMode(patOr);
        }
        SInt16 x, y;
        if (band.inner <= 0) {
            at(0, band.outer * r, x, y);
            MoveTo(x, y);
            for (int k = 1; k <= steps; ++k) {
                at(k, band.outer * r, x, y);
                LineTo(x, y);
            }
        } else {
            // A filled band: out along the outer edge, back along the inner edge in reverse order,
            // then to the start. Running both edges the same way would cross the outline over
            // itself.
            PolyHandle poly = OpenPoly();
            at(0, band.outer * r, x, y);
            MoveTo(x, y);
            for (int k = 1; k <= steps; ++k) {
                at(k, band.outer * r, x, y);
                LineTo(x, y);
            }
            for (int k = steps; k >= 0; --k) {
                at(k, band.inner * r, x, y);
                LineTo(x, y);
            }
            at(0, band.outer * r, x, y);
            LineTo(x, y);
            ClosePoly();
            PaintPoly(poly);
            KillPoly(poly);
        }
        // Takes back the stipple and its pen mode, so that a solid band after a stippled one is
        // drawn solid.
        PenNormal();
    }
}

// ---- Saturn's shadow on its rings ---------------------------------------------------------------------

// The Sun's elevation above the ring plane (tenths) and the ring-plane
// longitude farthest from the Sun (tenths), from Saturn's heliocentric direction.
void RingShadowGeometry(const Vec3 &helio, int32_t &elevation, int32_t &axis)
{
    // The columns of the pole matrix are the body's axes. The heliocentric direction points away
    // from the Sun, so its longitude in the ring plane is the middle line of the shadow. An angle
    // of 1160 tenths to the pole gives an elevation of 260; the absolute value makes both sides of
    // the ring plane alike.
    const Mat3 &P = gFrame.pole;
    const Vec3 X = {P[0][0], P[1][0], P[2][0]}, Y = {P[0][1], P[1][1], P[2][1]}, Z = {P[0][2], P[1][2], P[2][2]};
    const double toPole = std::acos(std::clamp(VectorDot(Z, helio), -1.0, 1.0)) / kTenth;
    elevation = RoundToLong(std::fabs(toPole - 900));
    int32_t a = RoundToLong(std::atan2(VectorDot(Y, helio), VectorDot(X, helio)) / kTenth) % 3600;
    axis = a < 0 ? a + 3600 : a;
}

// Paints half of the shadow, on one side of its middle line: sigma is +1 or -1 for the side of
// increasing or decreasing longitude. The outline follows the ring's inner edge away from the
// axis, the shadow's edge outwards, then the ring's outer edge back.
void DrawSaturnRingShadowPart(int32_t h, int32_t v, int32_t r, int32_t innerPercent, int32_t outerPercent,
                              int32_t elevation, int32_t axis, int sigma)
{
    const double ri = RoundToLong(innerPercent * r * 0.01), ro = RoundToLong(outerPercent * r * 0.01);
    const double e = elevation * kTenth;
    // The reach L of the shadow in the ring plane. With r = 100 and an elevation of 26 degrees it
    // is about 205 pixels. Below 3 degrees it is held at 20 radii, as the division by the sine
    // would run towards infinity.
    const double L = elevation < 30 ? 20.0 * r : r * std::cos(e) / std::sin(e);
    // No shadow when it ends well inside the inner edge. L must also exceed r, or the denominator
    // in theta would be zero or negative.
    if (1.05 * L < ri || L <= r) return;
    // The angle from the axis at which the shadow's edge crosses the circle of radius rho, the
    // edge being an ellipse with half-axes L and r. With r = 100, L = 205 and rho = 150, y is 78
    // and x is 128, which gives about 31 degrees. The bounds at 0 keep the roots valid where rho
    // nears r or L.
    auto theta = [&](double rho) {
        const double y = r * std::sqrt(std::max(0.0, (L * L - rho * rho) / (L * L - double(r) * r)));
        const double x = std::sqrt(std::max(0.0, rho * rho - y * y));
        return std::atan2(y, x) / kTenth;
    };
    auto point = [&](double rho, double lon, bool first) {
        double x, y;
        GlobePointOffset(lon, 0, false, rho, x, y);
        const SInt16 px = Short(h + RoundToLong(x)), py = Short(v - RoundToLong(y));
        if (first) MoveTo(px, py);
        else LineTo(px, py);
    };
    PolyHandle poly = OpenPoly();
    point(ri, axis, true);
    const double t0 = theta(ri);
    // The inner edge in 2-degree steps, at 2, 22, 42 and so on, stopping short of t0. With t0 =
    // 314 the count is 332 / 20 = 16, and the last point is at 302.
    if (t0 >= 2)
        for (int j = 0; j < int(t0 + 18) / 20; ++j) point(ri, axis + sigma * (2 + 20 * j), false);
    double rho = ri, last = ri, lastTheta = t0;
    // Follows the shadow's edge outwards 2 pixels at a time until the ring or the shadow ends.
    for (; rho <= ro && rho <= L; rho += 2) {
        lastTheta = theta(rho);
        point(rho, axis + sigma * lastTheta, false);
        last = rho;
    }
    // The loop ended at the ring's outer edge, so the outline returns along that edge to the axis.
    // If the shadow ended first, its edges have already closed in on the axis.
    if (rho > ro && lastTheta >= 0)
        for (int k = 1; k <= int(lastTheta + 20) / 20; ++k)
            point(last, axis + sigma * std::max(0.0, lastTheta - 20 * k), false);
    point(last, axis, false);
    point(ri, axis, false);
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
}

void DrawSaturnRingShadow(CSkyChart &c, int32_t h, int32_t v, int32_t r, int side)
{
    if (r < 4) return;
    int32_t elevation, axis;
    RingShadowGeometry(GetBodyHelioVector(*c.solarSystem, 6, true), elevation, axis);
    // Inner and outer limits in percent of the radius. The inner one changes at 16 and 32 pixels,
    // as RingBands does when it adds its inner bands, so the shadow begins about where the drawn
    // rings begin.
    const int32_t inner = r <= 16 ? 152 : (r <= 32 ? 123 : 116), outer = r <= 16 ? 236 : (r <= 32 ? 235 : 234);
    // The shadow's middle line counted from the limb: 0 to 1800 is the near half of the ring
    // plane, the rest the far half.
    int32_t d = (axis - gFrame.limbLongitude) % 3600;
    if (d < 0) d += 3600;
    ChartSetObjectColor(&c, kColorWork3, 0, 0);
    // Each pass draws the shadow halves that can reach its side of the rings. At d = 900 the
    // shadow points at the observer and both halves belong to the front pass; at 2700 both belong
    // to the back pass. Between these, a half near the limb may be drawn in both.
    if (side < 0) {
        if (d >= 1600 || d <= 750) DrawSaturnRingShadowPart(h, v, r, inner, outer, elevation, axis, -1);
        if (d >= 1050 || d <= 200) DrawSaturnRingShadowPart(h, v, r, inner, outer, elevation, axis, +1);
    } else {
        if (d >= 200 && d <= 2150) DrawSaturnRingShadowPart(h, v, r, inner, outer, elevation, axis, -1);
        if (d <= 1600 || d >= 3250) DrawSaturnRingShadowPart(h, v, r, inner, outer, elevation, axis, +1);
    }
}

// ---- planetary moons -------------------------------------------------------------------------------

struct MoonList {
    int planet;
    // Indices into the moon records. Flag 0x10000 of the planet's word shows the major ones,
    // 0x20000 the minor ones.
    std::vector<int> major, minor;
};

const MoonList kMoons[] = {
    {4, {2, 3}, {}},
    {5, {4, 5, 6, 7}, {9, 10, 11, 12, 13, 14}},
    {6, {22, 23, 24, 25}, {20, 21, 26, 27}},
    {7, {40, 41}, {38, 39, 42}},
    {8, {55}, {}},
    {9, {63}, {}},
};

// Null for a body without an entry, which the callers take to mean no moons. The Earth has none
// because its Moon is drawn as a body of its own.
const MoonList *MoonsOf(int planet)
{
    for (const MoonList &m : kMoons)
        if (m.planet == planet) return &m;
    return nullptr;
}

bool MoonOnChart(const CSkyChart &c, int moon, int32_t &h, int32_t &v)
{
    int32_t ra, dec;
    ChartMoonRaDec(c, moon, ra, dec);
    return ProjectDirection(c, VectorFromMicro(ra, dec), h, v) != 0;
}

// The apparent position (equatorial, from the observer, AU) of a moon record.
Vec3 MoonApparent(const CSolarSystem &ss, int m)
{
    const CSphericalVector &d = ss.moons[size_t(m)].direction;
    return {d.x * d.radius, d.y * d.radius, d.z * d.radius};
}

Vec3 Apparent(const CSolarSystem &ss, int body)
{
    const CSphericalVector &d = ss.bodies[size_t(body)].direction;
    return {d.x * d.radius, d.y * d.radius, d.z * d.radius};
}

// Which side of the planet a moon is on, as the shadow ray from it decides,
// and the moon's shadow on the planet: spot and cone.
struct MoonShadow {
    // front: the shadow point lies nearer to the observer than the planet's centre. hit: the
    // shadow ray meets the planet.
    bool front = false, hit = false;
    Vec3 spot{};   // the shadow's centre on the planet, apparent AU
    double t = 0;  // along the shadow ray, AU
    // Length of the full-shadow cone behind the moon in AU; 0 or less is treated as no cone.
    double umbra = 0;
    Vec3 direction{};
};

MoonShadow MoonSideAndShadow(const CSkyChart &c, int planet, int moon, double f)
{
    const CSolarSystem &ss = *c.solarSystem;
    MoonShadow s;
    const Vec3 P = Apparent(ss, planet), M = MoonApparent(ss, moon);
    // The radius in kilometres divided by the kilometres in an AU, times the enlargement, so that
    // the shadow falls on the globe as large as it is drawn.
    const double radius = planetInfoTable[size_t(planet)].diameter * 0.5 / 149597870.0 * f;
    GetMoonHelioDirection(ss, planet, moon, s.direction);
    // Brings the ray into the equatorial frame of P and M; without this turn the intersection
    // would mix two frames.
    RotateVectorX(s.direction, -ss.obliquity);
    double nearDistance = 0, closest = 0;
    s.hit = IntersectRaySphere(P, radius, M, s.direction, nearDistance, closest) != 0;
    // Where the ray misses the planet, the point of closest approach stands in for the spot, so
    // that front is still decided.
    s.t = s.hit ? nearDistance : closest;
    s.spot = VectorAddScaled(M, s.t, s.direction);
    s.front = VectorLength(s.spot) < VectorLength(P);
    s.umbra = GetMoonUmbraLength(ss, planet, moon, f);
    return s;
}

// The cone narrows evenly from the moon's radius rho to 0 at its tip: with an umbra of 4, t = 1
// and rho = 8 the spot is 6 pixels. Past the tip the result would be negative and is pinned to 1;
// without a cone it starts from 3.
int32_t SpotRadius(const MoonShadow &s, int32_t rho)
{
    const int32_t r = s.umbra > 0 ? RoundToLong((s.umbra - s.t) * rho / s.umbra) : 3;
    return PinLong(r, 1, 200);
}

void DrawMoonShadowSpot(CSkyChart &c, const MoonShadow &s, int32_t rho)
{
    int32_t h, v;
    Vec3 d = s.spot;
    NormalizeVector(d);
    if (!ProjectDirection(c, d, h, v)) return;
    const int32_t spot = SpotRadius(s, rho);
    ObjectColour(c, kColorMoonShadowCones);
    PaintDisc(Short(h), Short(v), Short(spot + 1));
}

void DrawMoonShadowCone(CSkyChart &c, const MoonShadow &s, const Vec3 &moon, int32_t mh, int32_t mv, int32_t rho)
{
    Vec3 tip = VectorAddScaled(moon, s.umbra > 0 ? s.umbra : 0, s.direction);
    NormalizeVector(tip);
    int32_t th, tv;
    if (!ProjectDirection(c, tip, th, tv)) return;
    // The direction from the moon to the tip on the screen. (-dy, dx) / len is the unit vector
    // across it and sets off both edges of the cone; a tip that falls on the moon's own pixel has
    // no such direction.
    const double dx = th - mh, dy = tv - mv, len = std::hypot(dx, dy);
    if (!(len > 0)) return;
    int32_t sh = th, sv = tv, spot = 0;
    // When the shadow lands on the planet the cone stops at the spot, as wide as the spot there;
    // otherwise it runs to a point at the tip.
    if (s.hit) {
        Vec3 d = s.spot;
        NormalizeVector(d);
        if (!ProjectDirection(c, d, sh, sv)) return;
        spot = SpotRadius(s, rho);
    }
    auto at = [](double x) { return Short(RoundToLong(x)); };
    PolyHandle poly = OpenPoly();
    MoveTo(Short(mh), Short(mv));
    LineTo(at(mh - dy * rho / len), at(mv + dx * rho / len));
    if (s.hit) {
        LineTo(at(sh - dy * spot / len), at(sv + dx * spot / len));
        LineTo(at(sh + dy * spot / len), at(sv - dx * spot / len));
    } else {
        LineTo(Short(th), Short(tv));
    }
    LineTo(at(mh + dy * rho / len), at(mv - dx * rho / len));
    LineTo(Short(mh), Short(mv));
    ClosePoly();
    ObjectColour(c, kColorLunarEclipseShadow);
    PaintPoly(poly);
    ObjectColour(c, kColorMoonShadowCones);
    FramePoly(poly);
    KillPoly(poly);
}

void DrawPlanetMoons(CSkyChart &c, int planet, double R, int side)
{
    const MoonList *list = MoonsOf(planet);
    if (!list) return;
    const uint32_t flags = BodyWord(c, planet);
    const CSolarSystem &ss = *c.solarSystem;
    // f is the planet's enlargement alone and sizes the sphere the shadow falls on; factor adds
    // the moons' own and sizes their discs.
    const double f = PlanetScalePercent(c, planet) * 0.01;
    const double factor = PlanetScalePercent(c, planet) * MoonScalePercent(c, planet) * 0.0001;
    std::vector<int> moons;
    if (flags & 0x10000) moons.insert(moons.end(), list->major.begin(), list->major.end());
    if (flags & 0x20000) moons.insert(moons.end(), list->minor.begin(), list->minor.end());
    for (int m : moons) {
        int32_t h, v;
        if (!MoonOnChart(c, m, h, v)) continue;
        // An enlarged moon is held to half the planet's radius, so that it cannot outgrow its
        // planet.
        const int32_t r = RoundToLong(std::min(GetChartMoonRadius(c, m, factor), R / 2));
        const MoonShadow s = MoonSideAndShadow(c, planet, m, f);
        // The two passes, side -1 before the globe and +1 after it, share the moons between them,
        // so a moon is drawn in one pass and is covered by the globe when it is behind.
        if (s.front != (side > 0)) continue;
        if (s.hit && side > 0) DrawMoonShadowSpot(c, s, r);
        if ((flags & 0x8000) && s.umbra > 0) {
            DrawMoonShadowCone(c, s, MoonApparent(ss, m), h, v, r);
            // The cone has just been painted over the spot, so the spot is drawn again.
            if (s.hit && side > 0) DrawMoonShadowSpot(c, s, r);
        }
        ObjectColour(c, kColorMoonPath);
        if (r <= 2) PlotSquare2(Short(h), Short(v));
        else {
            PaintDisc(Short(h), Short(v), Short(r));
            // The moon takes the phase angle and Sun direction of its planet.
            if (flags & 0x1000) DrawPhase(BodyPhaseAngle(ss, planet), BodyHelioDirection(c, planet), h, v, r);
        }
        if (LabelsOn(c) && c.options && (OptionWord(*c.options, OPT_MOON_LABELS) & 0x1) && (flags & 0x40000))
            DrawBodyLabel(c, h, v, std::max(r, int32_t(2)) + 2, 211, kLabelMoons, GetMoonInfo(m).name);
    }
}

// The orbits of a planet's moons in its equator plane (the Moon's orbit around
// the Earth in the ecliptic), the half behind the planet or the half before it.
void DrawOrbitRing(int32_t h, int32_t v, double radius, int side)
{
    bool down = false;
    for (int lon = 0; lon <= 3600; lon += 20) {
        double x, y;
        const bool front = GlobePointOffset(lon, 0, false, radius, x, y);
        const SInt16 px = Short(h + RoundToLong(x)), py = Short(v - RoundToLong(y));
        // Keeps the points on the wanted side. The pen is lifted where the circle passes to the
        // other side, so the half that wraps around longitude 0 becomes two strokes and not a
        // chord.
        if (front == (side > 0)) {
            if (down) LineTo(px, py);
            else MoveTo(px, py);
            down = true;
        } else {
            down = false;
        }
    }
}

void DrawMoonOrbits(CSkyChart &c, int planet, int32_t h, int32_t v, double R, int side)
{
    RGBColor colour;
    GetColorEntry(&colour, kColorPlanetaryMoonOrbits);
    // The half behind the planet is drawn at half the strength of the one before it, for depth.
    // The shade goes into a work entry of the colour table, which each call overwrites, so it must
    // be used at once.
    ScaleColorValue(&colour, side > 0 ? 0.66 : 0.33);
    SetColorEntry(kColorWork6, &colour);
    ObjectColour(c, kColorWork6);
    const double diameter = planetInfoTable[size_t(planet)].diameter;
    // Orbit radius in pixels: distance over half the diameter gives planet radii, times R. A
    // distance of 500000 and a diameter of 100000 give 10 radii, 300 pixels at R = 30.
    auto ring = [&](int moon, double scale) {
        DrawOrbitRing(h, v, 2.0 * GetMoonInfo(moon).distance / diameter * R * scale, side);
    };
    if (planet == BODY_EARTH) {
        // The Earth's case: the Moon's orbit may be shrunk to as little as a tenth so that it fits
        // beside the globe.
        ring(1, PinLong(c.target ? TargetInt(*c.target, TARGET_MOON_SCALE) : 100, 10, 100) * 0.01);
        return;
    }
    const uint32_t flags = BodyWord(c, planet);
    // Indexed by planet number, 0 to 9. It differs from the minor lists of kMoons: planet 5 gets
    // the single orbit of record 8 in place of six.
    static const std::vector<int> minorOrbits[10] = {{}, {}, {}, {}, {}, {8}, {20, 21, 26, 27}, {38, 39, 42}, {}, {}};
    if (const MoonList *list = MoonsOf(planet))
        for (int m : list->major) ring(m, 1.0);
    if (flags & 0x20000)
        for (int m : minorOrbits[planet]) ring(m, 1.0);
}

// Behind (side -1) or before (+1) the planet: its moon orbits and its moons.
void DrawPlanetSurroundings(CSkyChart &c, int body, int32_t h, int32_t v, double R, int side)
{
    if (body < BODY_EARTH || body > BODY_PLUTO || R <= 1.5) return;
    const uint32_t flags = BodyWord(c, body);
    if (body == BODY_EARTH) {
        if (!(BodyWord(c, BODY_MOON) & 0x40)) return;
        int32_t ra, dec;
        ChartBodyRaDec(c, body, ra, dec);
        // Mode 1 tips the frame to the pole of the ecliptic for the Moon's orbit. FrameForBody
        // below puts the Earth's own frame back, without which the globe painted next would have a
        // wrong axis.
        SetGlobeFrame(c, body, 1, ra - 180000000, -dec, 0);
        DrawMoonOrbits(c, body, h, v, R, side);
        FrameForBody(c, body, 0, R);
        return;
    }
    // Orbits first, so that the moons lie on top of their lines.
    if (flags & 0x80000) DrawMoonOrbits(c, body, h, v, R, side);
    if (flags & 0x10000 || flags & 0x20000) DrawPlanetMoons(c, body, R, side);
}

// The body's turn in thousandths of a degree, from 0 to 359999, as SetGlobeFrame takes it.
int32_t BodyRotationMilli(const CSkyChart &c, int body, double R)
{
    double degrees;
    if (body == BODY_EARTH) {
        // The Earth map's column 0 is the prime meridian (for the raster map
        // and the vector map alike): the meridian under the sidereal time.
        (void)R;
        // BodyToEquatorial reverses the x axis, which adds another 180 degrees. A sidereal time of
        // 30 degrees gives 210 here and 390, that is 30, there.
        degrees = (c.time ? c.time->GreenST : 0) / 1000000.0 + 180.0;
    } else {
        const double rate = body >= 0 && body <= BODY_PLUTO ? planetInfoTable[size_t(body)].rotationRate : 0;
        // Days since the epoch J2000 times the turn per day. The fmod comes before the factor of
        // 1000 so that the product fits 32 bits; dates before the epoch come out negative and are
        // wrapped below.
        degrees = std::fmod((ChartJulianDate(c) - 2451545.0) * rate, 360.0);
    }
    int32_t m = RoundToLong(degrees * 1000) % 360000;
    return m < 0 ? m + 360000 : m;
}

void FrameForBody(CSkyChart &c, int body, int mode, double R)
{
    int32_t ra = 0, dec = 0;
    ChartBodyRaDec(c, body, ra, dec);
    // The direction from the body to the observer is the reverse of the one in which the body is
    // seen: right ascension 200 and declination 10 become 20 and -10.
    SetGlobeFrame(c, body, mode, ra - 180000000, -dec, BodyRotationMilli(c, body, R));
}

}  // namespace

// ---- frames -----------------------------------------------------------------------------------------

void SetGlobeFrame(CSkyChart &c, int body, int mode, int32_t longitude, int32_t latitude, int32_t rotation)
{
    // The pole of the ecliptic, used in mode 1 or for a body outside the table; other modes take
    // the pole from the planet table. Longitude and latitude come in millionths of a degree,
    // rotation in thousandths.
    double a = 270 * kDeg, d = 66.56 * kDeg;
    if (mode != 1 && body >= 0 && body <= BODY_PLUTO) {
        a = planetInfoTable[size_t(body)].poleRA / 1000.0 * kDeg;
        d = planetInfoTable[size_t(body)].poleDec / 1000.0 * kDeg;
    }
    const double ca = std::cos(a), sa = std::sin(a), cd = std::cos(d), sd = std::sin(d);
    // The third column is the pole, the second lies in the celestial equator at right angles to
    // it, and the first completes a right-handed set. BodyFixed relies on the columns being
    // perpendicular unit vectors.
    gFrame.pole = {{{ca * sd, -sa, ca * cd}, {sa * sd, ca, sa * cd}, {-cd, 0, sd}}};
    gFrame.spin = rotation / 1000.0 * kDeg;
    gFrame.toObserver = VectorFromMicro(longitude, latitude);
    // The screen's right and up at the body, from the chart's own matrix (and
    // its mirroring), made square to the line of sight.
    const Mat3 &m = *c.activeMatrixD;
    const double hs = c.hFactor < 0 ? -1 : 1, vs = c.vFactor < 0 ? -1 : 1;
    Vec3 right = {-hs * m[1][0], -hs * m[1][1], -hs * m[1][2]};
    Vec3 up = {vs * m[2][0], vs * m[2][1], vs * m[2][2]};
    // The order matters: right is squared to the line of sight first, then up is squared to it and
    // to right, so the three stay perpendicular even where the chart's axes are oblique to the
    // body.
    right = Perpendicular(right, gFrame.toObserver);
    up = Perpendicular(up, gFrame.toObserver);
    up = Perpendicular(up, right);
    gFrame.right = right;
    gFrame.up = up;
    // The equator comes into view 90 degrees before the longitude that faces the observer.
    const Vec3 X = {gFrame.pole[0][0], gFrame.pole[1][0], gFrame.pole[2][0]};
    const Vec3 Y = {gFrame.pole[0][1], gFrame.pole[1][1], gFrame.pole[2][1]};
    const double facing = std::atan2(VectorDot(gFrame.toObserver, Y), VectorDot(gFrame.toObserver, X)) / kTenth;
    // A facing longitude of 300 tenths gives -600, which wraps to 3000. Longitudes from there up
    // to 1800 further on lie on the near side.
    int32_t limb = RoundToLong(facing) - 900;
    limb %= 3600;
    gFrame.limbLongitude = limb < 0 ? limb + 3600 : limb;
}

// The frame of whichever body was set last; the reference shows the next one as soon as
// SetGlobeFrame runs again.
const CGlobeFrame &GlobeFrame() { return gFrame; }

// Offset of a point at distance r from the body's centre, seen without perspective. y grows
// upwards, so callers subtract it from v. The result is true on the near side of the plane through
// the centre, and a point exactly on the limb counts as hidden. Rings and orbits use it with radii
// larger than the globe.
bool GlobePointOffset(double lonTenths, double latTenths, bool spin, double r, double &x, double &y)
{
    const double lon = lonTenths * kTenth, lat = latTenths * kTenth;
    const Vec3 u = {std::cos(lon) * std::cos(lat), std::sin(lon) * std::cos(lat), std::sin(lat)};
    const Vec3 e = BodyToEquatorial(u, spin);
    x = r * VectorDot(gFrame.right, e);
    y = r * VectorDot(gFrame.up, e);
    return VectorDot(gFrame.toObserver, e) > 0;
}

// The screen angle, counterclockwise from the right, at which the direction away from the Sun
// points, in the current frame. A direction straight down the screen gives -900 and so 2700.
int32_t DarkSideAngle(const Vec3 &helio)
{
    const double x = VectorDot(gFrame.right, helio), y = VectorDot(gFrame.up, helio);
    int32_t a = RoundToLong(std::atan2(y, x) / kTenth);
    return a < 0 ? a + 3600 : a;
}

bool ChartBodyOnChart(const CSkyChart &c, int body, int32_t &h, int32_t &v)
{
    int32_t ra, dec;
    if (!ChartBodyRaDec(c, body, ra, dec)) return false;
    return ProjectDirection(c, VectorFromMicro(ra, dec), h, v) != 0;
}

// ---- the layer -------------------------------------------------------------------------------------

void DrawPlanets(CSkyChart &c)
{
    if (!c.solarSystem || !c.target || !c.options || !c.site) return;
    CSolarSystem &ss = *c.solarSystem;
    int32_t h, v;
    // From a site among the stars the Sun is the one body of the system that is drawn.
    if (SiteGetKind(*c.site) == SITE_STARS) {
        if (ChartBodyOnChart(c, BODY_SUN, h, v)) DrawSun(c, h, v);
        return;
    }
    const uint32_t L = OptionWord(*c.options, OPT_LAYERS);
    // Comets, asteroids and spacecraft go first, so that the planets cover them.
    if (L & LAYER_ORBIT_OBJECTS) DrawOrbitObjects(c);
    if (!(L & LAYER_PLANETS)) return;
    const bool onSurface = SiteIsOnSurface(*c.site);
    bool done[11] = {};
    // Each round picks the farthest body not yet taken. It is marked done before the tests that
    // may skip it; otherwise a skipped body would be picked again for ever.
    for (;;) {
        int next = -1;
        double far = 0;
        for (int i = 0; i <= BODY_MOON; ++i) {
            if (done[i] || !(BodyWord(c, i) & 0x1)) continue;
            const double d = BodyDistance(ss, i);
            // far starts at 0, so a body at distance 0 is not picked.
            if (d > far) {
                far = d;
                next = i;
            }
        }
        if (next < 0) break;
        done[next] = true;
        if (ChartIsInsideBody(c, next)) continue;
        if (!ChartBodyOnChart(c, next, h, v)) continue;
        if (next == BODY_EARTH && onSurface) {
            // The ground under the observer: its symbol at the nadir.
            DrawObjectSymbol(BODY_EARTH, Short(h), Short(v), SInt16(c.outputScale ? c.outputScale : 1));
            continue;
        }
        if (next == BODY_MOON) {
            // The radius as drawn goes on to the Earth's shadow, which comes after the Moon so
            // that it falls on the disc.
            const int32_t r = DrawMoon(c, h, v);
            if (SolarSystemGetObserverBody(ss) == BODY_EARTH) DrawEarthShadow(c, h, v, r);
        } else if (next == BODY_SUN) {
            DrawSun(c, h, v);
        } else {
            DrawPlanet(c, next, h, v);
            if (next == BODY_EARTH && SolarSystemGetObserverBody(ss) == BODY_MOON && (BodyWord(c, BODY_SHADOW) & 0x1))
                DrawMoonShadowOnEarth(c);
        }
    }
}

void DrawPlanet(CSkyChart &c, int body, int32_t h, int32_t v)
{
    const double f = PlanetScalePercent(c, body) * 0.01;
    const double R = BodyApparentRadiusPixels(c, body, f);
    const uint32_t flags = BodyWord(c, body);
    // Must come before the globe and its surroundings, which all read the frame.
    FrameForBody(c, body, 0, R);
    if (LabelsOn(c) && (flags & 0x4))
        DrawBodyLabel(c, h, v, RoundToLong(R) + 3, 210, kLabelPlanets, GetSolarSystemBodyName(body));
    // Too small a body, or one of the two whole-sky projections, gets a symbol or a star image
    // without rings, moons or orbits.
    const bool globe = !(R <= 3.5 || c.viewProjection == PROJ_MAP360 || c.viewProjection == PROJ_SINUSOIDAL);
    if (globe) DrawPlanetSurroundings(c, body, h, v, R, -1);
    if (!globe) {
        if (flags & 0x2) DrawObjectSymbol(SInt16(body), Short(h), Short(v), SInt16(c.outputScale ? c.outputScale : 1));
        else DrawBodyAsStar(c, h, v, BodyMagnitude(*c.solarSystem, body) + 150);
        return;
    }
    DrawPlanetGlobe(c, body, R, h, v);
    DrawPlanetSurroundings(c, body, h, v, R, +1);
}

void DrawPlanetGlobe(CSkyChart &c, int i, double R, int32_t h, int32_t v)
{
    const uint32_t flags = BodyWord(c, i);
    const double scale = c.outputScale ? c.outputScale : 1;
    // Beyond the port's reach the body fills the chart: a plain disc clipped
    // to it, never a tiny symbol.
    if (R > 2400 * scale) {
        ObjectColour(c, SInt16(kColorSunPath + i));
        PaintClippedDisc(c, h, v, R);
        return;
    }
    const int32_t r = RoundToLong(R);
    const bool rings = i >= 5 && i <= 8 && (flags & 0x4000);
    // The back half of the rings and the shadow on it must precede the disc, which then hides what
    // passes behind the globe; the front half follows at the end.
    if (rings) DrawPlanetRings(c, i, h, v, r, -1);
    if (rings && i == 6) DrawSaturnRingShadow(c, h, v, r, -1);
    if (r > 128) {
        ObjectColour(c, kColorGray27);
        FrameDisc(Short(h), Short(v), Short(r + 1));
    }
    bool drawn = false;
    if (i == BODY_EARTH && r > 240) {
        ChartSetColorPair(&c, kColorBlue, kColorGray13, 0, 0);
        PaintClippedDisc(c, h, v, r);
        // The vector map works in the body's own turning frame, so the three view directions are
        // converted from equatorial coordinates first.
        SetEarthGlobeFrame(BodyFixed(gFrame.toObserver), BodyFixed(gFrame.right), BodyFixed(gFrame.up));
        DrawEarthGlobeMap(c, Short(h), Short(v), Short(r));
        ObjectColour(c, kColorGray47);
        FrameDisc(Short(h), Short(v), Short(r));
        drawn = true;
    }
    // The Earth larger than 240 pixels takes the vector map; the raster maps
    // serve the other bodies up to 800 pixels.
    const int32_t limit = i == BODY_EARTH ? 240 : 800;
    if (!drawn && i >= 3 && i <= BODY_PLUTO && i != 7 && (flags & 0x2000) && ChartDrawsDirectPixels(c) && r <= limit)
        drawn = DrawSurfaceImage(c, i, h, v, r);
    if (!drawn) {
        ChartSetColorPair(&c, SInt16(kColorSunPath + i), kBackColours[i], 0, 0);
        PaintDisc(Short(h), Short(v), Short(r));
    }
    // The shade goes over the surface but under the grid and axis, so those lines keep their full
    // colour on the dark side. Body 0, the Sun, has no dark side.
    if (i > 0 && (flags & 0x1000)) DrawPhase(BodyPhaseAngle(*c.solarSystem, i), BodyHelioDirection(c, i), h, v, r);
    if (flags & 0x100) DrawPlanetGrid(c, h, v, r, 0);
    if (flags & 0x200) DrawPlanetAxis(c, h, v, r);
    if (rings) DrawPlanetRings(c, i, h, v, r, +1);
    if (rings && i == 6) DrawSaturnRingShadow(c, h, v, r, +1);
    PenNormal();
}

void DrawSun(CSkyChart &c, int32_t h, int32_t v)
{
    const int32_t m = BodyMagnitude(*c.solarSystem, BODY_SUN);
    const double R = BodyApparentRadiusPixels(c, BODY_SUN, PlanetScalePercent(c, BODY_SUN) * 0.01);
    int32_t r = RoundToLong(R);
    if (m >= 200) {
        DrawBodyAsStar(c, h, v, m + 150);
    } else {
        const bool surface = c.site && SiteIsOnSurface(*c.site);
        // The Sun's disc keeps a least radius, 5 pixels seen from the ground and 2 elsewhere, so
        // that it stays visible on wide charts.
        r = std::max(r, surface ? 5 : 2);
        const uint32_t natural = OptionWord(*c.options, OPT_NATURAL_SKY);
        if ((OptionWord(*c.options, OPT_LAYERS) & LAYER_NATURAL_SKY) && (natural & 0x2) && ChartDrawsDirectPixels(c) &&
            c.viewCoordinates != COORD_ALTAZIMUTH && r < 400) {
            // The glow reaches 20 solar radii or as far as the brightness asks, whichever is more,
            // within 8 to 64 pixels. With m = -2670, a radius of 2 gives 40 and a radius of 0.5
            // gives 26.
            const int32_t extent = PinLong(std::max(RoundToLong(20 * R), PinLong(std::abs(m / 100), 1, 64)), 8, 64);
            RGBColor glow;
            GetColorEntry(&glow, kColorCream);
            // The glow begins 3 pixels inside the rim, and the disc painted next covers that
            // overlap, so no dark gap shows between them.
            DrawGlowDisc(c, h, v, r <= 3 ? 0 : r - 3, (r <= 3 ? 0 : r - 3) + extent, glow, -0.8);
        }
        ObjectColour(c, kColorPaleYellow);
        if (r > 2400 * (c.outputScale ? c.outputScale : 1)) PaintClippedDisc(c, h, v, R);
        else PaintDisc(Short(h), Short(v), Short(r));
    }
    if (LabelsOn(c) && (BodyWord(c, BODY_SUN) & 0x4))
        DrawBodyLabel(c, h, v, r > 2 ? r + 3 : 0, 210, kLabelPlanets, GetSolarSystemBodyName(BODY_SUN));
}

void DrawMoonGlow(CSkyChart &c, int32_t h, int32_t v, int32_t r)
{
    if (!c.solarSystem || !c.options || !ChartDrawsDirectPixels(c)) return;
    if (!(OptionWord(*c.options, OPT_LAYERS) & LAYER_NATURAL_SKY) || !(OptionWord(*c.options, OPT_NATURAL_SKY) & 0x8))
        return;
    const int32_t phase = BodyPhaseAngle(*c.solarSystem, BODY_MOON);
    if (phase >= 1600) return;
    // The glow shrinks with the phase: for r = 80 it is 40 pixels wide at full Moon and 20 at a
    // phase angle of 90 degrees. From 160 degrees on it is left out.
    const int32_t extent = PinLong(r / 2, 32, 64) * (1800 - phase) / 1800;
    RGBColor colour;
    GetColorEntry(&colour, kColorGray27);
    DrawGlowDisc(c, h, v, r - 2, r - 2 + extent, colour, -0.5);
}

// Returns the radius in pixels, which DrawPlanets hands to the Earth's shadow so that it matches
// the disc.
int32_t DrawMoon(CSkyChart &c, int32_t h, int32_t v)
{
    const bool surface = c.site && SiteIsOnSurface(*c.site);
    double factor = 1.0;
    if (!surface) {
        const int32_t planet = PlanetScalePercent(c, BODY_EARTH);
        const int32_t moon = PinLong(c.target ? TargetInt(*c.target, TARGET_MOON_SCALE) : 100, 1, 200);
        // Off the ground the Moon grows with the Earth's enlargement. A Moon scale above 100
        // enlarges it further, 200 and 150 percent giving 3 times; one below 100 leaves the disc
        // alone and shrinks only the orbit in DrawMoonOrbits.
        factor = moon > 100 ? planet * moon * 0.0001 : planet * 0.01;
    }
    int32_t r = RoundToLong(GetChartMoonRadius(c, 1, factor));
    if (surface) {
        r = std::max(r, int32_t(5));
        DrawMoonGlobe(c, BODY_EARTH, 1, r, h, v);
    } else if (r < 2) {
        DrawBodyAsStar(c, h, v, 700);
    } else {
        DrawMoonGlobe(c, BODY_EARTH, 1, r, h, v);
    }
    if (LabelsOn(c) && (BodyWord(c, BODY_MOON) & 0x4))
        DrawBodyLabel(c, h, v, r > 2 ? r + 3 : 0, 210, kLabelPlanets, "Moon");
    return r;
}

void DrawMoonGlobe(CSkyChart &c, int planet, int moon, int32_t r, int32_t h, int32_t v)
{
    const bool earthMoon = planet == BODY_EARTH && moon == 1;
    // Moons other than the Earth's have no flag word of their own and follow their planet's, as
    // they do for the phase below.
    const uint32_t flags = BodyWord(c, earthMoon ? BODY_MOON : planet);
    // The mean turn per day since J2000, less 48 degrees. At the epoch itself this gives -48000,
    // which wraps to 312000.
    int32_t rotation = RoundToLong(std::fmod((ChartJulianDate(c) - 2451545.0) * 13.17635898, 360.0) * 1000) - 48000;
    rotation %= 360000;
    if (rotation < 0) rotation += 360000;
    int32_t ra, dec;
    if (earthMoon) ChartBodyRaDec(c, BODY_MOON, ra, dec);
    else ChartMoonRaDec(c, moon, ra, dec);
    // Mode 1 stands the axis on the pole of the ecliptic; the grid, axis, map and phase below all
    // use this frame.
    SetGlobeFrame(c, BODY_MOON, 1, ra - 180000000, -dec, rotation);
    const int32_t phase =
        earthMoon ? BodyPhaseAngle(*c.solarSystem, BODY_MOON) : BodyPhaseAngle(*c.solarSystem, planet);
    const Vec3 helio = BodyHelioDirection(c, earthMoon ? BODY_MOON : planet);
    auto plainDisc = [&]() {
        ObjectColour(c, kColorGray53);
        PaintDisc(Short(h), Short(v), Short(r));
    };
    if (earthMoon && (flags & 0x2000) && ChartDrawsDirectPixels(c) && r < 500) {
        // The rim lies one pixel outside the map and is drawn first, so the shade at r + 1 below
        // darkens it together with the surface.
        ObjectColour(c, kColorGray27);
        FrameDisc(Short(h), Short(v), Short(r + 1));
        if (!DrawSurfaceImage(c, BODY_MOON, h, v, r)) {
            plainDisc();
            ObjectColour(c, kColorGray40);
            FrameDisc(Short(h), Short(v), Short(r));
        }
        if (flags & 0x1000) DrawPhase(phase, helio, h, v, r + 1);
    } else {
        plainDisc();
        if (flags & 0x1000) DrawPhase(phase, helio, h, v, r);
        ObjectColour(c, kColorGray40);
        FrameDisc(Short(h), Short(v), Short(r));
    }
    if (flags & 0x100) DrawPlanetGrid(c, h, v, r, 0);
    if (flags & 0x200) DrawPlanetAxis(c, h, v, r);
    if (r > 8) {
        // The rim is drawn again over the shade, so that the dark limb can still be made out.
        SetEntry(95);
        FrameDisc(Short(h), Short(v), Short(r));
    }
    PenNormal();
}

// ---- identify and words ----------------------------------------------------------------------------

void ListMoonsNearPoint(CSkyChart &c)
{
    if (!c.solarSystem) return;
    struct Group {
        int planet, from, to;
    };
    // Ranges of moon records by planet. The display flags are not consulted, so moons that are
    // switched off are offered as well.
    static constexpr Group groups[] = {{3, 1, 1},   {4, 2, 3},   {5, 4, 7},   {5, 9, 14},
                                       {6, 20, 27}, {7, 38, 42}, {8, 55, 55}, {9, 63, 63}};
    for (const Group &g : groups) {
        for (int m = g.from; m <= g.to; ++m) {
            int32_t ra, dec;
            // The Earth's Moon is record 1 here, but its position comes from the body table.
            if (m == 1) ChartBodyRaDec(c, BODY_MOON, ra, dec);
            else ChartMoonRaDec(c, m, ra, dec);
            int32_t d;
            if (PointScreenDistance(c, VectorFromMicro(ra, dec), d)) InsertNearCandidate(d, 2, g.planet, m);
        }
    }
}

const char *MoonPhaseName(int32_t elongation)
{
    // Millionths of a degree to tenths. The four main phases take 6 degrees to either side of 0,
    // 90, 180 and 270: an elongation of 95 degrees is 950, first quarter, and one of 97 is already
    // waxing gibbous. The last 6 degrees before the full turn count as new again.
    const int32_t t = RoundToLong(elongation * 1e-5);
    if (t < 60) return "new";
    if (t < 840) return "waxing crescent";
    if (t < 960) return "first quarter";
    if (t < 1740) return "waxing gibbous";
    if (t < 1860) return "full";
    if (t < 2640) return "waning gibbous";
    if (t < 2760) return "last quarter";
    if (t < 3540) return "waning crescent";
    return "new";
}

int AspectOfElongation(int32_t elongation, int32_t &deviation)
{
    // Whole degrees from millionths. The result is 0 to 3 for an elongation near 0, 90, 180 or
    // 270, and -1 elsewhere, with deviation 0. An elongation of 94.3 degrees becomes 94 and gives
    // 1 with a deviation of 4; one of 355 gives 0 with a deviation of 5.
    const int32_t a = RoundToLong(elongation * 1e-6);
    deviation = 0;
    if (a < 8) return deviation = std::abs(a), 0;
    if (a >= 352) return deviation = std::abs(a - 360), 0;
    if (a >= 82 && a < 98) return deviation = std::abs(a - 90), 1;
    if (a >= 172 && a < 188) return deviation = std::abs(a - 180), 2;
    if (a >= 262 && a < 278) return deviation = std::abs(a - 270), 3;
    return -1;
}
