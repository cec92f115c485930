// The Satellite Map: a flat map of the Earth with the night side shaded and
// one satellite's position now and its path over the last and next 100
// minutes, with its elements, sub-satellite point, height and speed.
#pragma once

#include "toolbox/mactypes.h"
#include "toolbox/quickdraw.h"
#include "toolbox/quickdraw.h"

struct COrbitRecord;

// The sub-satellite point at a moment: longitude 0..359999 and latitude in
// millidegrees (east and north positive), from the propagated position
// turned by the Greenwich sidereal time of that very moment. The distance
// from the Earth's centre (km) and the speed (km/h) when asked.
void SatelliteSubPoint(const COrbitRecord &r, double julianDate, SInt32 *longitude, SInt32 *latitude, double *distance,
                       double *speed);

// The map's pixel of a place: the map spans 168 W at its left edge to 192 E
// at its right, the equator at its middle.
struct CSatelliteMapScale {
    SInt16 left, top, width, height;
    SInt16 zeroH;    // x of longitude 0
    SInt16 equator;  // y of the equator
};
CSatelliteMapScale SatelliteMapScale(const Rect &map);
Point SatelliteMapPixel(const CSatelliteMapScale &s, SInt32 longitude, SInt32 latitude);
// The map's longitude (millidegrees, -168000..192000) at a column.
SInt32 SatelliteMapLongitudeAt(const CSatelliteMapScale &s, SInt16 h);

// The map, night side and ground track of the front chart's time drawn into
// a map rectangle of the current port.
void DrawSatelliteMapInto(const Rect &map);

// The page routine of print kind 16.
void PrintSatelliteMap(GrafPtr port, const Rect &page, SInt16 scale);

// Redraws the map and information at the next update (after the time changed).
void InvalidateSatelliteMap();
// 1 as the window comes to the front, 0 as it goes behind another.
void ActivateSatelliteMap(int active);

void RegisterSatelliteMapWindow();
