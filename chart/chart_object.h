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
void ChartAllocSettings(CSkyChart &c);
void ChartSelectOptionsRecord(CSkyChart &c);
void ChartFreeRecords(CSkyChart &c);
void DisposeChartWindow(CSkyChart *c);
void CloseChart(CSkyChart *c);
void CloseAllCharts();

// Registry.
CSkyChart *GetChart(int n);
int GetChartIndex(const CSkyChart *c);
int CountCharts();
CSkyChart *ChartFromWindow(WindowPtr w);
CSkyChart *GetFrontChart();
WindowPtr GetFrontChartWindow();
// Puts a constructed chart in the first empty slot; false when all sixteen are taken.
bool RegisterChart(CSkyChart *c);
void UnregisterChart(CSkyChart *c);

// Default time and site while no chart is open.
void InitDefaultTime();
void InitDefaultLocation();
CJulianTime *GetCurrentTime();
CObserverSite *GetCurrentLocation();

// Recompute.
void ChartRecomputeSky(CSkyChart &c);
// The view's sidereal time, latitude and horizon matrix from the chart's time and
// site, and one body of its solar system (with the moons when asked) at that time.
// The rise and set searches and the reports step the chart's time with it.
void ChartSetSiteAndRecompute(CSkyChart &c, SInt32 body, SInt32 withMoons);
void ChartSetCenter(CSkyChart &c, SInt32 ra, SInt32 dec);
void ChartPointToRaDec(CSkyChart &c, SInt32 h, SInt32 v, SInt32 &ra, SInt32 &dec);
