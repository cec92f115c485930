// The Earth drawn from its vector map tables (NDAT 501 to 525): the
// stand-alone orthographic view that the location dialogs and the Satellite
// Map use (a scale, a centre, ProjectEarthPoint, SetEarthMapView), the map on
// a chart's Earth globe, and the place names of the city table on either.
#pragma once

#include "engine/vectors.h"
#include "toolbox/quickdraw.h"

struct CSkyChart;

// ---- the stand-alone view (one at a time) ----

// The Earth's radius in pixels; the divisor is RoundToLong(62500 / scale).
void SetEarthMapScale(SInt16 scale);
SInt16 GetEarthMapScale();
// Longitude and latitude in thousandths of a degree: the point brought to the
// front centre of the view.
void SetEarthMapCenter(SInt32 lonMilli, SInt32 latMilli);
// Rows: toward the viewer, screen right (east), screen up (north); x 1/32000.
void RotateEarthVector(const Vec16 &in, Vec16 &out);
// 1 and the pixel for a point on the near side; for the far side 0 and the
// point pushed radially onto the rim of the disc.
int ProjectEarthPoint(const Vec16 &p, SInt16 &h, SInt16 &v);
// The pixels drawn into (null: any): outlines wholly outside are skipped.
void SetEarthMapBounds(const Rect *r);
// The pixel centre, then the land, ice, lakes and rivers for the scale.
void SetEarthMapView(SInt16 h, SInt16 v);
// The orthographic inverse: the place (thousandths of a degree, longitude in
// (-180, 180]) under a pixel of the disc centred at (ch, cv); false outside.
bool EarthMapPointToLonLat(SInt16 h, SInt16 v, SInt16 ch, SInt16 cv, SInt32 &lonMilli, SInt32 &latMilli);

// ---- the flat map of the Location Panel ----

// The land of the simple map in colour 26 on the sea (colour 17), in the
// plate carrée of the rectangle: longitude 0 at column zeroH, the equator at
// its vertical centre; polygons crossing the date line are drawn on both
// sides and those around a pole are closed along the map's edge.
void DrawFlatEarthMap(const Rect &r, SInt16 zeroH);

// ---- the map on a chart's Earth globe ----

// The globe of the solar-system layer sets the Earth's spin frame before it
// asks for the map: rows (Earth-fixed unit vectors) toward the viewer, screen
// right and screen up.
void SetEarthGlobeFrame(const Vec3 &toViewer, const Vec3 &right, const Vec3 &up);
// The map on a globe of radius r pixels about (h, v) of the chart's port;
// cities when bit 0x4000 of the Earth's display word (target offset 12) is set.
void DrawEarthGlobeMap(CSkyChart &chart, SInt16 h, SInt16 v, SInt16 r);

// ---- place names on the stand-alone view ----

// The least rank named at a globe scale: 8 below 360, 6 below 720, 4 below
// 1440, 2 below 2400, 1 below 3200, else 0.
int MinRankForScale(SInt32 scale);
void DrawCityNames(SInt32 scale);
void DrawIslandNames(SInt32 scale);
void DrawUserLocationNames();
// The place within a city-block distance below 6 pixels: 1 and a city index
// (records 0..689 of at least the rank, in table order), 2 and a user slot,
// else 0.
int FindPlaceAt(Point pt, int minRank, int &index);
