// The chart object and registry.
#include "chart/chart_object.h"

#include <cstring>
#include <new>

#include "app/shell_clock.h"
#include "app/preferences.h"
#include "chart/chart_epoch.h"
#include "chart/chart_offscreen.h"
#include "chart/coordinate_systems.h"
#include "chart/chart_bodies.h"
#include "chart/chart_window.h"
#include "app/window_kinds.h"
#include "chart/render.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/solar_system.h"
#include "toolbox/gworld.h"
#include "toolbox/osutils.h"
#include "toolbox/dialogs.h"
#include "toolbox/resources.h"

CChartOptions *gGlobalChartOptions = nullptr;
CChartTarget *gGlobalChartTarget = nullptr;

namespace {

CSkyChart *gSlots[MAX_CHARTS] = {};
CJulianTime gDefaultTime;
CObserverSite gDefaultSite;

// An error alert with one or two texts of the alert string list.
void ChartAlert(SInt16 first, SInt16 second)
{
    Str255 a, b, empty = {0};
    GetIndString(a, 400, first);
    if (second) GetIndString(b, 400, second);
    ParamText(a, second ? b : empty, empty, empty);
    StopAlert(second ? 402 : 401, nullptr);
}

void CopyName(char *dst, const char *src)
{
    std::strncpy(dst, src ? src : "", 63);
    dst[63] = 0;
}

// The time from the computer clock, in the site's zone. The computer's own
// zone need not be the site's: its local clock is taken back to UT first.
void SetTimeFromClock(CJulianTime &t, SInt32 zone)
{
    SInt64 secs = 0;
    GetDateTime64(&secs);
    t.zoneMinutes = zone;
    secs += SInt64(zone + t.dstMinutes) * 60 - ClockUtcOffsetSeconds();
    TimeFromClockSeconds(t, secs);
}

}  // namespace

void InitDefaultTime()
{
    InitTimeWithZone(gDefaultTime, 2400000, 11111, -480, 60);
    SetTimeFromClock(gDefaultTime, gDefaultTime.zoneMinutes);
}

void InitDefaultLocation() { InitObserverSite(gDefaultSite); }

CSkyChart *GetChart(int n) { return n >= 0 && n < MAX_CHARTS ? gSlots[n] : nullptr; }

int GetChartIndex(const CSkyChart *c)
{
    for (int i = 0; i < MAX_CHARTS; ++i)
        if (c && gSlots[i] == c) return i;
    return -1;
}

int CountCharts()
{
    int n = 0;
    while (n < MAX_CHARTS && gSlots[n]) ++n;
    return n;
}

bool RegisterChart(CSkyChart *c)
{
    for (auto &slot : gSlots)
        if (!slot) {
            slot = c;
            return true;
        }
    return false;
}

void UnregisterChart(CSkyChart *c)
{
    const int i = GetChartIndex(c);
    if (i < 0) return;
    for (int k = i; k < MAX_CHARTS - 1; ++k) gSlots[k] = gSlots[k + 1];
    gSlots[MAX_CHARTS - 1] = nullptr;
}

CSkyChart *ChartFromWindow(WindowPtr w)
{
    for (CSkyChart *c : gSlots)
        if (c && w && c->window == w) return c;
    return nullptr;
}

CSkyChart *GetFrontChart()
{
    for (WindowPtr w = FrontWindow(); w; w = GetNextWindow(w))
        if (GetWRefCon(w) == REFCON_CHART) return ChartFromWindow(w);
    return nullptr;
}

WindowPtr GetFrontChartWindow()
{
    CSkyChart *c = GetFrontChart();
    return c ? static_cast<WindowPtr>(c->window) : nullptr;
}

CJulianTime *GetCurrentTime()
{
    CSkyChart *c = GetFrontChart();
    return c && c->time ? c->time : &gDefaultTime;
}

CObserverSite *GetCurrentLocation()
{
    CSkyChart *c = GetFrontChart();
    return c && c->site ? c->site : &gDefaultSite;
}

void ChartSelectOptionsRecord(CSkyChart &c)
{
    const bool shared = gPreferences && PreferenceWord(12) != 0;
    c.options = (shared || !c.ownOptions) ? gGlobalChartOptions : c.ownOptions;
}

void ChartAllocSettings(CSkyChart &c)
{
    c.ownOptions = new (std::nothrow) CChartOptions;
    c.ownTarget = new (std::nothrow) CChartTarget;
    if (!c.ownOptions || !c.ownTarget) {
        delete c.ownOptions;
        delete c.ownTarget;
        c.ownOptions = nullptr;
        c.ownTarget = nullptr;
        ChartAlert(54, 56);
    } else {
        InitChartSettings(*c.ownOptions);
        InitChartSettings2(*c.ownTarget);
    }
    ChartSelectOptionsRecord(c);
    c.target = c.ownTarget;
}

bool ChartConstruct(CSkyChart &c, const Rect &bounds, const char *name)
{
    InitChartView(c, bounds);
    CopyName(c.chartName, name);
    CopyName(c.printTitle, name);
    c.chartRect = c.area;
    c.outputKind = 1;
    ComputeViewCentre(c);
    c.drawHook = nullptr;
    CreateChartOffscreen(c);
    c.time = new (std::nothrow) CJulianTime;
    c.searchTime = new (std::nothrow) CJulianTime;
    c.site = new (std::nothrow) CObserverSite;
    c.horizon = nullptr;  // the horizon layer makes its profile
    if (c.site) InitObserverSite(*c.site);
    if (c.time) {
        InitTimeWithZone(*c.time, 2451545, 0, -480, 0);
        SetTimeFromClock(*c.time, c.site ? c.site->zone : -480);
        if (c.site) ComputeSiderealTime(*c.time, c.site->longitude);
        if (c.searchTime) *c.searchTime = *c.time;
    }
    ChartAllocSettings(c);
    UpdateChartObliquity(c);
    RefreshChartSiderealTime(c);
    ComputeHorizonMatrix(c);
    ChartCreateSolarSystem(c);
    c.outputScale = 1;
    if (c.options && (OptionWord(*c.options, OPT_LAYERS) & LAYER_COLOUR)) c.colourScheme = 4;
    c.constellationState = c.options ? c.options->bytes.data() + OPT_CONSTELLATION_STATE : nullptr;
    return true;
}

void ChartFreeRecords(CSkyChart &c)
{
    if (c.outputKind < 1) return;
    delete c.time;
    delete c.searchTime;
    delete c.site;
    c.time = c.searchTime = nullptr;
    c.site = nullptr;
    delete c.ownOptions;
    delete c.ownTarget;
    c.ownOptions = nullptr;
    c.ownTarget = nullptr;
    c.options = nullptr;
    c.target = nullptr;
    if (c.offscreen && !c.usesSharedOffscreen) DisposeGWorld(static_cast<GWorldPtr>(c.offscreen));
    c.offscreen = nullptr;
    ChartFreeSolarSystem(c);
}

CSkyChart *NewChartWindow(const Rect *bounds, const char *name, UInt32 layoutFlags, UInt32 dataBarFields,
                          SInt16 fillFrame, Boolean show)
{
    // Every open chart lives in the registry; a seventeenth is refused before
    // anything is made.
    if (CountCharts() >= MAX_CHARTS) {
        ChartAlert(56, 0);
        return nullptr;
    }
    Rect r;
    if (fillFrame) GetDefaultChartRect(&r, fillFrame);
    else if (!bounds || bounds->right - bounds->left < 300 || bounds->bottom - bounds->top < 200)
        GetDefaultChartRect(&r, 0);
    else r = *bounds;
    CSkyChart *c = new (std::nothrow) CSkyChart;
    if (!c) return nullptr;
    ChartWindowConstruct(*c, r, name, layoutFlags, dataBarFields);
    if (!c->window) {
        ChartFreeRecords(*c);
        delete c;
        return nullptr;
    }
    if (fillFrame) {
        FillFrameWithChartWindow(*c);
        c->redrawReason = -1;
    }
    RegisterChart(c);
    ChartRecomputeSky(*c);
    ChartRecomputeSky(*c);
    if (show) ShowChartWindow(*c);
    return c;
}

void DisposeChartWindow(CSkyChart *c)
{
    if (c->window) DisposeWindow(static_cast<WindowPtr>(c->window));
    c->window = nullptr;
    ChartFreeRecords(*c);
}

void CloseChart(CSkyChart *c)
{
    if (!c) return;
    if (c->window) HideWindow(static_cast<WindowPtr>(c->window));
    UnregisterChart(c);
    DisposeChartWindow(c);
    delete c;
}

void CloseAllCharts()
{
    for (int i = MAX_CHARTS - 1; i >= 0; --i)
        if (gSlots[i]) CloseChart(gSlots[i]);
}

void ChartRecomputeSky(CSkyChart &c)
{
    ChartRecomputeSolarSystem(c);
    RefreshChartSiderealTime(c);
    ComputeHorizonMatrix(c);
    ChartUpdateSunAltAz(c);
}

void ChartSetSiteAndRecompute(CSkyChart &c, SInt32 body, SInt32 withMoons)
{
    RefreshChartSiderealTime(c);
    ComputeHorizonMatrix(c);
    if (!c.solarSystem) return;
    SolarSystemSetTimePtr(*c.solarSystem, c.time);
    SolarSystemUpdateBody(*c.solarSystem, body, withMoons != 0);
}

void ChartSetCenter(CSkyChart &c, SInt32 ra, SInt32 dec)
{
    SetChartCenterRADec(c, ra, dec);
    SyncScrollBars(c);
    ChartInvalidate(c, 6);
}

void ChartPointToRaDec(CSkyChart &c, SInt32 h, SInt32 v, SInt32 &ra, SInt32 &dec)
{
    Vec16 v16;
    Vec3 d;
    TransformChartCoordinates(c, h, v, v16, d);
    Vec3 u;
    MakeUnitVector(d[0], d[1], d[2], u);
    VectorToMicro(u, ra, dec);
}
