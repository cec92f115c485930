// The chart window, its layout, strip and data bar.
#include "chart/chart_window.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "app/window_kinds.h"
#include "chart/chart_object.h"
#include "chart/view_geometry.h"
#include "toolbox/controls.h"
#include "toolbox/devices.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"
#include "toolkit/angleformat.h"
#include "toolkit/colortable.h"

namespace {

std::map<const CSkyChart *, ChartStripLayout> gStrips;

WindowPtr Win(const CSkyChart &c) { return static_cast<WindowPtr>(c.window); }
ControlHandle Ctl(void *p) { return static_cast<ControlHandle>(p); }

void ToPascal(const char *s, Str255 out)
{
    size_t n = std::strlen(s);
    if (n > 255) n = 255;
    out[0] = UInt8(n);
    std::memcpy(out + 1, s, n);
}

void DrawCText(const char *s, SInt16 h, SInt16 v, bool centred)
{
    Str255 p;
    ToPascal(s, p);
    if (centred) h = SInt16(h - StringWidth(p) / 2);
    MoveTo(h, v);
    DrawString(p);
}

void LayoutStrip(CSkyChart &c)
{
    ChartStripLayout &s = gStrips[&c];
    Rect port;
    GetWindowPortBounds(Win(c), &port);
    // With the scroll bars hidden the strip row lies far outside the window.
    const SInt16 top = (c.layoutFlags & 1) ? c.area.bottom : SInt16(-2000);
    auto box = [&](SInt16 l, SInt16 r, SInt16 h) {
        Rect b;
        SetRect(&b, SInt16(port.left + l), top, SInt16(port.left + r), SInt16(top + h));
        return b;
    };
    s.zoomOut = box(14, 34, 17);
    s.zoomButton = box(33, 70, 17);
    s.zoomIn = box(69, 89, 17);
    s.fieldSize = box(89, 180, 15);
    s.telescope = box(180, 197, 16);
    s.target = box(197, 257, 16);
    s.coordSystem = box(256, 329, 16);
    const SInt16 x = (c.layoutFlags & 1) ? c.area.right : SInt16(-2000);
    SetRect(&s.topDataBox, x, c.viewTop, SInt16(x + 16), SInt16(c.viewTop + 16));
    for (int i = 0; i < 7; ++i)
        SetRect(&s.layerButtons[i], x, SInt16(c.viewTop + 14 + 15 * i), SInt16(x + 16), SInt16(c.viewTop + 30 + 15 * i));
    SetRect(&s.bottomDataBox, SInt16(port.left), SInt16(top), SInt16(port.left + 14), SInt16(top + 16));
}

constexpr UInt32 kLayerBits[7] = {0x1, 0x2, 0x4, 0x10, 0x80, 0x4000, 0x10000};

}  // namespace

const ChartStripLayout &ChartStrip(const CSkyChart &c) { return gStrips[&c]; }

void ChartWindowConstruct(CSkyChart &c, const Rect &bounds, const char *name, UInt32 layoutFlags,
                          UInt32 dataBarFields)
{
    Rect local = bounds;
    OffsetRect(&local, SInt16(-bounds.left), SInt16(-bounds.top));
    ChartConstruct(c, local, name);
    Str255 title;
    ToPascal(name, title);
    WindowPtr w = NewCWindow(nullptr, &bounds, title, false, 8, reinterpret_cast<WindowPtr>(-1), true, 0);
    if (!w) return;
    SetWRefCon(w, REFCON_CHART);
    c.window = w;
    c.port = w;
    c.activeFlag = 1;
    c.redrawReason = -1;
    c.layoutFlags = layoutFlags;
    c.dataBarFields = dataBarFields;
    Rect port;
    GetWindowPortBounds(w, &port);
    Rect hr, vr;
    HorizScrollBarRect(port, &hr, 328);
    VertScrollBarRect(port, &vr, 119);
    c.hScroll = NewControl(w, &hr, reinterpret_cast<ConstStr255Param>("\0"), true, 0, -18000, 18000, 16, 0);
    c.vScroll = NewControl(w, &vr, reinterpret_cast<ConstStr255Param>("\0"), true, 9000, 0, 18000, 16, 0);
    ChartLayoutView(c);
    SyncScrollBars(c);
    if (!(layoutFlags & 1)) {
        if (c.hScroll) HideControl(Ctl(c.hScroll));
        if (c.vScroll) HideControl(Ctl(c.vScroll));
    }
    LayoutStrip(c);
}

void ShowChartWindow(CSkyChart &c)
{
    if (c.window) SelectWindowLayered(Win(c));
}

void FillFrameWithChartWindow(CSkyChart &c)
{
    Rect r;
    GetDefaultChartRect(&r, 1);
    MoveWindow(Win(c), r.left, r.top, false);
    SizeWindow(Win(c), SInt16(r.right - r.left), SInt16(r.bottom - r.top), true);
    ChartRelayoutWindow(c);
}

void ChartLayoutView(CSkyChart &c)
{
    Rect view;
    GetWindowPortBounds(Win(c), &view);
    if (c.layoutFlags & 1) {
        view.right = SInt16(view.right - 15);
        view.bottom = SInt16(view.bottom - 15);
    }
    SetViewRect(c, view);
    c.chartRect = view;
    if (c.layoutFlags & 2) {
        SetRect(&c.dataBarRect, view.left, view.top, SInt16(view.right - 1), SInt16(view.top + 15));
        c.chartRect.top = SInt16(view.top + 15);
    } else if (c.layoutFlags & 4) {
        SetRect(&c.dataBarRect, view.left, SInt16(view.bottom - 15), SInt16(view.right - 1), view.bottom);
        c.chartRect.bottom = SInt16(view.bottom - 15);
    } else {
        SetRect(&c.dataBarRect, -100, -100, -100, -100);
    }
    // The sky is centred on the drawn area.
    SetViewRect(c, c.chartRect);
    c.area = view;
    ComputeViewCentre(c);
    c.viewWidth16 = SInt16(c.chartRect.right - c.chartRect.left);
    c.viewHeight16 = SInt16(c.chartRect.bottom - c.chartRect.top);
    c.viewDiagonal16 = SInt16(c.viewDiagonal);
}

void ChartRelayoutWindow(CSkyChart &c)
{
    ChartLayoutView(c);
    Rect port;
    GetWindowPortBounds(Win(c), &port);
    PlaceScrollBars(port, Ctl(c.hScroll), Ctl(c.vScroll), 328, 119);
    LayoutStrip(c);
    InvalWholeWindow(Win(c));
    c.redrawReason = 2;
}

void SyncScrollBars(CSkyChart &c)
{
    if (!c.hScroll || !c.vScroll) return;
    SInt32 lon, lat;
    GetChartCenterInSystem(c, lon, lat);
    SInt32 hv;
    if (c.viewCoordinates == COORD_ALTAZIMUTH) {
        NormalizeMicro180(lon);
        hv = -RoundToLong(lon * 0.0001);
    } else {
        hv = 18000 - RoundToLong(lon * 0.0001);
    }
    hv = PinLong(hv, -18000, 18000);
    const SInt32 vv = PinLong(9000 - RoundToLong(lat * 0.0001), 0, 18000);
    if (c.layoutFlags & 1) {
        SetControlValue(Ctl(c.hScroll), SInt16(hv));
        SetControlValue(Ctl(c.vScroll), SInt16(vv));
        if (c.activeFlag) HiliteControl(Ctl(c.vScroll), c.viewProjection == PROJ_SINUSOIDAL ? 255 : 0);
    }
}

void DrawChartStrip(CSkyChart &c)
{
    if (!(c.layoutFlags & 1)) return;
    const ChartStripLayout &s = gStrips[&c];
    PenNormal();
    ForeColor(33);
    for (const Rect *r : {&s.zoomOut, &s.zoomButton, &s.zoomIn, &s.fieldSize, &s.telescope, &s.target,
                          &s.coordSystem, &s.topDataBox, &s.bottomDataBox}) {
        EraseRect(r);
        FrameRect(r);
    }
    for (int i = 0; i < 7; ++i) {
        EraseRect(&s.layerButtons[i]);
        FrameRect(&s.layerButtons[i]);
        if (c.options && (OptionWord(*c.options, OPT_LAYERS) & kLayerBits[i])) {
            Rect in = s.layerButtons[i];
            InsetRect(&in, 4, 4);
            PaintRect(&in);
        }
    }
    if (!c.activeFlag) return;
    TextFont(3);
    TextSize(10);
    TextFace(0);
    // Minus, the "Zoom" title and plus.
    MoveTo(SInt16(s.zoomOut.left + 6), SInt16(s.zoomOut.top + 8));
    Line(8, 0);
    DrawCText("Zoom", SInt16((s.zoomButton.left + s.zoomButton.right) / 2), SInt16(s.zoomButton.top + 12), true);
    MoveTo(SInt16(s.zoomIn.left + 6), SInt16(s.zoomIn.top + 8));
    Line(8, 0);
    MoveTo(SInt16(s.zoomIn.left + 10), SInt16(s.zoomIn.top + 4));
    Line(0, 8);
    char text[64];
    const double w = GetChartFieldWidth(c, c.viewWidth), h = GetChartFieldWidth(c, c.viewHeight);
    std::snprintf(text, sizeof text, "%.1f\xA1 x %.1f\xA1", w, h);
    DrawCText(text, SInt16((s.fieldSize.left + s.fieldSize.right) / 2), SInt16(s.fieldSize.top + 11), true);
    static const char *systems[5] = {"", "Equatorial", "Altazimuth", "Ecliptic", "Galactic"};
    DrawCText(systems[c.viewCoordinates >= 1 && c.viewCoordinates <= 4 ? c.viewCoordinates : 1],
              SInt16((s.coordSystem.left + s.coordSystem.right) / 2), SInt16(s.coordSystem.top + 12), true);
}

void DrawChartFrameParts(CSkyChart &c)
{
    DrawGrowIconClipped(Win(c));
    DrawControls(Win(c));
    DrawChartStrip(c);
}

void DrawChartDataBar(CSkyChart &c)
{
    if (!(c.layoutFlags & 6) || !c.window) return;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(Win(c));
    RGBColor fore, back;
    GetColorEntry(&fore, 62);
    GetColorEntry(&back, 3);
    RGBForeColor(&fore);
    RGBBackColor(&back);
    EraseRect(&c.dataBarRect);
    TextFont(3);
    TextSize(10);
    TextFace(0);
    char text[160];
    SInt32 ra = c.viewRacen, dec = c.viewDecen, h, m, t, d, dm, ds;
    SplitHours(ra, h, m, t);
    SplitDegrees(dec < 0 ? -dec : dec, d, dm, ds);
    std::snprintf(text, sizeof text, "RA: %02dh %02dm %02d.%ds   Dec: %c%02d\xA1 %02d' %02d\"", int(h), int(m),
                  int(t / 10), int(t % 10), dec < 0 ? '-' : '+', int(d), int(dm), int(ds));
    MoveTo(SInt16(c.dataBarRect.left + 8), SInt16(c.dataBarRect.bottom - 4));
    Str255 p;
    ToPascal(text, p);
    DrawString(p);
    ForeColor(33);
    BackColor(30);
    SetPort(saved);
}

void SetChartActive(CSkyChart &c, bool active)
{
    c.activeFlag = active ? 1 : 0;
    if (c.hScroll) HiliteControl(Ctl(c.hScroll), active ? 0 : 255);
    if (c.vScroll) HiliteControl(Ctl(c.vScroll), active ? 0 : 255);
    if (active) SyncScrollBars(c);
}
