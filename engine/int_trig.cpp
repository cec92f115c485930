#include "engine/int_trig.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.141592653589793;

SInt32 Saturate32(int64_t v)
{
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return SInt32(v);
}

// Folds a non-negative angle into the first quadrant of a table of `full`
// units; the sign of the sine is flipped as the angle crosses half a turn.
int64_t FoldQuadrant(int64_t a, int64_t full, int &sign)
{
    if (a > full) a -= ((a - 1) / full) * full;  // a whole turn itself stays a turn
    if (a > full / 2) {
        a -= full / 2;
        sign = -sign;
    }
    if (a > full / 4) a = full / 2 - a;
    return a;
}

SInt32 AtanLookup(int64_t r)
{
    const IntAtanTable &A = INT_ATAN_TABLE();
    int64_t i = r >> 5, f = r & 31;
    return SInt32(A[i] + (((A[i + 1] - A[i]) * f + 16) >> 5));
}

}  // namespace

const IntSineTable &INT_SINE_TABLE()
{
    static const IntSineTable table = [] {
        IntSineTable t{};
        for (int i = 0; i <= 900; ++i) t[i] = UInt16(std::lround(32000.0 * std::sin(i * kPi / 1800.0)));
        t[901] = 32000;
        return t;
    }();
    return table;
}

const IntAtanTable &INT_ATAN_TABLE()
{
    static const IntAtanTable table = [] {
        IntAtanTable t{};
        for (int j = 0; j <= 1000; ++j) t[j] = UInt16(std::lround(1000.0 * std::atan(j / 1000.0) * 180.0 / kPi));
        t[1001] = 45000;
        return t;
    }();
    return table;
}

SInt32 MulDivRoundShort(SInt16 a, SInt16 b, SInt16 d)
{
    if (d == 0) return 0;
    SInt32 p = SInt32(a) * b;
    SInt32 half = d / 2;
    // Same signs of p and d give a positive quotient: round up in magnitude.
    bool positive = (p >= 0) == (d > 0);
    return positive ? (p + half) / d : (p - half) / d;
}

SInt32 MulScaled32000(SInt16 a, SInt16 b) { return SInt32(DivRound32000(int64_t(a) * b)); }

SInt32 DotScaled2(SInt16 a, SInt16 b, SInt16 c, SInt16 d)
{
    return SInt32(DivRound32000(int64_t(a) * b + int64_t(c) * d));
}

namespace {

UInt32 IntSqrtUnsigned(UInt32 n)
{
    if (n < 1) return 0;
    int b = 31;
    while (!(n & (UInt32(1) << b))) --b;
    int k = b >> 1;
    UInt32 root = UInt32(1) << k;
    int64_t rest = int64_t(n) - (int64_t(1) << (2 * k));
    for (int i = k - 1; i >= 0 && rest > 0; --i) {
        int64_t trial = (int64_t((root * 2) | (UInt32(1) << i))) << i;
        if (rest - trial >= 0) {
            root |= UInt32(1) << i;
            rest -= trial;
        }
    }
    return root;
}

}  // namespace

UInt16 IntSqrt(SInt32 n) { return n < 1 ? 0 : UInt16(IntSqrtUnsigned(UInt32(n))); }

UInt16 IntHypot2(SInt32 x, SInt32 y)
{
    uint64_t s = uint64_t(int64_t(x) * x) + uint64_t(int64_t(y) * y);
    if (s > UINT32_MAX) return UINT16_MAX;  // beyond the 16-bit inputs this is meant for
    return UInt16(IntSqrtUnsigned(UInt32(s)));
}

SInt16 IntSinTenths(SInt32 tenths)
{
    int sign = 1;
    int64_t a = tenths;
    if (a < 0) {
        a = -a;
        sign = -1;
    }
    a = FoldQuadrant(a, 3600, sign);
    return SInt16(sign * INT_SINE_TABLE()[size_t(a)]);
}

SInt16 IntCosTenths(SInt32 tenths)
{
    // Shifted in 64 bits and brought into one turn, so that the shift of a
    // large angle cannot overflow.
    int64_t a = (int64_t(tenths) + 900) % 3600;
    return IntSinTenths(SInt32(a));
}

SInt16 IntSinMilli(SInt32 milli)
{
    int sign = 1;
    int64_t a = milli;
    if (a < 0) {
        a = -a;
        sign = -1;
    }
    a = FoldQuadrant(a, 360000, sign);
    const IntSineTable &T = INT_SINE_TABLE();
    int64_t i = a / 100, r = a % 100;
    int64_t v = T[i] + ((int64_t(T[i + 1]) - T[i]) * r + 50) / 100;
    return SInt16(sign * v);
}

SInt16 IntCosMilli(SInt32 milli)
{
    int64_t a = (int64_t(milli) + 90000) % 360000;
    return IntSinMilli(SInt32(a));
}

SInt32 IntAtanRatio(SInt32 r)
{
    int64_t v = r;
    int sign = v < 0 ? -1 : 1;
    if (v < 0) v = -v;
    SInt32 angle;
    if (v <= 32000) {
        angle = AtanLookup(v);
    } else {
        int64_t q = (v / 2 + 1024000000) / v;  // 32000^2 / v, to the nearest
        angle = 90000 - AtanLookup(q);
    }
    return sign * angle;
}

SInt32 IntAtan2Milli(SInt32 x, SInt32 y)
{
    if (x == 0) {
        if (y < 0) return -90000;
        return y > 0 ? 90000 : 0;
    }
    int64_t r = (int64_t(y) * 32000) / x;
    if (r < 0) r = -r;
    SInt32 angle = IntAtanRatio(Saturate32(r));
    if (x < 0) angle = 180000 - angle;
    if (y < 0) angle = -angle;
    return angle;
}
