// The chart's epoch: its precession matrix from J2000, its obliquity, and the
// choice between the chart-epoch and the J2000 coordinate set that the
// projections use.
#pragma once

#include "chart/sky_chart.h"

void SetChartPrecessionFromJ2000(CSkyChart &c, int32_t epoch);
Vec16 PrecessVectorInt(const CSkyChart &c, const Vec16 &v);
Vec3 PrecessVector(const CSkyChart &c, const Vec3 &v);
Vec16 UnprecessVectorInt(const CSkyChart &c, const Vec16 &v);
void PrecessRaDec(const CSkyChart &c, int32_t &ra, int32_t &dec);
void UpdateChartObliquity(CSkyChart &c);
void UpdateChartPrecession(CSkyChart &c);
void SelectChartCoordinateSet(CSkyChart &c, bool useJ2000);

// The chart time as a Julian date (J2000.0 when the chart has no time record).
double ChartJulianDate(const CSkyChart &c);
// The chart's sidereal time and latitude from its time and site (Part of the view
// set-up); leaves them as they are when the chart has no time or site.
void RefreshChartSiderealTime(CSkyChart &c);
