// The chart's solar system: made with the chart, recomputed at its time, and the
// chart-facing queries on its bodies (the drawing is the planet layer's).
#pragma once

#include "chart/sky_chart.h"
#include "engine/body_facts.h"

void ChartCreateSolarSystem(CSkyChart &c);
void ChartFreeSolarSystem(CSkyChart &c);
void ChartRecomputeSolarSystem(CSkyChart &c);
// The chart's sky at its time for a few bodies only (bits as
// SolarSystemSetTimeForBodies takes them): those bodies, the observer, the
// sidereal time, the horizon and (with the Sun) the Sun's altitude, as
// ChartRecomputeSky leaves them; the other bodies stay where they were.
void ChartRecomputeBodies(CSkyChart &c, uint32_t bodies, bool orbitObjects);
// Where the chart draws, identifies and lists the model's bodies: their places
// of date precessed to the chart epoch. Right ascension and declination of body
// i (0 Sun .. 10 Moon), in microdegrees; false without a solar system.
bool ChartBodyRaDec(const CSkyChart &c, int body, int32_t &ra, int32_t &dec);
// The same as a unit vector, for bodies 0 .. 11 (the Earth's shadow too).
bool ChartBodyDirection(const CSkyChart &c, int body, Vec3 &direction);
// Planetary moon i (0 .. 63) of the model.
bool ChartMoonRaDec(const CSkyChart &c, int moon, int32_t &ra, int32_t &dec);
// Orbit object i (comets, asteroids, satellites, spacecraft) of the model.
bool ChartOrbitObjectRaDec(const CSkyChart &c, int i, int32_t &ra, int32_t &dec);
// A heliocentric ecliptic point (AU) seen from the chart's observer, as a unit
// vector at the chart epoch (orbit paths, tails, trails, drop lines). Needs the
// chart's solar system.
Vec3 ChartDirectionOfPoint(const CSkyChart &c, double x, double y, double z);
// Any other direction of date from the model: ChartFromDate (chart_epoch.h).
// Radius in pixels of body i at its distance (0 when unknown).
double BodyApparentRadiusPixels(const CSkyChart &c, int body, double factor);
// The Sun's azimuth and altitude for the chart's place and time (below the horizon without a model).
void ChartUpdateSunAltAz(CSkyChart &c);

// Only from a viewpoint in the solar system: the observer within the body's
// enlarged radius.
bool ChartIsInsideBody(const CSkyChart &c, int i);
// The observer's site as the chart sees it.
bool ChartSiteIsOnSurface(const CSkyChart &c);
bool ChartSiteIsSolarSystemView(const CSkyChart &c);
// On the surface, or in space inside the Earth's drawn globe.
bool ChartObserverAtEarth(const CSkyChart &c);
// Radius in pixels of moon i (1 the Moon) enlarged by factor.
double GetChartMoonRadius(const CSkyChart &c, int i, double factor);
