// Redraw reasons, chart updates and the copy from the offscreen world to the window.
#include "chart/render.h"
#include "chart/telescope_role.h"

#include "shell/window_kinds.h"
#include "shell/preferences.h"
#include "chart/chart_object.h"
#include "chart/chart_window.h"
#include "toolbox/gworld.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/eventwaits.h"
#include "toolkit/offscreen.h"
#include "shell/tool_windows.h"
#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/chart_target.h"
#include "chart/projections.h"
#include "toolkit/port_scope.h"

namespace {

SInt32 Pref(SInt16 offset) { return gPreferences ? PreferenceWord(offset) : 0; }

bool DocLinkBits(UInt32 mask) { return gDocumentSettings && (UInt32(DocumentSettingWord(56)) & mask) == mask; }

void PaintChartRect(const CSkyChart &c, const RGBColor &colour)
{
    RGBForeColor(&colour);
    PaintRect(&c.chartRect);
}

}  // namespace

void UpdateAllCharts(int32_t reason)
{
    if (reason == 0 || CountCharts() == 0) return;
    CSkyChart *front = GetFrontChart();
    for (int i = 0; i < MAX_CHARTS; ++i) {
        CSkyChart *c = GetChart(i);
        if (!c) break;
        bool chosen = true;
        if (reason == 4) chosen = DocLinkBits(3) || c == front;
        else if (reason == 2) chosen = Pref(12) != 0 || c == front;
        else if (reason == 8) chosen = c != front;
        if (chosen) ChartInvalidate(*c, reason);
    }
}

void ChartInvalidate(CSkyChart &c, int32_t reason)
{
    if (reason == 3) {
        UpdateChartWindow(c);
        DrawChartDataBar(c);
        SyncScrollBars(c);
        return;
    }
    c.redrawReason = reason;
    if (c.window) InvalWholeWindow(static_cast<WindowPtr>(c.window));
}

void HandleChartUpdate(CSkyChart &c)
{
    WindowPtr w = static_cast<WindowPtr>(c.window);
    Rect port;
    GetWindowPortBounds(w, &port);
    ClipRect(&port);
    c.offscreenDepth = GetScreenBitsPerPixel();
    // The shared world may hold another chart's picture: render, never copy.
    if (c.usesSharedOffscreen) c.redrawReason = 2;
    const bool quiet = c.redrawReason == 3 && c.activeFlag;
    if (!quiet) DrawChartFrameParts(c);
    switch (c.redrawReason) {
    case -1:
        RenderChartWithOpening(c);
        DrawChartDataBar(c);
        if (gTimePanel) InvalWholeWindow(gTimePanel);
        break;
    case 1:
        CopyChartOffscreenToWindow(c);
        DrawChartDataBar(c);
        break;
    case 3:
    case 5:
    case 6:
        UpdateChartWindow(c);
        DrawChartDataBar(c);
        SyncScrollBars(c);
        break;
    case 4:
    case 8:
        ClearObjectTrails(c);
        UpdateChartWindow(c);
        DrawChartDataBar(c);
        break;
    case 9: UpdateChartWindow(c); break;
    case 11:
        CenterChartOnBinaryStar(c);
        DrawChartDataBar(c);
        break;
    default:
        UpdateChartWindow(c);
        DrawChartDataBar(c);
        break;
    }
    if (!quiet) DrawChartStrip(c);
    c.redrawReason = 1;
}

namespace {

void CopyToWindow(CSkyChart &c, const Rect &r)
{
    WindowPtr w = static_cast<WindowPtr>(c.window);
    if (!w || !c.offscreen) return;
    CPortScope port(w);
    PenNormal();
    ForeColor(33);
    BackColor(30);
    PixMapHandle pm = GetGWorldPixMap(static_cast<GWorldPtr>(c.offscreen));
    LockPixels(pm);
    CopyBits(reinterpret_cast<const BitMap *>(*pm), GetPortBitMapForCopyBits(GetWindowPort(w)), &r, &r, srcCopy,
             nullptr);
    UnlockPixels(pm);
}

void DrawOverlayIfOn(CSkyChart &c)
{
    if (!c.options || !(OptionWord(*c.options, OPT_LAYERS) & LAYER_TELESCOPE) || !c.window) return;
    CPortScope scope(static_cast<WindowPtr>(c.window));
    ClipRect(&c.chartRect);
    if (GetTelescopeRole().drawOverlay) GetTelescopeRole().drawOverlay(&c);
    Rect port;
    GetWindowPortBounds(static_cast<WindowPtr>(c.window), &port);
    ClipRect(&port);
}

// One step of the opening animation: a sleep of one tick (skipped with the pauses).
void WaitForNextTick() { Delay(1, nullptr); }

}  // namespace

void UpdateChartWindow(CSkyChart &c)
{
    if (!c.offscreen) {
        CPortScope port(static_cast<WindowPtr>(c.window));  // none: the current port
        PaintChartRect(c, ColorEntry(kColorGray47));
        return;
    }
    RenderChartOffscreen(c);
    CopyToWindow(c, c.chartRect);
    DrawOverlayIfOn(c);
}

void CopyChartOffscreenToWindow(CSkyChart &c)
{
    if (!c.offscreen) {
        UpdateChartWindow(c);
        return;
    }
    CopyToWindow(c, c.chartRect);
    DrawOverlayIfOn(c);
}

void CopyOffscreenRectToWindow(CSkyChart &c, const Rect &r)
{
    Rect pinned;
    if (!SectRect(&r, &c.chartRect, &pinned)) return;
    CopyToWindow(c, pinned);
}

void RenderChartWithOpening(CSkyChart &c)
{
    // One render serves: a second one in a row gives the same picture.
    if (!c.offscreen || !c.window) {
        UpdateChartWindow(c);
        return;
    }
    RenderChartOffscreen(c);
    WindowPtr w = static_cast<WindowPtr>(c.window);
    const SInt32 width = c.chartRect.right - c.chartRect.left, height = c.chartRect.bottom - c.chartRect.top;
    const SInt32 hc = (c.chartRect.left + c.chartRect.right) / 2, vc = (c.chartRect.top + c.chartRect.bottom) / 2;
    {
        CPortScope port(w);
        PaintChartRect(c, ChartSurroundColor());
    }
    // The animation is a pause: skipped, only its last frame is shown.
    for (int k = 1; k <= 20 && !PausesSkipped(); ++k) {
        const SInt32 hw = (2 * k - 1) * width / 80, hh = (2 * k - 1) * height / 80;
        Rect r;
        SetRect(&r, SInt16(hc - hw), SInt16(vc - hh), SInt16(hc + hw), SInt16(vc + hh));
        CopyToWindow(c, r);
        WaitForNextTick();
    }
    CopyToWindow(c, c.chartRect);
    DrawOverlayIfOn(c);
}

void LocateObjectInChart(CSkyChart &c, int32_t objClass, int32_t catalog, int32_t index)
{
    if (objClass == 60) {
        FlashConstellationLines(c, index);
        return;
    }
    if (objClass == 64) {
        FlashAsterism(c, index);
        return;
    }
    SInt32 ra, dec;
    if (!ChartObjectRaDec(c, objClass, catalog, index, ra, dec) || !c.window) return;
    // The position is of the chart epoch: the chart-epoch set projects it.
    SelectChartCoordinateSet(c, false);
    SInt32 h, v;
    if (!ProjectDirection(c, VectorFromMicro(ra, dec), h, v)) return;
    CPortScope scope(static_cast<WindowPtr>(c.window));
    ClipRect(&c.chartRect);
    PenNormal();
    PenMode(patXor);
    ForeColor(33);
    for (int i = 0; i < 20; ++i) {
        const SInt16 r = SInt16(20 - (2 * i) % 16);
        Rect ring;
        SetRect(&ring, SInt16(h - r), SInt16(v - r), SInt16(h + r), SInt16(v + r));
        FrameOval(&ring);
        DelayTicks(3);
        FrameOval(&ring);
    }
    PenNormal();
    Rect port;
    GetWindowPortBounds(static_cast<WindowPtr>(c.window), &port);
    ClipRect(&port);
}
