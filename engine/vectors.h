// Unit vectors and 3x3 matrices in the floating form (doubles) and the 16-bit
// fixed-point form (length 32000), conversions from and to angles, angular
// separation and position angle.
//
// Axes: x toward longitude 0 on the equator, y toward longitude 90 degrees,
// z toward the pole. Matrices are row-major.
#pragma once

#include "toolbox/mactypes.h"

#include <array>
#include <cmath>

using Vec3 = std::array<double, 3>;
using Vec16 = std::array<SInt16, 3>;
using Mat3 = std::array<std::array<double, 3>, 3>;
using Mat16 = std::array<std::array<SInt16, 3>, 3>;

// --- Angles to vectors and back ----------------------------------------------

Vec3 VectorFromMicro(SInt32 lon, SInt32 lat);
Vec3 VectorFromRadians(double lon, double lat);
// lon in [0, 360000000), lat; each radians x 57295779.51308232 truncated.
void VectorToMicro(const Vec3 &v, SInt32 &lon, SInt32 &lat);
void XYZToMicro(double x, double y, double z, SInt32 &lon, SInt32 &lat);
// lon in [0, 2 pi), lat in radians.
void VectorToRadians(const Vec3 &v, double &lon, double &lat);

Vec16 IntVectorFromTenths(SInt16 lon, SInt16 lat);
Vec16 IntVectorFromMilli(SInt32 lon, SInt32 lat);
// lon in [0, 360000), lat in millidegrees.
void IntVectorToMilli(const Vec16 &v, SInt32 &lon, SInt32 &lat);

// --- Floating vectors -----------------------------------------------------------

// (x, y, z) divided by its length into out; a length <= 0 (or not a number)
// gives (1, 0, 0). Result: the length.
double MakeUnitVector(double x, double y, double z, Vec3 &out);
double NormalizeVector(Vec3 &v);
void VectorCopy(const Vec3 &from, Vec3 &to);
double VectorLength(const Vec3 &v);
Vec3 VectorSubtract(const Vec3 &a, const Vec3 &b);             // a - b
Vec3 VectorAddScaled(const Vec3 &a, double s, const Vec3 &b);  // a + s b
double VectorDistance(const Vec3 &a, const Vec3 &b);
inline double VectorDot(const Vec3 &a, const Vec3 &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// x rounded halves away from zero and saturated to 16 bits; NaN gives 0.
// Clamping first to the 16-bit range gives what rounding and then
// saturating gives, with no branch on the sign.
inline SInt16 RoundToShortSaturating(double x)
{
    if (x != x) return 0;
    x = x < -32768.0 ? -32768.0 : x;
    x = x > 32767.0 ? 32767.0 : x;
    return SInt16(SInt32(x + std::copysign(0.5, x)));
}

// Each component x 32000, rounded (saturated to 16 bits).
inline Vec16 VectorToIntVector(const Vec3 &v)
{
    return {RoundToShortSaturating(v[0] * 32000.0), RoundToShortSaturating(v[1] * 32000.0),
            RoundToShortSaturating(v[2] * 32000.0)};
}
inline Vec3 IntVectorToVector(const Vec16 &v) { return {v[0] / 32000.0, v[1] / 32000.0, v[2] / 32000.0}; }
// RoundToLong(a . b / 32000).
SInt32 IntVectorDot(const Vec16 &a, const Vec16 &b);

// --- Angles between directions -----------------------------------------------

// Between two 16-bit unit vectors, in tenths (0 to 1800).
SInt16 IntVectorAngleTenths(const Vec16 &a, const Vec16 &b);
// Between two floating unit vectors, in microdegrees.
SInt32 VectorAngleMicro(const Vec3 &a, const Vec3 &b);
// 2 asin(k / 2) radians; a chord a rounding error beyond 2 counts as 2.
double ChordToAngle(double chord);
double AngleBetweenVectors(const Vec3 &a, const Vec3 &b);
double SeparationRadians(double lon1, double lat1, double lon2, double lat2);
SInt32 SeparationMicro(SInt32 lon1, SInt32 lat1, SInt32 lon2, SInt32 lat2);
// Position angle of point 2 seen from point 1, whole degrees from the north
// through the east (0 to 360).
SInt32 PositionAngleDegrees(SInt32 lon1, SInt32 lat1, SInt32 lon2, SInt32 lat2);

// A ray from origin along the unit direction against a sphere: 1 when it
// hits ahead of the origin, with the distance to the near surface in
// nearDistance; closestDistance gets the distance along the ray to the
// point of closest approach (0 when that lies behind the origin).
int IntersectRaySphere(const Vec3 &centre, double radius, const Vec3 &origin, const Vec3 &direction,
                       double &nearDistance, double &closestDistance);

// --- Matrices -------------------------------------------------------------------

// P = A B, each element RoundToLong(sum / 32000).
void IntMatrixMultiply(const Mat16 &a, const Mat16 &b, Mat16 &p);
// A := B A, over a copy of A.
void IntMatrixMultiplyInPlace(Mat16 &a, const Mat16 &b);
void MatrixMultiply(const Mat3 &a, const Mat3 &b, Mat3 &p);
Vec16 IntMatrixApply(const Mat16 &m, const Vec16 &v);
Vec16 IntMatrixTransposeApply(const Mat16 &m, const Vec16 &v);
inline Vec3 MatrixApply(const Mat3 &m, const Vec3 &v)
{
    return {VectorDot(m[0], v), VectorDot(m[1], v), VectorDot(m[2], v)};
}
inline Vec3 MatrixTransposeApply(const Mat3 &m, const Vec3 &v)
{
    return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2], m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
            m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}

// Rotate the frame of a vector in place by an angle in degrees.
void RotateVectorZ(Vec3 &v, double degrees);
void RotateVectorY(Vec3 &v, double degrees);
void RotateVectorX(Vec3 &v, double degrees);

// Axis 1 (x), 2 (y) or anything else (z); angle in millidegrees.
void IntRotationMatrixMilli(int axis, Mat16 &m, SInt32 milli);
