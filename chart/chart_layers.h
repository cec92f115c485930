// The draw routines of the chart's layers. The table of sky layers
// (chart/sky_layers.cpp) switches each by the chart's options and calls it in
// the order of the render.
#pragma once

#include "chart/sky_chart.h"

// Background: glows, area fills and the horizon's background part.
void DrawHorizonGlow(CSkyChart &c);
void DrawSunGlow(CSkyChart &c, int32_t h, int32_t v);
void DrawConstellationRegionFills(CSkyChart &c);
void DrawMilkyWayRegion(CSkyChart &c);
void DrawMoonGlow(CSkyChart &c, int32_t h, int32_t v, int32_t radius);
void DrawFigureAreasLayer(CSkyChart &c);
void DrawHorizonBackground(CSkyChart &c);

// The layers proper.
void DrawMessierImages(CSkyChart &c);
void DrawMilkyWayOutline(CSkyChart &c);
void DrawConstellationBoundaries(CSkyChart &c);
void DrawZodiacCircumpolarRegions(CSkyChart &c);
// pass 0 with the layers, pass 1 over the trails.
void DrawChartGrids(CSkyChart &c, int pass);
void DrawReferenceLines(CSkyChart &c);
void DrawAUMesh(CSkyChart &c);
void DrawDeepSkyLayer(CSkyChart &c, int32_t limit);
void DrawMessierOnlyLayer(CSkyChart &c);
void DrawConstellationFigures(CSkyChart &c);
void DrawConstellationLines(CSkyChart &c);
bool GSCAvailable();
void DrawGscLayer(CSkyChart &c, int32_t limit);
void PlotWS6Stars(CSkyChart &c, int32_t limit);
void PlotWTS2Stars(CSkyChart &c, int32_t limit);
void PlotWS2Stars(CSkyChart &c, int32_t limit);
// DrawHippStars (catalog/hipparcos.h) runs between these.
void PlotVariableStars(CSkyChart &c, int32_t limit);
void DrawDoubleStars(CSkyChart &c, int32_t limit);
void DrawObservingListSymbols(CSkyChart &c, int32_t limit);
void DrawUserDataObjects(CSkyChart &c);
void DrawPictureFrames(CSkyChart &c);
void DrawMessierLabels(CSkyChart &c);
void DrawDeepSkyLabels(CSkyChart &c);
void DrawConstellationLabels(CSkyChart &c);
void DrawStarLabels(CSkyChart &c, int32_t limit);
void DrawReferencePoints(CSkyChart &c, int pass);

// Labels placed in one render are emptied at its start (ResetPlacedLabels,
// chart/label_placement.h).

// Trails, orbits and the horizon.
void DrawTrailDropLinesAll(CSkyChart &c);
void DrawTrails(CSkyChart &c);
void ClearObjectTrails(CSkyChart &c);
void AddPlanetTrailPoints(CSkyChart &c);
void DrawPlanetOrbitPaths(CSkyChart &c);
void DrawOrbitPaths(CSkyChart &c);
void DrawHorizonOverlay(CSkyChart &c);

// Flashes of constellations and asterisms located on a chart.
void FlashConstellationLines(CSkyChart &c, int32_t index);
void FlashAsterism(CSkyChart &c, int32_t index);

// Redraw reason 11: the chart re-centred on the current binary star.
void CenterChartOnBinaryStar(CSkyChart &c);
