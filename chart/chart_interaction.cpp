// Chart interaction and identify.
#include "chart/chart_interaction.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/preferences.h"
#include "catalog/hipparcos.h"
#include "catalog/object_names.h"
#include "chart/chart_epoch.h"
#include "chart/identify.h"
#include "chart/chart_bodies.h"
#include "chart/chart_object.h"
#include "chart/chart_window.h"
#include "chart/render.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "engine/observer_site.h"
#include "toolbox/menus.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"

namespace {

SInt32 Pref(SInt16 offset) { return gPreferences ? PreferenceWord(offset) : 0; }

double ZoomFactor()
{
    const SInt32 f = Pref(40);
    return f > 1000 ? f / 1000.0 : 1.25;
}

// Bodies near the click point, as class 1.
void ListBodiesNear(CSkyChart &c)
{
    for (int body = 0; body <= 10; ++body) {
        if (body == 3) continue;
        SInt32 ra, dec;
        if (!ChartBodyRaDec(c, body, ra, dec)) continue;
        SInt32 d;
        if (PointScreenDistance(c, VectorFromMicro(ra, dec), d)) InsertNearCandidate(d, 1, 0, body);
    }
}

void CollectCandidates(CSkyChart &c, bool hover)
{
    const UInt32 f = c.options ? OptionWord(*c.options, OPT_LAYERS) : 0;
    ClearIdentifyCandidates();
    SelectChartCoordinateSet(c, false);
    if (f & LAYER_PLANETS) ListBodiesNear(c);
    c.clickVector = UnprecessVectorInt(c, c.clickVector);
    SelectChartCoordinateSet(c, true);
    if (f & LAYER_STARS) {
        ListBrightStarsNear(c, c.starLimit);
        ListFaintStarsNear(c, c.starLimit);
    }
    (void)hover;
}

int NameCandidates(int n)
{
    for (int i = 0; i < n; ++i) {
        CIdentifyCandidate &e = IdentifyResultList()[size_t(i)];
        char name[48];
        GetObjectFullName(e.objClass, e.catalog, e.index, name);
        std::snprintf(e.name, sizeof e.name, "%s", name);
    }
    return n;
}

void Redraw(CSkyChart &c)
{
    UpdateChartWindow(c);
    DrawChartStrip(c);
    DrawChartDataBar(c);
    SyncScrollBars(c);
}

// The sky follows the mouse while the button is down.
void DragChartCenter(CSkyChart &c, Point start)
{
    Point last = start;
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        const SInt16 dh = SInt16(now.h - last.h), dv = SInt16(now.v - last.v);
        if (dh || dv) {
            Point target = {SInt16(c.viewVcen - dv), SInt16(c.viewHcen - dh)};
            if (PointInSky(c, target)) ChartCenterOnPoint(c, target);
            last = now;
        }
    }
}

// Returns whether the mouse travelled more than 3 pixels; the band in `band`.
bool TrackRubberBand(CSkyChart &c, Point start, Rect *band)
{
    GrafPtr saved;
    GetPort(&saved);
    SetPort(static_cast<WindowPtr>(c.window));
    PenMode(patXor);
    PenPat(&qd.gray);
    ClipRect(&c.chartRect);
    SetRect(band, 0, 0, 0, 0);
    Point last = start;
    bool drawn = false;
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        if (now.h == last.h && now.v == last.v) continue;
        if (drawn) FrameRect(band);
        Pt2Rect(start, now, band);
        FrameRect(band);
        drawn = true;
        last = now;
    }
    if (drawn) FrameRect(band);
    Rect port;
    GetWindowPortBounds(static_cast<WindowPtr>(c.window), &port);
    ClipRect(&port);
    PenNormal();
    SetPort(saved);
    return std::abs(last.h - start.h) + std::abs(last.v - start.v) > 3;
}

}  // namespace

int IdentifyAtClick(CSkyChart &c)
{
    Vec3 d;
    TransformChartCoordinates(c, c.clickPoint.h, c.clickPoint.v, c.clickVector, d);
    CollectCandidates(c, false);
    const int n = CountCandidatesWithin(IDENTIFY_CLICK_RADIUS);
    if (n > 0) {
        CopyIdentifyCandidates(n);
        NameCandidates(n);
    }
    return n;
}

int IdentifyObjectAt(CSkyChart &c, Point p, char *name)
{
    SetIdentifyPoint(c, p);
    CollectCandidates(c, true);
    const int n = CountCandidatesWithin(IDENTIFY_CLICK_RADIUS);
    if (n >= 1) {
        PreferPlanetOverMoon(IdentifyWorkingList(), n);
        const CIdentifyCandidate &e = IdentifyWorkingList()[0];
        GetObjectFullName(e.objClass, e.catalog, e.index, name);
    }
    return n;
}

void ChartCenterOnPoint(CSkyChart &c, Point p)
{
    SInt32 ra, dec;
    ChartPointToRaDec(c, p.h, p.v, ra, dec);
    SetChartCenterRADec(c, ra, dec);
    SyncScrollBars(c);
    UpdateChartWindow(c);
    DrawChartDataBar(c);
    DrawChartStrip(c);
}

void ZoomStep(CSkyChart &c, double factor)
{
    double f = GetChartFieldWidth(c, c.viewDiagonal) * factor;
    if (f > 360) f = 360;
    const int16_t before = c.viewProjection;
    int changed = 0;
    if (before == PROJ_SINUSOIDAL) return;
    if (before == PROJ_MAP360) {
        changed = ZoomToField(c, f);
    } else {
        if (factor > 1 && f > 100 && c.returnToMap) {
            SetChartField(c, PROJ_MAP360);
            c.returnToMap = 0;
        }
        changed = ZoomBy(c, factor);
    }
    if (!changed) {
        SysBeep(1);
        return;
    }
    // The flag is set after the render, which clears it by setting the projection again.
    UpdateChartWindow(c);
    DrawChartStrip(c);
    if (before == PROJ_MAP360 && c.viewProjection < PROJ_MAP360) c.returnToMap = 1;
}

void ChartScrollByStep(CSkyChart &c, int axis, int steps)
{
    const double step = c.fieldClass < 2701 ? c.fieldSize / 20.0 : 10000000.0;
    SInt32 lon, lat;
    GetChartCenterInSystem(c, lon, lat);
    if (axis < 1) {
        lon = RoundToLong(lon + steps * step);
        NormalizeMicro360(lon);
    } else {
        lat = PinLong(RoundToLong(lat + steps * step), -90000000, 90000000);
    }
    SetChartCenterInSystem(c, lon, lat);
    SyncScrollBars(c);
    Redraw(c);
}

void ChangeCoordSystem(CSkyChart &c, int16_t system)
{
    if (system == COORD_ALTAZIMUTH && c.site && !SiteIsOnSurface(*c.site)) system = COORD_ECLIPTIC;
    SetCoordSystem(c, system);
    SyncScrollBars(c);
}

void ChartSkyClick(CSkyChart &c, Point p, const EventRecord &event)
{
    c.clickPoint = p;
    const bool inSky = PointInSky(c, p);
    if (inSky && (event.modifiers & (optionKey | shiftKey))) {
        DragChartCenter(c, p);
        return;
    }
    Rect band;
    if (TrackRubberBand(c, p, &band)) {
        const SInt32 w = band.right - band.left, h = band.bottom - band.top;
        Point centre = {SInt16((band.top + band.bottom) / 2), SInt16((band.left + band.right) / 2)};
        if (PointInSky(c, centre) && w > 16 && h > 16) {
            SInt32 ra, dec;
            ChartPointToRaDec(c, centre.h, centre.v, ra, dec);
            const double factor = Hypot2(w, h) / (c.viewDiagonal > 0 ? c.viewDiagonal : 1);
            const int16_t before = c.viewProjection;
            if (Pref(24) && before >= PROJ_MAP360) {
                ZoomToField(c, GetChartFieldWidth(c, c.viewDiagonal) * factor);
            } else {
                ZoomBy(c, factor);
            }
            SetChartCenterRADec(c, ra, dec);
            Redraw(c);
            if (before == PROJ_MAP360 && c.viewProjection < PROJ_MAP360) c.returnToMap = 1;
        }
        return;
    }
    if (!inSky) return;
    // The Event Manager counts the clicks of a mouse-down: 2 is a double click.
    if (event.message >= 2) {
        if (Pref(28)) ChartCenterOnPoint(c, p);
        return;
    }
    IdentifyAtClick(c);
}

void ChartWindowClick(CSkyChart &c, Point p, const EventRecord &event)
{
    const ChartStripLayout &s = ChartStrip(c);
    if (PtInRect(p, &s.zoomOut)) {
        ZoomStep(c, ZoomFactor());
        return;
    }
    if (PtInRect(p, &s.zoomIn)) {
        ZoomStep(c, 1.0 / ZoomFactor());
        return;
    }
    if (PtInRect(p, &s.coordSystem)) {
        // Systems in the pop-up's order, galactic first.
        MenuHandle m = NewMenu(401, reinterpret_cast<ConstStr255Param>("\x0b" "Coordinates"));
        for (const char *t : {"\x08" "Galactic", "\x08" "Ecliptic", "\x0a" "Altazimuth", "\x0a" "Equatorial"})
            AppendMenu(m, reinterpret_cast<ConstStr255Param>(t));
        CheckItem(m, SInt16(5 - c.viewCoordinates), true);
        InsertMenu(m, -1);
        Point g = {s.coordSystem.top, s.coordSystem.left};
        LocalToGlobal(&g);
        const SInt32 r = PopUpMenuSelect(m, g.v, g.h, SInt16(5 - c.viewCoordinates));
        DeleteMenu(401);
        DisposeMenu(m);
        const SInt16 item = SInt16(r & 0xFFFF);
        if (item) {
            ChangeCoordSystem(c, SInt16(PinLong(5 - item, 1, 4)));
            Redraw(c);
        }
        return;
    }
    if (PtInRect(p, &c.chartRect)) ChartSkyClick(c, p, event);
}

void ChartContentClick(WindowPtr w, const EventRecord &event)
{
    CSkyChart *c = ChartFromWindow(w);
    if (!c) return;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(w);
    Point p = event.where;
    GlobalToLocal(&p);
    ChartWindowClick(*c, p, event);
    SetPort(saved);
}

void ChartKeyDown(CSkyChart &c, SInt8 key, UInt16 modifiers)
{
    if (modifiers & (shiftKey | optionKey)) return;
    switch (key) {
    case 28: ChartScrollByStep(c, 0, +1); break;
    case 29: ChartScrollByStep(c, 0, -1); break;
    case 30: ChartScrollByStep(c, 1, +1); break;
    case 31: ChartScrollByStep(c, 1, -1); break;
    case '+': case '=': ZoomStep(c, 1.0 / ZoomFactor()); break;
    case '-': case '_': ZoomStep(c, ZoomFactor()); break;
    default: break;
    }
}

void FrontChartKeyDown(SInt8 key, UInt16 modifiers, SInt32)
{
    CSkyChart *c = GetFrontChart();
    if (!c) return;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(static_cast<WindowPtr>(c->window));
    ChartKeyDown(*c, key, modifiers);
    SetPort(saved);
}

void UpdateChartOfWindow(WindowPtr w)
{
    if (CSkyChart *c = ChartFromWindow(w)) HandleChartUpdate(*c);
}

void ChartForWindowRedraw(WindowPtr w, bool active)
{
    if (CSkyChart *c = ChartFromWindow(w)) SetChartActive(*c, active);
}

void ResizeChartOfWindow(WindowPtr w)
{
    if (CSkyChart *c = ChartFromWindow(w)) ChartRelayoutWindow(*c);
}
