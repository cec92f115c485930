// The render pipeline: redraw reasons, the per-render chart values, the sky
// background, the layers in their fixed order, and the copy to the window.
#pragma once

#include "chart/sky_chart.h"

void UpdateAllCharts(int32_t reason);
void ChartInvalidate(CSkyChart &c, int32_t reason);
void HandleChartUpdate(CSkyChart &c);
void UpdateChartWindow(CSkyChart &c);
void RenderChartWithOpening(CSkyChart &c);
void CopyChartOffscreenToWindow(CSkyChart &c);
// Renders into the current port (the chart's offscreen world).
void RenderChart(CSkyChart &c);
// Renders into the chart's offscreen world, leaving the current world as it was.
void RenderChartOffscreen(CSkyChart &c);
void PrepareChartRendering(CSkyChart &c);
void ComputeSkyBackground(CSkyChart &c);
void DrawChartBackground(CSkyChart &c);
void DrawChartLayers(CSkyChart &c);
// The sky's colour over the chart rectangle; on the screen not where
// PaintOutsideSkyOutline paints last.
void PaintSkyBackground(CSkyChart &c);
void PaintOutsideSkyOutline(CSkyChart &c);
double ComputePixelsPerDegree(const CSkyChart &c);
// Natural sky brightness 0..10000 for a Sun altitude in microdegrees: 0 at
// -18 degrees and below, 6000 at the horizon, 10000 from +12 degrees.
int16_t SkyBrightnessForSunAltitude(int32_t altitude);
// Moon radius over its distance from the Sun's disc while the Moon covers the
// Sun within 0.1 degree; 0 otherwise.
double ChartSolarEclipseFactor(const CSkyChart &c);
// One rectangle of the offscreen world to the window, pinned into chartRect.
void CopyOffscreenRectToWindow(CSkyChart &c, const Rect &r);
// Flashes an object where it lies on the chart (Find, Observing List, Data Panel).
void LocateObjectInChart(CSkyChart &c, int32_t objClass, int32_t catalog, int32_t index);
