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

// Between the chart epoch and the equator of the chart's date. The solar-system
// model gives directions of date; the chart draws, identifies and lists them at
// its epoch, and the horizon turns chart-epoch directions through the date's
// equator. UpdateChartDateMatrix follows the chart's time and precession matrix
// (the horizon matrix calls it).
void UpdateChartDateMatrix(CSkyChart &c);
Vec3 ChartFromDate(const CSkyChart &c, const Vec3 &ofDate);
Vec3 DateFromChart(const CSkyChart &c, const Vec3 &atEpoch);
// The same on right ascension and declination in microdegrees, in place.
void ChartRaDecFromDate(const CSkyChart &c, int32_t &ra, int32_t &dec);
void DateRaDecFromChart(const CSkyChart &c, int32_t &ra, int32_t &dec);

// The chart's epoch as a Julian year (2000.0 for J2000, also without options).
double ChartEpochYear(const CSkyChart &c);

// The chart time as a Julian date (J2000.0 when the chart has no time record).
double ChartJulianDate(const CSkyChart &c);
// The chart's sidereal time and latitude from its time and site (a step of the
// view's set-up); leaves them as they are when the chart has no time or site.
void RefreshChartSiderealTime(CSkyChart &c);
