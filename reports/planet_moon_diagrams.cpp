// The Planet Report's moon diagrams: sixteen days of the four large moons of
// Jupiter or Saturn, time running left to right and each moon's east-west
// offset from its planet up and down, drawn every two hours.
#include <cmath>
#include <cstdio>

#include "chart/chart_bodies.h"
#include "chart/chart_object.h"
#include "engine/body_tables.h"
#include "engine/solar_system.h"
#include "reports/planet_report_draw.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dateformat.h"
#include "toolkit/textdrawing.h"

namespace {

struct CMoonDiagram {
    const char *title;
    int planet;
    int moons[4];
    const char *names[4];
    double halfHeight;  // arcminutes from the middle to the top of the plot
    SInt16 labelCount, labelStep, gridPairs;
};

constexpr CMoonDiagram kJupiter = {
    "Jupiter's Moons ", 5, {4, 5, 6, 7}, {"I  Io", "II  Europa", "III  Ganymede", "IV  Callisto"}, 12, 5, 2, 6};
constexpr CMoonDiagram kSaturn = {
    "Saturn's Moons ", 6, {22, 23, 24, 25}, {"Tethys", "Dione", "Rhea", "Titan"}, 5, 5, 1, 5};
constexpr SInt16 kMoonColors[4] = {kColorRed, kColorSteelBlue, kColorGreen, kColorMagenta};

void Line(SInt16 h0, SInt16 v0, SInt16 h1, SInt16 v1)
{
    MoveTo(h0, v0);
    LineTo(h1, v1);
}

void DrawMoonDiagram(CSkyChart &c, const CMoonDiagram &m)
{
    const CPlanetReport &R = gPlanetReport;
    CReportBorrow b(c);
    CJulianTime t = b.Start(true);
    DrawReportTitle(m.title, TimeGetYear(t), SInt16(R.top + 16));
    const SInt16 L = SInt16(R.left + 32), B = SInt16(R.bottom - 16);
    const SInt16 W = SInt16(R.right - L - 10), H = SInt16(B - R.top - 32);
    const SInt16 mid = SInt16(B - H / 2);
    SetForeBackColorIndex(kColorBlack, kColorGray93, 1);
    Rect box = {SInt16(B - H), L, B, SInt16(L + W)};
    FrameRect(&box);
    Rect inside = box;
    InsetRect(&inside, 1, 1);
    EraseRect(&inside);
    TextFont(geneva);
    TextSize(9);
    TextFace(0);
    for (SInt32 i = 0; i <= 15; ++i) {
        const SInt16 x = SInt16(L + i * W / 16);
        if (i % 2 == 0) {
            SetForeColorIndex(kColorDeepNavy, 1);
            Line(x, B, x, SInt16(B + 16));
            CJulianTime day = t;
            TimeAdd(day, i, 0);
            CCalendarDate d;
            TimeGetLocalCalendar(day, d);
            DrawMonthDayJustified(SInt16(x + 4), SInt16(B + 12), 1, d.month, d.day);
        }
        SetForeColorIndex(kColorGray67, 1);
        if (i > 0) Line(x, SInt16(B - H), x, B);
    }
    SetForeBackColorIndex(kColorGray27, kColorGray93, 1);
    const SInt16 r = SInt16(std::lround(H * 0.008680555555555556));
    const Rect band = {SInt16(mid - (r + 1)), L, SInt16(mid + r + 1), SInt16(L + W)};
    PaintRect(&band);
    TextSize(10);
    SetForeColorIndex(kColorDeepNavy, 1);
    for (SInt16 k = 1; k <= m.labelCount; ++k) {
        const SInt16 v = SInt16(k * m.labelStep);
        const SInt16 dy = SInt16(std::lround(H * v / (2 * m.halfHeight)));
        char text[16];
        std::snprintf(text, sizeof text, "%d '", v);
        DrawCStringAt(SInt16(R.left + 4), SInt16(mid - dy + 3), text);
        DrawCStringAt(SInt16(R.left + 4), SInt16(mid + dy + 3), text);
    }
    SetForeColorIndex(kColorGray67, 1);
    for (SInt16 k = 1; k <= m.gridPairs; ++k) {
        const SInt16 dy = SInt16(k * H / (2 * m.gridPairs));
        Line(L, SInt16(mid - dy), SInt16(L + W), SInt16(mid - dy));
        Line(L, SInt16(mid + dy), SInt16(L + W), SInt16(mid + dy));
    }
    SetForeColorIndex(kColorDeepNavy, 1);
    DrawCStringAt(SInt16(L + 5), SInt16(R.top + 44), "East");
    DrawCStringJustified(SInt16(R.right - 15), SInt16(R.top + 44), -1, "East");
    DrawCStringAt(SInt16(L + 5), SInt16(R.bottom - 20), "West");
    DrawCStringJustified(SInt16(R.right - 15), SInt16(R.bottom - 20), -1, "West");
    for (int k = 0; k < 4; ++k) {
        SetForeColorIndex(kMoonColors[k], 1);
        DrawCStringJustified(SInt16(R.cx - 150 + 100 * k), SInt16(R.top + 44), 0, m.names[k]);
    }

    PenSize(2, 2);
    Point last[4] = {};
    for (SInt32 s = 1; s <= 191; ++s) {
        TimeAdd(t, 0, 7200);
        b.SetTime(t);
        const SInt16 x = SInt16(L + std::lround(double(s) * W / 192));
        for (int k = 0; k < 4; ++k) {
            // The outermost moon moves slowly: every second step is enough.
            if (k == 3 && s % 2 == 0) continue;
            double theta = 0;
            const double offset = MoonEastOffsetArcmin(*c.solarSystem, m.planet, m.moons[k], &theta);
            const SInt16 y = SInt16(mid - std::lround(offset * H / (2 * m.halfHeight)));
            double f = std::fabs(theta - M_PI) / M_PI;
            f = f < 0.1 ? 0.1 : f > 1.0 ? 1.0 : f;
            RGBColor colour;
            BlendColorEntries(&colour, kMoonColors[k], kColorGray27, f);
            RGBForeColor(&colour);
            if (s >= 2 && last[k].h) Line(last[k].h, last[k].v, x, y);
            last[k] = {y, x};
        }
    }
    PenNormal();
}

}  // namespace

double MoonEastOffsetArcmin(const CSolarSystem &ss, int planet, int moon, double *theta)
{
    // The orbit's radius seen at the planet's distance, and the moon's
    // longitude about the planet from the line of sight.
    const double arcmin =
        GetMoonInfo(moon).distance / (BodyDistance(ss, planet) * 149597870.0) * 57.29577951308232 * 60;
    double t = std::fmod(GetMoonOrbitLongitude(ss, moon) - BodyPositionAngle(ss, planet), 2 * M_PI);
    if (t < 0) t += 2 * M_PI;
    if (theta) *theta = t;
    return std::sin(t) * arcmin;
}

void DrawJupiterMoons(CSkyChart &c) { DrawMoonDiagram(c, kJupiter); }
void DrawSaturnMoons(CSkyChart &c) { DrawMoonDiagram(c, kSaturn); }
