// Angle units, rounding, clamps and normalisers: the scalar base every other
// unit of the engine and the program builds on. No state is kept here.
//
// Units: microdegrees (i32, full circle 360000000) for sky positions and
// sidereal time; millidegrees (i32, 360000) for screen geometry and the
// 16-bit vector directions; tenths of a degree (i16, 3600) for table work;
// doubles in radians or degrees inside the ephemerides.
#pragma once

#include <cmath>

#include "toolbox/mactypes.h"

constexpr SInt32 MICRO_FULL_CIRCLE = 360000000;
constexpr SInt32 MICRO_HALF_CIRCLE = 180000000;
constexpr SInt32 MICRO_RIGHT_ANGLE = 90000000;
constexpr SInt32 MILLI_FULL_CIRCLE = 360000;
constexpr SInt32 TENTHS_FULL_CIRCLE = 3600;

constexpr double MICRO_TO_RADIANS = 1.7453292519943298e-8;
constexpr double RADIANS_TO_MICRO = 57295779.51308232;
constexpr double MICRO_TO_HOURS = 6.666666666666667e-8;  // 1 / 15000000
constexpr double RADIANS_TO_DEGREES = 57.29577951308264;
constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;
constexpr double TWO_PI = 6.283185307179586;

// --- Clamps and small integer helpers ---------------------------------------

SInt16 MaxShort(SInt16 a, SInt16 b);
SInt16 MinShort(SInt16 a, SInt16 b);
// max(v, lo), then min with hi: with lo > hi the high bound wins.
SInt16 PinShort(SInt16 v, SInt16 lo, SInt16 hi);
bool ShortInRange(SInt16 v, SInt16 lo, SInt16 hi);
// min(max(v, lo), hi): with lo > hi the high bound wins.
SInt32 PinLong(SInt32 v, SInt32 lo, SInt32 hi);
// |v|; the one value without a positive twin (-2^31) gives 2^31 - 1.
SInt32 AbsLong(SInt32 v);
// RoundToLong(sqrt(x^2 + y^2)), in 64-bit so that no square overflows.
SInt32 HypotLong(SInt32 x, SInt32 y);

// --- Rounding ---------------------------------------------------------------

// Halves away from zero: x > 0 truncates x + 0.5, otherwise x - 0.5.
// NaN gives 0; values beyond 32 bits (and the infinities) saturate.
SInt32 RoundToLongSaturating(double x);
// Inline for the values of 32 bits that the chart's projections round by the
// million; everything else (NaN included) takes the saturating path.
inline SInt32 RoundToLong(double x)
{
    if (x > -2147483647.0 && x < 2147483646.0) return SInt32(x > 0 ? x + 0.5 : x - 0.5);
    return RoundToLongSaturating(x);
}
inline SInt32 RoundToInteger(double x) { return RoundToLong(x); }
// The same saturation for plain truncation toward zero.
SInt32 TruncToLong(double x);
SInt32 DegreesToMicro(double degrees);
double TruncDouble(double x);  // integer part toward zero
double FracDouble(double x);   // x minus its integer part (negative for negative x)
double PinDouble(double v, double lo, double hi);

// --- Floating helpers -------------------------------------------------------

inline double Hypot2(double x, double y) { return std::sqrt(x * x + y * y); }
inline double Hypot3(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
double SinMicro(SInt32 micro);
double CosMicro(SInt32 micro);
double SinDegrees(double degrees);
double CosDegrees(double degrees);

// --- Random directions (the Toolbox Random generator) ------------------------

// A longitude in tenths, [0, 3600).
SInt16 RandomTenths();
// A latitude in tenths, [-900, 900], uniform over the sphere.
SInt16 RandomLatitudeTenths();

// --- Normalisers (in place; the new value is also returned) ------------------

SInt16 NormalizeTenths360(SInt16 &a);  // [0, 3600)
SInt16 NormalizeTenths180(SInt16 &a);  // (-1800, 1800]
SInt16 FoldTenthsLatitude(SInt16 &a);  // [-900, 900]
SInt32 NormalizeMilli360(SInt32 &a);   // [0, 360000)
SInt32 NormalizeMilli180(SInt32 &a);   // (-180000, 180000]
SInt32 FoldMilliLatitude(SInt32 &a);   // [-90000, 90000]
SInt32 NormalizeMicro360(SInt32 &a);   // [0, 360000000)
SInt32 NormalizeMicro180(SInt32 &a);   // (-180000000, 180000000]
SInt32 FoldMicroLatitude(SInt32 &a);   // [-90000000, 90000000]
// 180 degrees minus the angle, into [0, 360000000): turns the chart's
// azimuth (from the south through the east) into the usual one and back.
SInt32 ReflectMicroAngle(SInt32 &a);
// [0, 2 pi) for inputs within one turn of it: one subtraction or addition.
double Normalize2PiOnce(double &x);
double NormalizeRadians(double &x);     // [0, 2 pi)
double NormalizeDegrees360(double &x);  // [0, 360)

// --- Splitting for display ----------------------------------------------------

// Right ascension as hours, minutes and tenths of seconds of time, with
// every carry run (359999999 gives 0 h 0 m 0.0 s).
void SplitHours(SInt32 micro, SInt32 &hours, SInt32 &minutes, SInt32 &tenthSeconds);
// The angle taken into [0, 360) degrees as degrees, minutes and seconds; the
// carry may give 360 (no wrap).
void SplitDegrees(SInt32 micro, SInt32 &degrees, SInt32 &minutes, SInt32 &seconds);
// Whole degrees and minutes rounded, 60 carrying into the degrees. Meant for
// angles that are not negative; a negative angle gives both parts negative.
void SplitDegreesMinutes(SInt32 micro, SInt32 &degrees, SInt32 &minutes);
