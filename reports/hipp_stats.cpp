// The "Hipparcos Catalog" window. Stars are read through the bright table and
// the faint file; each lands as a 3x3 dot in its own B-V colour.
#include "reports/hipp_stats.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalog/hipparcos.h"
#include "chart/star_images.h"
#include "shell/tool_windows.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colorindex.h"
#include "toolkit/textdrawing.h"

namespace {

constexpr double kSunAbsoluteMagnitude = 4.82;

SInt16 gGroup = 1;

const char *const kCaptions[] = {"Stars Brighter than Magnitude 6.5", "Stars within a Distance of 20 Parsecs",
                                 "Stars More Luminous than the Sun", "Stars Less Luminous than the Sun",
                                 "Star Systems with Multiple Components", "All Stars in the Hipparcos Catalog"};

double AbsoluteMagnitude(SInt16 storedV, SInt16 parallax)
{
    const double v = (storedV - 150) / 100.0;
    const double d = 40000.0 / parallax;
    return v - 5.0 * std::log10(d / 10.0);
}

void DrawCentred(SInt16 h, SInt16 v, const char *s) { DrawCStringAt(SInt16(h - TextWidth(s, 0, SInt16(std::strlen(s))) / 2), v, s); }
void DrawRight(SInt16 h, SInt16 v, const char *s) { DrawCStringAt(SInt16(h - TextWidth(s, 0, SInt16(std::strlen(s)))), v, s); }

void PlotStar(const CHippPlot &p, const CStarRecord &s, SInt32 *total)
{
    if (!HippStarInGroup(gGroup, s.magnitude, s.parallax, s.classBits)) return;
    Point pt;
    if (!ColorMagnitudePoint(p, s.colorIndex, s.magnitude, s.parallax, &pt)) return;
    const RGBColor c = StarColorForIndex(s.colorIndex);
    RGBForeColor(&c);
    Rect dot = {SInt16(pt.v - 1), SInt16(pt.h - 1), SInt16(pt.v + 2), SInt16(pt.h + 2)};
    PaintRect(&dot);
    ++*total;
}

}  // namespace

bool HippStarInGroup(SInt16 group, SInt16 storedV, SInt16 parallax, UInt8 classBits)
{
    switch (group) {
    case 1: return storedV < 801;
    case 2: return parallax > 2000;
    case 3: return parallax > 0 && AbsoluteMagnitude(storedV, parallax) <= kSunAbsoluteMagnitude;
    case 4: return parallax > 0 && AbsoluteMagnitude(storedV, parallax) > kSunAbsoluteMagnitude;
    case 5: return (classBits & 0xE0) != 0;
    default: return true;
    }
}

bool ColorMagnitudePoint(const CHippPlot &p, SInt16 colorIndex, SInt16 storedV, SInt16 parallax, Point *where)
{
    if (colorIndex < -500 || colorIndex > 2200 || parallax <= 0) return false;
    const double m = AbsoluteMagnitude(storedV, parallax);
    if (m < -12 || m > 12) return false;
    const double bv = colorIndex / 1000.0;
    where->h = SInt16(p.x0 + 20 + std::trunc((bv + 0.5) * p.width * 10 / 28));
    where->v = SInt16(p.baseline - std::lround((12 - m) * p.height / 24));
    return true;
}

void DrawHippStatsWindow()
{
    WindowPtr w = gHippStatsWindow;
    SetPort(w);
    Rect port = w->portRect;
    ClipRect(&port);
    SetForeBackColorIndex(0, 2, 1);
    EraseRect(&port);
    Rect graph = port;
    InsetRect(&graph, 14, 14);
    graph.top = 56;
    if (graph.bottom - graph.top < 120 || graph.right - graph.left < 200) return;
    SetBackColorIndex(5, 0);
    EraseRect(&graph);
    SetForeColorIndex(0, 1);
    FrameRect(&graph);

    CHippPlot p;
    p.x0 = SInt16(graph.left + 40);
    p.baseline = SInt16(graph.bottom - 45);
    p.width = SInt16(graph.right - p.x0 - 16);
    p.height = SInt16(p.baseline - graph.top - 40);

    // Grid, axes and labels.
    SetForeColorIndex(31, 1);
    for (int k = 1; k <= 12; ++k) {
        const SInt16 y = SInt16(p.baseline - std::lround(double(k) * p.height / 12));
        MoveTo(p.x0, y);
        LineTo(SInt16(p.x0 + p.width), y);
    }
    for (int u = 1; u < 28; u += 2) {
        const SInt16 x = SInt16(p.x0 + 20 + u * p.width / 28);
        MoveTo(x, SInt16(p.baseline - p.height));
        LineTo(x, SInt16(p.baseline - 2));
    }
    const SInt16 sunY = SInt16(p.baseline - std::lround((12 - kSunAbsoluteMagnitude) * p.height / 24));
    MoveTo(p.x0, sunY);
    LineTo(SInt16(p.x0 + p.width), sunY);
    SetForeBackColorIndex(62, 5, 1);
    MoveTo(p.x0, p.baseline);
    LineTo(SInt16(p.x0 + p.width), p.baseline);
    TextFont(geneva);
    TextSize(12);
    TextFace(bold);
    const SInt16 mid = SInt16((graph.left + graph.right) / 2);
    DrawCentred(mid, SInt16(graph.top + 16), "Color-Magnitude Diagram");
    DrawCentred(mid, SInt16(graph.top + 32), kCaptions[(gGroup >= 1 && gGroup <= 6 ? gGroup : 6) - 1]);
    TextSize(10);
    TextFace(0);
    DrawCStringAt(SInt16(graph.left + 5), SInt16(graph.top + 16), "Absolute Magnitude");
    DrawCStringAt(SInt16(graph.left + 5), SInt16(p.baseline + 14), "Color Index");
    DrawCStringAt(SInt16(graph.left + 5), SInt16(p.baseline + 28), "Spectral Type");
    DrawCStringAt(SInt16(graph.left + 5), SInt16(p.baseline + 42), "Temp");
    DrawCStringAt(SInt16(graph.left + 4), SInt16(sunY + 3), "Sun");
    char text[16];
    for (int k = 2; k <= 24; k += 2) {
        std::snprintf(text, sizeof text, "%d", 12 - k);
        DrawRight(SInt16(p.x0 - 14), SInt16(p.baseline - p.height * k / 24 + 4), text);
    }
    for (int u = 0; u < 28; ++u) {
        const SInt16 x = SInt16(p.x0 + 20 + u * p.width / 28);
        MoveTo(x, p.baseline);
        LineTo(x, SInt16(p.baseline + 3));
        if (u % 2) {
            std::snprintf(text, sizeof text, "%.1f", (u - 5) / 10.0);
            DrawCentred(x, SInt16(p.baseline + 14), text);
        }
    }
    static const char *const kTypes[] = {"O5", "B5", "A5", "F5", "G5", "K5", "M5"};
    static const double kTypeBV[] = {-0.35, -0.16, 0.13, 0.42, 0.70, 1.18, 1.63};
    static const char *const kTemps[] = {"40000", "16000", "8500", "6600", "5500", "4100", "2800"};
    TextSize(9);
    for (int k = 0; k < 7; ++k) {
        const SInt16 x = SInt16(p.x0 + 20 + std::lround((100 * kTypeBV[k] + 50) * p.width / 280));
        DrawCentred(x, SInt16(p.baseline + 28), kTypes[k]);
        DrawCentred(x, SInt16(p.baseline + 42), kTemps[k]);
    }
    TextSize(10);

    // The stars: the bright table, then (except for the naked-eye group) the faint file.
    Rect plot = {SInt16(p.baseline - p.height - 2), p.x0, SInt16(p.baseline), SInt16(p.x0 + p.width + 2)};
    ClipRect(&plot);
    SInt32 total = 0;
    for (SInt32 i = 0, n = HippBrightCount(); i < n; ++i)
        if (const CHippStarRecord *r = LoadHippStarRecord(i)) PlotStar(p, r->star, &total);
    if (gGroup != 1 && HipparcosFilesOpen())
        for (SInt32 i = 0, n = HippFaintCount(); i < n; ++i) {
            const CStarRecord *r = ReadWH4Record(i);
            if (!r) break;  // the faint pass stops at the first failed read
            PlotStar(p, *r, &total);
        }
    ClipRect(&port);
    SetForeBackColorIndex(0, 2, 1);
    Rect box = {SInt16(graph.top + 4), SInt16(p.x0 + p.width - 70), SInt16(graph.top + 22),
                SInt16(p.x0 + p.width + 10)};
    EraseRect(&box);
    DrawRight(SInt16(box.left - 2), SInt16(box.bottom - 4), "Total ");
    std::snprintf(text, sizeof text, "%ld", long(total));
    DrawCentred(SInt16(box.left + 40), SInt16(box.bottom - 4), text);
}

void ClickHippStatsWindow(Point) {}

void ResizeHippStatsWindow(SInt16)
{
    if (!gHippStatsWindow) return;
    SetPort(gHippStatsWindow);
    InvalRect(&gHippStatsWindow->portRect);
}

void RegisterHippStatsWindow()
{
    const Rect bounds = {44, 4, 444, 636};
    SetToolWindowRoutines(&gHippStatsWindow, DrawHippStatsWindow, ClickHippStatsWindow, ResizeHippStatsWindow,
                          &bounds);
}
