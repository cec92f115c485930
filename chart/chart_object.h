// The chart object: construction and release of a chart's records, the registry
// of at most sixteen open charts, the front-chart accessors and the recompute
// from a time change to a fresh sky.
#pragma once

#include "chart/sky_chart.h"
#include "shell/window_kinds.h"
#include "toolbox/windows.h"

constexpr int MAX_CHARTS = 16;

// Construction.
CSkyChart *NewChartWindow(const Rect *bounds, const char *name, UInt32 layoutFlags, UInt32 dataBarFields,
                          SInt16 fillFrame, Boolean show);
bool ChartConstruct(CSkyChart &c, const Rect &bounds, const char *name);
// A chart drawn inside a dialog: no names, own options and target always; flag
// bit 0 gives it its own offscreen world (else the shared one), bit 2 a horizon.
bool ChartConstructEmbedded(CSkyChart &c, const Rect &bounds, UInt32 flags);
// A printing sub-chart: the parent's view and records, owning none of them.
void ChartConstructSubChart(CSkyChart &c, const Rect &bounds, const CSkyChart &parent, SInt16 outputKind);
void ChartAllocSettings(CSkyChart &c);
void ChartSelectOptionsRecord(CSkyChart &c);
void ChartFreeRecords(CSkyChart &c);
void DisposeChartWindow(CSkyChart *c);
// Closes the chart; animate false leaves out the closing animation.
void CloseChart(CSkyChart *c, bool animate = true);
void CloseAllCharts();
// At quit: every chart closed at once, without the closing animation (with
// sixteen charts it would hold the quit for seconds).
void CloseAllChartsAtQuit();
void CloseChartOfWindow(WindowPtr w);

// Registry.
CSkyChart *GetChart(int n);
int GetChartIndex(const CSkyChart *c);
int CountCharts();
CSkyChart *ChartFromWindow(WindowPtr w);
CSkyChart *GetFrontChart();
WindowPtr GetFrontChartWindow();
bool GetChartName(int n, char *out);
// Puts a constructed chart in the first empty slot; false when all sixteen are taken.
bool RegisterChart(CSkyChart *c);
void UnregisterChart(CSkyChart *c);

// The time record from the computer clock in the zone (minutes) given.
void SetTimeFromClock(CJulianTime &t, SInt32 zone);

// Default time and site while no chart is open.
void InitDefaultTime();
void InitDefaultLocation();
CJulianTime *GetCurrentTime();
CObserverSite *GetCurrentLocation();
CHorizonProfile *GetFrontChartHorizonProfile();
CSolarSystem *GetFrontChartEphemeris();
CChartOptions *GetFrontChartDisplayOptions();
CChartTarget *GetFrontChartLockRecord();

// A chart's records.
CJulianTime *ChartGetTime(CSkyChart &c);
CObserverSite *ChartGetSite(CSkyChart &c);
CHorizonProfile *ChartGetHorizonProfile(CSkyChart &c);
CChartOptions *ChartGetSettings(CSkyChart &c);
CChartTarget *ChartGetTargetRecord(CSkyChart &c);
CSolarSystem *ChartGetSolarSystem(CSkyChart &c);
struct CPlanetEphemeris *ChartGetPlanetEphemeris(CSkyChart &c);
void *ChartGetOffscreen(CSkyChart &c);
void ChartCopyTimeOut(const CSkyChart &c, CJulianTime &out);
void ChartSetTimeRecord(CSkyChart &c, const CJulianTime &in);

// Shared options: with toShared and one display for all charts, the chart's own
// options go to the global block; otherwise the global block to the chart's own.
void ChartSyncSharedOptions(CSkyChart &c, bool toShared);
// Bit 0 copies the whole options record, bit 1 the horizon profile.
void CopyChartSettings(UInt32 flags, CSkyChart &to, const CSkyChart &from);

// Recompute (the time steps and linked charts: chart_time.h).
void ChartRecomputeSky(CSkyChart &c);
// The shown comets, asteroids and groups, satellites and spacecraft counted
// into the target record (all 0 while the chart hides orbit objects).
void ChartCountShownOrbits(CSkyChart &c);
void ChartRecomputeViewAndSky(CSkyChart &c);
// The view's sidereal time, latitude and horizon matrix from the chart's time and
// site, and one body of its solar system (with the moons when asked) at that time.
// The rise and set searches and the reports step the chart's time with it.
void ChartSetSiteAndRecompute(CSkyChart &c, SInt32 body, SInt32 withMoons);
void RecomputeFrontChartTwice();

// Centre.
void ChartSetCenter(CSkyChart &c, SInt32 ra, SInt32 dec);
void FrontChartCenterOnBody(int body, int moon, bool recompute);
void FrontChartCenterOnComet(int index, bool recompute);
bool ChartBodyRaDecMicro(const CSkyChart &c, int body, SInt32 &ra, SInt32 &dec);

void ChartPointToRaDec(CSkyChart &c, SInt32 h, SInt32 v, SInt32 &ra, SInt32 &dec);
