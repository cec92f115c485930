#include "engine/angles.h"

#include "toolbox/qdglobals.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr double kLongMax = 2147483647.0;
constexpr double kLongMin = -2147483648.0;

// Brings a 64-bit value into [0, full): the same result as the repeated
// additions or subtractions of the classic code, without its loop.
int64_t WrapInto(int64_t a, int64_t full)
{
    int64_t r = a % full;
    return r < 0 ? r + full : r;
}

}  // namespace

SInt16 MaxShort(SInt16 a, SInt16 b) { return a > b ? a : b; }
SInt16 MinShort(SInt16 a, SInt16 b) { return a < b ? a : b; }

SInt16 PinShort(SInt16 v, SInt16 lo, SInt16 hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

bool ShortInRange(SInt16 v, SInt16 lo, SInt16 hi) { return lo <= v && v <= hi; }

SInt32 PinLong(SInt32 v, SInt32 lo, SInt32 hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

SInt32 AbsLong(SInt32 v)
{
    if (v == INT32_MIN) return INT32_MAX;
    return v < 0 ? -v : v;
}

SInt32 HypotLong(SInt32 x, SInt32 y)
{
    double dx = x, dy = y;
    return RoundToLong(std::sqrt(dx * dx + dy * dy));
}

SInt32 RoundToLongSaturating(double x)
{
    if (std::isnan(x)) return 0;
    double r = x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    if (r >= kLongMax) return INT32_MAX;
    if (r <= kLongMin) return INT32_MIN;
    return SInt32(r);
}

SInt32 TruncToLong(double x)
{
    if (std::isnan(x)) return 0;
    double r = std::trunc(x);
    if (r >= kLongMax) return INT32_MAX;
    if (r <= kLongMin) return INT32_MIN;
    return SInt32(r);
}

SInt32 DegreesToMicro(double degrees) { return RoundToLong(degrees * 1000000.0); }

double TruncDouble(double x) { return std::trunc(x); }
double FracDouble(double x) { return x - std::trunc(x); }

double PinDouble(double v, double lo, double hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

double SinMicro(SInt32 micro) { return std::sin(micro * MICRO_TO_RADIANS); }
double CosMicro(SInt32 micro) { return std::cos(micro * MICRO_TO_RADIANS); }
double SinDegrees(double degrees) { return std::sin(degrees * DEGREES_TO_RADIANS); }
double CosDegrees(double degrees) { return std::cos(degrees * DEGREES_TO_RADIANS); }

SInt16 RandomTenths()
{
    SInt32 r = Random();
    SInt16 a = SInt16(RoundToLong(r * 3600.0 / 32767.0));
    return NormalizeTenths360(a);
}

SInt16 RandomLatitudeTenths()
{
    SInt32 r = Random();
    return SInt16(RoundToLong(std::asin(r / 32770.0) * 10.0 * RADIANS_TO_DEGREES));
}

// --- Normalisers --------------------------------------------------------------

SInt16 NormalizeTenths360(SInt16 &a)
{
    a = SInt16(WrapInto(a, 3600));
    return a;
}

SInt16 NormalizeTenths180(SInt16 &a)
{
    NormalizeTenths360(a);
    if (a > 1800) a = SInt16(a - 3600);
    return a;
}

SInt16 FoldTenthsLatitude(SInt16 &a)
{
    NormalizeTenths180(a);
    if (a > 900) a = SInt16(1800 - a);
    else if (a < -899) a = SInt16(-1800 - a);
    return a;
}

SInt32 NormalizeMilli360(SInt32 &a)
{
    a = SInt32(WrapInto(a, 360000));
    return a;
}

SInt32 NormalizeMilli180(SInt32 &a)
{
    NormalizeMilli360(a);
    if (a > 180000) a -= 360000;
    return a;
}

// The fold is taken after the (-180, 180] form so that any input, not only
// one within half a turn, ends on the sphere.
SInt32 FoldMilliLatitude(SInt32 &a)
{
    NormalizeMilli180(a);
    if (a > 90000) a = 180000 - a;
    else if (a < -90000) a = -180000 - a;
    return a;
}

SInt32 NormalizeMicro360(SInt32 &a)
{
    a = SInt32(WrapInto(a, MICRO_FULL_CIRCLE));
    return a;
}

SInt32 NormalizeMicro180(SInt32 &a)
{
    NormalizeMicro360(a);
    if (a > MICRO_HALF_CIRCLE) a -= MICRO_FULL_CIRCLE;
    return a;
}

SInt32 FoldMicroLatitude(SInt32 &a)
{
    NormalizeMicro180(a);
    if (a > MICRO_RIGHT_ANGLE) a = MICRO_HALF_CIRCLE - a;
    else if (a < -MICRO_RIGHT_ANGLE) a = -MICRO_HALF_CIRCLE - a;
    return a;
}

SInt32 ReflectMicroAngle(SInt32 &a)
{
    a = SInt32(WrapInto(int64_t(MICRO_HALF_CIRCLE) - a, MICRO_FULL_CIRCLE));
    return a;
}

double Normalize2PiOnce(double &x)
{
    if (x >= TWO_PI) x -= TWO_PI;
    else if (x < 0) x += TWO_PI;
    return x;
}

double NormalizeRadians(double &x)
{
    x = std::fmod(x, TWO_PI);
    if (x < 0) x += TWO_PI;
    return x;
}

double NormalizeDegrees360(double &x)
{
    x = std::fmod(x, 360.0);
    if (x < 0) x += 360.0;
    return x;
}

// --- Splitting ------------------------------------------------------------------
// Done in integers: the fractions are exact rationals of the microdegree, so
// the halves that decide a rounding are seen as halves.

void SplitHours(SInt32 micro, SInt32 &hours, SInt32 &minutes, SInt32 &tenthSeconds)
{
    NormalizeMicro360(micro);
    SInt32 h = micro / 15000000;
    SInt32 inHour = micro % 15000000;
    SInt32 m = inHour / 250000;  // 250000 microdegrees to the minute of time
    SInt32 inMinute = inHour % 250000;
    // tenths of a second = inMinute * 600 / 250000, halves away from zero
    SInt32 t = (inMinute * 12 + 2500) / 5000;
    if (t > 599) {
        t = 0;
        ++m;
    }
    if (m >= 60) {
        m = 0;
        ++h;
    }
    if (h == 24) h = 0;
    hours = h;
    minutes = m;
    tenthSeconds = t;
}

void SplitDegrees(SInt32 micro, SInt32 &degrees, SInt32 &minutes, SInt32 &seconds)
{
    NormalizeMicro360(micro);
    SInt32 d = micro / 1000000;
    int64_t sixtieths = int64_t(micro % 1000000) * 60;  // minutes, in millionths
    SInt32 m = SInt32(sixtieths / 1000000);
    int64_t inMinute = sixtieths % 1000000;
    SInt32 s = SInt32((inMinute * 60 + 500000) / 1000000);
    if (s > 59) {
        s = 0;
        ++m;
    }
    if (m > 59) {
        m = 0;
        ++d;
    }
    degrees = d;
    minutes = m;
    seconds = s;
}

void SplitDegreesMinutes(SInt32 micro, SInt32 &degrees, SInt32 &minutes)
{
    int64_t a = micro;
    int sign = a < 0 ? -1 : 1;
    a = a < 0 ? -a : a;
    int64_t d = a / 1000000;
    int64_t m = ((a % 1000000) * 60 + 500000) / 1000000;
    if (m > 59) {
        m = 0;
        ++d;
    }
    degrees = SInt32(sign * d);
    minutes = SInt32(sign * m);
}
