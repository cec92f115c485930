#include "telescope/telescope_overlay.h"

#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chart_target.h"
#include "chart/chart_time.h"
#include "chart/coordinate_systems.h"
#include "chart/projections.h"
#include "chart/render.h"
#include "chart/sky_chart.h"
#include "engine/int_trig.h"
#include "telescope/connection.h"
#include "telescope/telescope_env.h"
#include "telescope/telescope_records.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

SInt32 RoundHalfAway(double x) { return SInt32(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5)); }

SInt32 Pin(SInt32 v, SInt32 lo, SInt32 hi) { return v < lo ? lo : v > hi ? hi : v; }

// Radius of a field word (1/1000 degree across) at s pixels per degree.
SInt32 FieldRadius(SInt32 field, double s, SInt32 hi)
{
    return Pin(RoundHalfAway(double(field / 2) * s / 1000.0), 2, hi);
}

void Vector(SInt32 r, SInt32 angle, bool flipH, bool flipV, SInt32 *x, SInt32 *y)
{
    SInt32 vx = SInt32((SInt64(r) * IntCosTenths(angle)) / 32000);
    SInt32 vy = SInt32((SInt64(r) * IntSinTenths(angle)) / 32000);
    *x = flipH ? -vx : vx;
    *y = flipV ? -vy : vy;
}

SInt32 Length(SInt32 x, SInt32 y) { return RoundHalfAway(std::sqrt(double(x) * x + double(y) * y)); }

SInt16 Clamp16(SInt64 v) { return SInt16(v < -32000 ? -32000 : v > 32000 ? 32000 : v); }

void Line(const Point &a, const Point &b)
{
    MoveTo(a.h, a.v);
    LineTo(b.h, b.v);
}

void Circle(SInt32 h, SInt32 v, SInt32 r)
{
    Rect box{Clamp16(v - r), Clamp16(h - r), Clamp16(v + r + 1), Clamp16(h + r + 1)};
    FrameOval(&box);
}

void Square(SInt32 h, SInt32 v, SInt32 dx, SInt32 dy)
{
    Point c[4];
    SquareCorners(h, v, dx, dy, c);
    for (int i = 0; i < 4; ++i) Line(c[i], c[(i + 1) % 4]);
}

// Four arms along the vector and its perpendicular, from gap to the end.
void Crosshair(SInt32 h, SInt32 v, SInt32 dx, SInt32 dy, SInt32 gap)
{
    const SInt32 arms[4][2] = {{dx, dy}, {-dx, -dy}, {-dy, dx}, {dy, -dx}};
    for (auto &a : arms) {
        Point from, to;
        CrosshairArm(h, v, a[0], a[1], gap, &from, &to);
        Line(from, to);
    }
}

SInt32 CrossGap(SInt32 r) { return r < 16 ? r / 2 : 5; }

void ForeColorEntry(SInt16 index)
{
    RGBColor c;
    GetColorEntry(&c, index);
    RGBForeColor(&c);
}

// The screen angle of north at a position, tenths of a degree clockwise from
// straight up: from the projections of the point and of one a little north.
bool NorthAngle(const CSkyChart &chart, const Vec3 &d, SInt32 h, SInt32 v, SInt32 *tenths)
{
    double ra = std::atan2(d[1], d[0]), dec = std::asin(d[2]);
    // Step north, or at the pole south and turn the difference round.
    bool south = dec + 0.001 > kPi / 2;
    double n = south ? dec - 0.001 : dec + 0.001;
    Vec3 p{std::cos(n) * std::cos(ra), std::cos(n) * std::sin(ra), std::sin(n)};
    int32_t ph = 0, pv = 0;
    if (!ProjectDirectionUnculled(chart, p, ph, pv)) return false;
    double dh = double(ph - h), dv = double(pv - v);
    if (south) {
        dh = -dh;
        dv = -dv;
    }
    if (dh == 0 && dv == 0) return false;
    *tenths = RoundHalfAway(std::atan2(dh, -dv) * 1800.0 / kPi);
    return true;
}

}  // namespace

void SquareCorners(SInt32 h, SInt32 v, SInt32 dx, SInt32 dy, Point c[4])
{
    c[0] = Point{Clamp16(v + dy + dx), Clamp16(h + dx - dy)};
    c[1] = Point{Clamp16(v - dy + dx), Clamp16(h - dx - dy)};
    c[2] = Point{Clamp16(v - dy - dx), Clamp16(h - dx + dy)};
    c[3] = Point{Clamp16(v + dy - dx), Clamp16(h + dx + dy)};
}

void CrosshairArm(SInt32 h, SInt32 v, SInt32 dx, SInt32 dy, SInt32 gap, Point *from, Point *to)
{
    SInt32 r = Length(dx, dy);
    double f = r > 0 ? double(gap) / r : 0;
    *from = Point{Clamp16(v + RoundHalfAway(dy * f)), Clamp16(h + RoundHalfAway(dx * f))};
    *to = Point{Clamp16(v + dy), Clamp16(h + dx)};
}

SInt32 RefractionTrueAltitude(SInt32 altitude)
{
    if (altitude < 0) return altitude;
    double h = altitude / 1000000.0;
    double arg = (h + 7.31 / (h + 4.4)) * kPi / 180.0;
    double r = 1.0 / std::tan(arg);  // arcminutes
    return altitude - RoundHalfAway(r * 1000000.0 / 60.0);
}

void ComputeTelescopeOutlines(double s, SInt32 northTenths, bool flipH, bool flipV, CTelescopeOutlines *o)
{
    if (!o) return;
    *o = CTelescopeOutlines{};
    o->wideRadius = FieldRadius(TelPref(EYEPIECE1_FIELD), s, 1000);
    o->narrowRadius = FieldRadius(TelPref(EYEPIECE2_FIELD), s, 1000);
    o->finderRadius = FieldRadius(TelPref(FINDER_FIELD), s, 2000);
    SInt32 angle = northTenths + TelPref(CROSSHAIR_ANGLE) / 100;
    Vector(o->wideRadius, angle, flipH, flipV, &o->wideX, &o->wideY);
    Vector(o->narrowRadius, angle, flipH, flipV, &o->narrowX, &o->narrowY);
    Vector(o->finderRadius, angle, flipH, flipV, &o->finderX, &o->finderY);
    o->rw = Pin(Length(o->wideX, o->wideY), 1, 8000);
    o->rn = Pin(Length(o->narrowX, o->narrowY), 1, 2000);
    o->rf = Pin(Length(o->finderX, o->finderY), 2, 16000);
    double focal = double(TelPref(TELFOCAL_LENGTH));
    if (focal > 0) {
        o->frameHalfWidth = RoundHalfAway(TelPref(CCD_XSIZE) / (2.0 * focal * 10.0) * 57.2958 * s);
        o->frameHalfHeight = RoundHalfAway(TelPref(CCD_YSIZE) / (2.0 * focal * 10.0) * 57.2958 * s);
    }
    SInt32 frameAngle = angle;
    if (flipH) frameAngle = 1800 - frameAngle;
    if (flipV) frameAngle = -frameAngle;
    o->frameAngle = frameAngle;
}

void DrawTelescopeOverlay(CSkyChart *chart)
{
    if (!chart || !chart->port || !gTelCon) return;
    SInt32 ra = gTelCon->RTnow, dec = gTelCon->DTnow;
    if (TelPref(USE_NIGHTCOLORS) & kTelRefraction) {
        int32_t azm = 0, alt = 0;
        RADecToAltAz(*chart, ra, dec, azm, alt);
        int32_t r = ra, d = dec;
        AltAzToRADec(*chart, azm, RefractionTrueAltitude(alt), r, d);
        ra = r;
        dec = d;
    }
    double a = ra * kPi / 180e6, b = dec * kPi / 180e6;
    Vec3 dir{std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    int32_t h = 0, v = 0;
    if (!ProjectDirection(*chart, dir, h, v)) return;
    SInt32 north = 0;
    if (!NorthAngle(*chart, dir, h, v, &north)) north = 0;
    UInt32 invert = chart->options ? OptionWord(*chart->options, OPT_INVERT) : 0;
    const bool flipH = invert & 2, flipV = invert & 4;
    CTelescopeOutlines o;
    ComputeTelescopeOutlines(chart->pixelsPerDegree, north, flipH, flipV, &o);

    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(static_cast<GrafPtr>(chart->port));
    ClipRect(&chart->chartRect);
    const SInt32 display = TelPref(TEL_DISPLAY);

    ForeColorEntry(kColorTelescopeEyepieceField);
    if (display & kTelWideCircle) Circle(h, v, o.rw);
    if (display & kTelWideSquare) Square(h, v, o.wideX, o.wideY);
    if (display & kTelNarrowCircle) Circle(h, v, o.rn);
    if (display & kTelNarrowSquare) Square(h, v, o.narrowX, o.narrowY);
    ForeColorEntry(kColorTelescopeCrosshair);
    if (display & kTelWideCross) Crosshair(h, v, o.wideX, o.wideY, CrossGap(o.rw));
    if (display & kTelNarrowCross) Crosshair(h, v, o.narrowX, o.narrowY, CrossGap(o.rn));

    ForeColorEntry(kColorTelescopeFinderField);
    if (display & kTelFinderCircle) Circle(h, v, o.rf);
    if (display & kTelFinderSquare) Square(h, v, o.finderX, o.finderY);
    if (display & kTelFinderTargets) {
        Circle(h, v, o.rf);
        if (o.rf > 12) Circle(h, v, o.rf / 2);
        if (o.rf > 24) {
            Circle(h, v, 3 * o.rf / 4);
            Circle(h, v, o.rf / 4);
        }
    }
    ForeColorEntry(kColorTelescopeCrosshair);
    if (display & kTelFinderCross) Crosshair(h, v, o.finderX, o.finderY, o.rw);

    if (display & kTelFrame) {
        ForeColorEntry(kColorTelescopeImageFrame);
        double c = std::cos(o.frameAngle * kPi / 1800.0), s = std::sin(o.frameAngle * kPi / 1800.0);
        const double corners[4][2] = {{double(o.frameHalfWidth), double(o.frameHalfHeight)},
                                      {double(-o.frameHalfWidth), double(o.frameHalfHeight)},
                                      {double(-o.frameHalfWidth), double(-o.frameHalfHeight)},
                                      {double(o.frameHalfWidth), double(-o.frameHalfHeight)}};
        Point p[4];
        for (int i = 0; i < 4; ++i) {
            double x = corners[i][0] * c - corners[i][1] * s;
            double y = corners[i][0] * s + corners[i][1] * c;
            p[i] = Point{Clamp16(v + RoundHalfAway(y)), Clamp16(h + RoundHalfAway(x))};
        }
        for (int i = 0; i < 4; ++i) Line(p[i], p[(i + 1) % 4]);
    }

    Rect all{-32000, -32000, 32000, 32000};
    ClipRect(&all);
    SetPort(saved);
}

void RotateCrosshair(SInt32 step)
{
    SInt32 sign = TelOptionDown() ? -1 : 1;
    SetTelPref(CROSSHAIR_ANGLE, TelPref(CROSSHAIR_ANGLE) - step * sign);
    RedrawFrontChart();
}

void UpdateTelescopeOverlay(CSkyChart *chart)
{
    if (!chart || !IsTelescopeOn() || !gTelCon) return;
    const bool layer = chart->options && (OptionWord(*chart->options, OPT_LAYERS) & LAYER_TELESCOPE);
    const bool tracking = chart->target && TargetInt(*chart->target, TARGET_TRACKING) > 0;
    if (!layer || !tracking) {
        // Copying the image again takes the old outlines away.
        CopyChartOffscreenToWindow(*chart);
        return;
    }
    if (gTelCon->telCon == kConManual || (IsEncoderBox(gTelCon->telCon) && !gTelCon->telAligned)) return;
    const SInt32 zoom = chart->fieldClass;
    double f = zoom > 600 ? 0.35 : 0.4;
    double a = gTelCon->RTnow * kPi / 180e6, b = gTelCon->DTnow * kPi / 180e6;
    Vec3 dir{std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    int32_t h = 0, v = 0;
    bool inside = zoom >= 100 && ProjectDirection(*chart, dir, h, v) &&
                  std::abs(double(h - chart->viewHcen)) < f * chart->viewWidth &&
                  std::abs(double(v - chart->viewVcen)) < f * chart->viewHeight;
    if (inside) CopyChartOffscreenToWindow(*chart);
    else ChartSetCenterAndRecompute(*chart, gTelCon->RTnow, gTelCon->DTnow);
    DrawTelescopeOverlay(chart);
}

void UpdateTelescopeOverlays()
{
    for (int slot = 0; slot < MAX_CHARTS; ++slot)
        if (CSkyChart *chart = GetChart(slot)) UpdateTelescopeOverlay(chart);
}
