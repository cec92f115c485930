// The chart's solar system: made with the chart, recomputed at its time, and its
// bodies drawn as plain discs in their colours at their computed places (the full
// globes and phases belong to the planet layer).
#pragma once

#include "chart/sky_chart.h"

void ChartCreateSolarSystem(CSkyChart &c);
void ChartFreeSolarSystem(CSkyChart &c);
void ChartRecomputeSolarSystem(CSkyChart &c);
// Apparent right ascension and declination of body i (0 Sun .. 10 Moon); false
// without a solar system.
bool ChartBodyRaDec(const CSkyChart &c, int body, int32_t &ra, int32_t &dec);
// Radius in pixels of body i at its distance (0 when unknown).
double BodyApparentRadiusPixels(const CSkyChart &c, int body, double factor);
void DrawChartBodies(CSkyChart &c);
// The Sun's azimuth and altitude for the chart's place and time (below the horizon without a model).
void ChartUpdateSunAltAz(CSkyChart &c);
