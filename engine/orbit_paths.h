// The computations behind the pictures of the orbit table: the dimming of
// orbit polylines with the observer's distance, asteroid-group members'
// directions, the per-kind counts of shown orbit objects, and the geometry
// of the orbit editor's perspective diagram. The drawing itself belongs to
// the chart and the dialog that call these.
#pragma once

#include <cstdint>

#include "engine/vectors.h"

struct CSolarSystem;

constexpr double ORBIT_PATH_MAX_DISTANCE = 2000.0;  // AU: no polylines beyond
constexpr int DIAGRAM_SUN_H = 209;
constexpr int DIAGRAM_SUN_V = 156;

// Polylines are drawn only up to 2000 AU from the Sun.
bool OrbitPathsVisible(double sunDistance);
// The brightness factor of a polyline segment: 0.8 d^2 / dist^2 pinned to
// 0.2..1.2 (1 for a point at or behind the observer), dimmed further by
// 1.25 - 0.0005 d beyond 500 AU. d: observer to Sun; dist: observer to point.
double OrbitPathSegmentFactor(double sunDistance, double pointDistance);

// A group's member list is drawn only with 1..80000 members.
bool GroupMemberCountIsValid(int32_t count);
// The apparent direction (equatorial of date) of asteroid-table entry
// `tableIndex` at Julian date jd for the model's observer. False when the
// entry cannot be had or solved.
bool GroupMemberDirection(const CSolarSystem &ss, int tableIndex, double jd, Vec3 &out);

// Shown records (flag 0x1) of types 2, 4 or 32, 8 and 16, in that order;
// all 0 when the chart's layer word lacks bit 0x2.
void CountShownOrbitsByKind(uint32_t layerFlags, int32_t counts[4]);

// The diagram's view rotation from two angles in tenths of a degree.
Mat3 DiagramViewRotation(int32_t angle1Tenths, int32_t angle2Tenths);
// Projects a point: false when it lies at or beyond half the eye distance
// (1000 / s) in depth. depth gets row 0 of the rotation times the point.
bool ProjectDiagramPoint(const Mat3 &rotation, double scale, const Vec3 &p, int32_t &h, int32_t &v, double &depth);
// Colour scale of a grid point by its depth: (depth x 0.0625 + 1) x 0.5.
double DiagramGridShade(double depth);
// Colour scale of an orbit point: 0.5 x (1 + 0.0625 depth pinned to 0.5..1.5).
double DiagramOrbitShade(double depth);
// Range of true anomaly (degrees) the diagram walks: 0..360, or for a
// hyperbola +-(179.9 - acos(1/e)).
void DiagramAnomalyRange(double e, double &from, double &to);
// The orbit's point at true anomaly v (degrees): r = 2q / (1 + cos v) when
// |1 - e| < 1e-5, else (1 + e) q / (1 + e cos v); angles in degrees.
Vec3 DiagramOrbitPoint(double q, double e, double i, double peri, double node, double vDegrees);
// The object at mean anomaly M (degrees); false for a near-parabolic orbit
// or M = 0 (nothing is drawn then).
bool DiagramObjectPoint(double q, double e, double i, double peri, double node, double M, Vec3 &out);
// Radii of the Sun's glow and the brightness of ring k of n.
int32_t DiagramGlowRings(double scale);
double DiagramGlowBrightness(int32_t k, int32_t n);
