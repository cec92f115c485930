// The chart object: construction and release of a chart's records, the registry
// of at most sixteen open charts, the front-chart accessors and the recompute
// from a time change to a fresh sky.
#pragma once

#include "chart/sky_chart.h"
#include "toolbox/windows.h"

constexpr int MAX_CHARTS = 16;
constexpr SInt32 REFCON_CHART = 99999999;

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
void CloseChart(CSkyChart *c);
void CloseAllCharts();
void CloseChartOfWindow(WindowPtr w);
// Chart menu, Close: hides a tool window in front, else closes the front chart
// (asking first when the preferences say so).
void CloseFrontWindow();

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

// Recompute.
void ChartRecomputeSky(CSkyChart &c);
// The shown comets, asteroids and groups, satellites and spacecraft counted
// into the target record (all 0 while the chart hides orbit objects).
void ChartCountShownOrbits(CSkyChart &c);
void ChartRecomputeViewAndSky(CSkyChart &c);
void ChartSetSiteAndRecompute(CSkyChart &c, SInt32 a, SInt32 b);
void RecomputeFrontChart();
void RecomputeFrontChartTwice();
// Adds to the chart time; 0 and nothing changed when the sum leaves the span.
int ChartAddTime(CSkyChart &c, SInt32 days, SInt32 seconds);
// Mode 1 adds trail points, mode 2 clears the trails; a tracking chart re-centres.
void ChartApplyStepMode(CSkyChart &c, int mode);
void SetFrontChartMode(UInt32 flags, int mode);

// Centre.
void ChartSetCenter(CSkyChart &c, SInt32 ra, SInt32 dec);
void ChartSetCenterAndRecompute(CSkyChart &c, SInt32 ra, SInt32 dec);
// With linked centres and two charts or more, every other chart takes this centre.
void ChartRedrawIfMany(CSkyChart &c);
void FrontChartCenterOnBody(int body, int moon, bool recompute);
void FrontChartCenterOnComet(int index, bool recompute);
// Front-chart services of the catalogue and panel code.
bool ChartBodyRaDecMicro(const CSkyChart &c, int body, SInt32 &ra, SInt32 &dec);
// Positive when the front chart's layer word has any of the bits, 0 when none,
// 0xFFFF when no chart is open.
SInt32 FrontChartOptionBitSet(UInt32 mask);
void FrontChartSetCenter(SInt32 ra, SInt32 dec);
void RedrawFrontChart();
// The click identify; the Data Panel shown and moved off the click point.
void ChartIdentifyClick(CSkyChart &c, Point p);
void ChartPointToRaDec(CSkyChart &c, SInt32 h, SInt32 v, SInt32 &ra, SInt32 &dec);
