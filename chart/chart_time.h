// A chart's time and its links to the other charts: adding to a chart's time,
// the recompute after a step, linked chart times and centres, and the small
// front-chart services that panels and menus call.
#pragma once

#include "chart/sky_chart.h"

// Adds to the chart's time when the sum stays inside the span the program
// accepts; 1 when added, 0 (nothing changed) otherwise.
int ChartAddTime(CSkyChart &c, SInt32 days, SInt32 seconds);
// The front chart's time, and every other chart's with "Link Chart Times" on.
void SetFrontChartTime(SInt32 days, SInt32 seconds);
// Copies the front chart's time into the charts whose time differs; mode 2
// copies the first such chart's time into the front chart instead. 1 when a
// chart exists, else 0.
int SyncChartTimes(int mode);

// A recompute after a time step (mode 1 adds trail points, mode 2 clears the
// trails), then re-centring a chart that follows its target.
void ChartApplyStepMode(CSkyChart &c, int mode);
// The front chart, then every other chart when flag bit 0 is set.
void SetFrontChartMode(SInt32 flags, int mode);
void RecomputeFrontChart();

// With "Link Chart Centers" on and two charts or more, every other chart
// takes this chart's centre.
void ChartRedrawIfMany(CSkyChart &c);
void ChartSetCenterAndRecompute(CSkyChart &c, SInt32 ra, SInt32 dec);
void FrontChartSetCenter(SInt32 ra, SInt32 dec);
void RedrawFrontChart();

// Toggles the mask in the document settings' link word.
void ToggleChartMenuFlag(SInt32 mask);
// 0xFFFF with no chart open, else whether a bit of the mask is set in the
// front chart's layer word.
SInt32 FrontChartOptionBitSet(UInt32 mask);
void SetFrontChartOptionBits(UInt32 mask, bool on);
// After the shared-options preference changed: the front chart's display
// goes to every chart.
void RecomputeAllChartsFrontFirst();
