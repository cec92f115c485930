// The solar-system layer: the Sun, the Moon, the planets and their moons, from
// a star image for a distant body to a shaded globe with its phase, rings,
// grid, axis and surface map when it is large on the screen; the phase and
// aspect words of the information texts.
#pragma once

#include <cstdint>

#include "chart/sky_chart.h"
#include "engine/vectors.h"

void DrawPlanets(CSkyChart &c);
void DrawPlanet(CSkyChart &c, int body, int32_t h, int32_t v);
void DrawPlanetGlobe(CSkyChart &c, int body, double radius, int32_t h, int32_t v);
void DrawSun(CSkyChart &c, int32_t h, int32_t v);
// Returns the Moon's radius in pixels.
int32_t DrawMoon(CSkyChart &c, int32_t h, int32_t v);
void DrawMoonGlobe(CSkyChart &c, int planet, int moon, int32_t r, int32_t h, int32_t v);
// The identify candidates of the planetary moons near the identify point.
void ListMoonsNearPoint(CSkyChart &c);
// Texts and aspect codes by elongation (microdegrees).
const char *MoonPhaseName(int32_t elongation);
// 0 conjunction, 1 quadrature east, 2 opposition, 3 quadrature west, -1 none;
// deviation: whole degrees from the exact aspect.
int AspectOfElongation(int32_t elongation, int32_t &deviation);

// The globe frames of the body drawn last, rebuilt for each body: the view
// frame (rows: toward the observer, screen right, screen up; equatorial) and
// the body's pole frame and spin.
struct CGlobeFrame {
    Vec3 toObserver{1, 0, 0}, right{0, 1, 0}, up{0, 0, 1};
    Mat3 pole{};                // columns: the body's x, y and z (pole) axes
    double spin = 0;            // radians
    int32_t limbLongitude = 0;  // tenths: where the equator comes into view
};
// Mode 1 takes the ecliptic pole as the axis. Longitude and latitude
// (microdegrees) are the direction from the body to the observer (the body's
// right ascension - 180 degrees, minus its declination); rotation in
// millidegrees.
void SetGlobeFrame(CSkyChart &c, int body, int mode, int32_t longitude, int32_t latitude, int32_t rotation);
const CGlobeFrame &GlobeFrame();
// A point of the globe given as body longitude and latitude (tenths) to pixel
// offsets (x right, y up) for radius r; spin true uses the turning surface
// frame, false the view frame (rings, limb). True when on the visible side.
bool GlobePointOffset(double lonTenths, double latTenths, bool spin, double r, double &x, double &y);
// The screen angle (tenths, from +h toward up) of the dark side of a body whose
// heliocentric direction (equatorial unit vector) is given.
int32_t DarkSideAngle(const Vec3 &helioDirection);
// The body's place on the chart (chart-epoch coordinate set).
bool ChartBodyOnChart(const CSkyChart &c, int body, int32_t &h, int32_t &v);
