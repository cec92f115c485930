// The chart's coordinate grids (equatorial, altazimuth, ecliptic, galactic)
// with their numbers, and the small operations they are made of.
#pragma once

#include "chart/sky_chart.h"

// Grid word bits (option words 284, 288, 292, 296 for systems 1..4).
enum : uint32_t {
    GRID_SHOWN = 0x1,
    GRID_COARSE = 0x2,
    GRID_MEDIUM = 0x4,
    GRID_FINE = 0x8,
    GRID_SCALE = 0x10,
    GRID_DASHED = 0x20,
    GRID_LABELS = 0x100,
    GRID_LABELS_EDGE = 0x200,
    GRID_LABELS_CHART = 0x400,
};
constexpr int OPT_GRID_SUMMARY = 280;
inline int GridWordOffset(int system) { return 280 + 4 * system; }

void DrawCoordinateGrid(CSkyChart &c, int system, uint32_t word);

// The fixed table's index for a field (tenths of a degree across the chart's
// width); 5 and above (or a field under 2 degrees) take the scaled grid.
int GridSpacingIndex(int32_t fieldTenths, uint32_t word);
// Degrees.
double PickLatitudeSpacing(double x);
double PickLongitudeSpacing(double latitudeSpacing, double centreLatitude);
// The field across the chart's width, tenths of a degree, as the grids use it.
int32_t GridFieldTenths(const CSkyChart &c);

// A grid point (degrees of the chart's current grid system) as a direction of
// the chart-epoch frame, and back.
Vec3 GridPointVector(const CSkyChart &c, double lonDegrees, double latDegrees);
void GridSystemOfVector(const CSkyChart &c, int system, Vec3 v, double &lonDegrees, double &latDegrees);
// Whether no point of a parallel (millidegrees of the current grid's system)
// can pass ProjectVector's cull on a disc chart: all of it lies beyond the
// cull radius from the view's centre. Never on the maps.
bool GridParallelCulled(const CSkyChart &c, int32_t latMilli);

// A point of a grid's own system (millidegrees) as a unit vector, bit for bit
// what VectorFromRadians gives: from a table computed once for the points the
// table grids use, computed directly elsewhere.
Vec3 GridUnitVector(int32_t lonMilli, int32_t latMilli);

// The cosine and sine of a longitude or a latitude (degrees), each exactly as
// VectorFromRadians computes it for that angle: a unit vector built from two
// pairs has the same bits as VectorFromRadians(lon, lat), so the pairs of
// angles a line repeats can be computed once.
struct GridTrig {
    double cos, sin;
};
GridTrig LongitudeTrig(double lonDegrees);
GridTrig LatitudeTrig(double latDegrees);
Vec3 UnitVectorFromTrig(GridTrig lon, GridTrig lat);
