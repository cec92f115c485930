// View geometry: the view rectangle, projection and scales, the view rotation
// matrices, the culling radii, the centre in every coordinate system, and zooming.
#pragma once

#include "chart/sky_chart.h"

void InitChartView(CSkyChart &c, const Rect &r);
void SetViewRect(CSkyChart &c, const Rect &r);
void ComputeViewCentre(CSkyChart &c);
void SetChartField(CSkyChart &c, int16_t projection);
int16_t GetProjection(const CSkyChart &c);
void ComputeViewScales(CSkyChart &c, bool flipH, bool flipV);
void ComputeViewMatrices(CSkyChart &c);
void ComputeViewCullRadii(CSkyChart &c);
void RefreshChartView(CSkyChart &c);
// The per-render view preparation, in its fixed order.
void PrepareChartView(CSkyChart &c);

void SetChartCenterRADec(CSkyChart &c, int32_t ra, int32_t dec);
void SetChartCenterInSystem(CSkyChart &c, int32_t lon, int32_t lat);
void GetChartCenterRADec(const CSkyChart &c, int32_t &ra, int32_t &dec);
void GetChartCenterInSystem(const CSkyChart &c, int32_t &lon, int32_t &lat);
void SetCoordSystem(CSkyChart &c, int16_t system);
int16_t GetCoordSystem(const CSkyChart &c);
void SuspendHorizonSystem(CSkyChart &c, int mode);
void ResumeHorizonSystem(CSkyChart &c);
// Before the observer leaves the Earth's surface: keeps the present view.
void RememberEarthView(CSkyChart &c);
// Back on the Earth: the kept view's centre and field again, when it was kept
// in the system the chart now uses; false otherwise (the view is left as it is).
bool RestoreEarthView(CSkyChart &c);

double GetChartFieldWidth(const CSkyChart &c, int32_t pixels);
int ZoomToField(CSkyChart &c, double degrees);
int ZoomBy(CSkyChart &c, double factor);
int ZoomOutFully(CSkyChart &c);
int ZoomInFully(CSkyChart &c);
bool AtMaximumScale(const CSkyChart &c);
bool AtMinimumScale(const CSkyChart &c);
bool PointInSky(const CSkyChart &c, Point p);
bool PointInSkyHV(const CSkyChart &c, int32_t h, int32_t v);
void CopyViewFrom(CSkyChart &c, const CSkyChart &parent);
