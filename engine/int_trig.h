// Integer trigonometry and fixed-point arithmetic for the 16-bit vector form
// (unit length VECTOR_SCALE = 32000). The sine and arctangent tables are
// computed from their formulas the first time they are used.
#pragma once

#include "toolbox/mactypes.h"

#include <array>
#include <cstdint>

constexpr SInt32 VECTOR_SCALE = 32000;

// Entry i = 32000 sin(i x 0.1 deg) rounded, i = 0..900, then a guard entry
// 32000 that interpolation at exactly 90 degrees may read.
using IntSineTable = std::array<UInt16, 902>;
// Entry j = the arctangent of j / 1000 in millidegrees, rounded, j = 0..1000,
// then a guard entry 45000.
using IntAtanTable = std::array<UInt16, 1002>;

const IntSineTable &INT_SINE_TABLE();
const IntAtanTable &INT_ATAN_TABLE();

// a * b / d rounded half away from zero (d / 2 added or subtracted by the
// sign of the quotient, then truncated). A zero divisor gives 0.
SInt32 MulDivRoundShort(SInt16 a, SInt16 b, SInt16 d);
// p / 32000, halves away from zero (d / 2 added or subtracted by the sign,
// then truncated): what rounding the double quotient gives, for every p of
// the 16-bit vector products, without a division.
inline int64_t DivRound32000(int64_t p) { return p > 0 ? (p + 16000) / 32000 : (p - 16000) / 32000; }
// a * b / 32000, halves away from zero.
SInt32 MulScaled32000(SInt16 a, SInt16 b);
// (a * b + c * d) / 32000, halves away from zero.
SInt32 DotScaled2(SInt16 a, SInt16 b, SInt16 c, SInt16 d);

// Floor of the square root by the bitwise method; 0 for n < 1.
UInt16 IntSqrt(SInt32 n);
// IntSqrt(x^2 + y^2), the sum taken in unsigned 32 bits so that
// (-32768, -32768) does not overflow (it gives 46340).
UInt16 IntHypot2(SInt32 x, SInt32 y);

// Sine and cosine of tenths of a degree, scaled by 32000, straight from the
// table. The angle is widened before it is folded, so every 16-bit input
// (and its cosine shift of 900) is valid.
SInt16 IntSinTenths(SInt32 tenths);
SInt16 IntCosTenths(SInt32 tenths);
// Sine and cosine of millidegrees, scaled by 32000, interpolated between
// table entries. Valid for every 32-bit angle.
SInt16 IntSinMilli(SInt32 milli);
SInt16 IntCosMilli(SInt32 milli);

// Arctangent in millidegrees of r / 32000 (r carries the sign); ratios above
// 1 go through the reciprocal.
SInt32 IntAtanRatio(SInt32 r);
// Direction of (x, y) in millidegrees, (-180000, 180000]; (0, 0) gives 0.
// The arguments are 16-bit in the vector code; wider ones are accepted.
SInt32 IntAtan2Milli(SInt32 x, SInt32 y);

// IntAtan2Milli for |y| <= 65535 (any x), inline for the per-star loops: the
// ratio then fits 32 bits and the same quotients come from 32-bit divisions.
inline SInt32 IntAtan2MilliShort(const IntAtanTable &table, SInt32 x, SInt32 y)
{
    if (x == 0) return y < 0 ? -90000 : (y > 0 ? 90000 : 0);
    const SInt32 q = (y * 32000) / x;
    const UInt32 r = UInt32(q < 0 ? -q : q);
    auto lookup = [&table](UInt32 v) {
        const UInt32 i = v >> 5, f = v & 31;
        return SInt32(table[i] + (((UInt32(table[i + 1]) - table[i]) * f + 16) >> 5));
    };
    // Ratios above 1 go through the reciprocal 32000^2 / r, to the nearest.
    SInt32 angle = r <= 32000 ? lookup(r) : 90000 - lookup((r / 2 + 1024000000u) / r);
    if (x < 0) angle = 180000 - angle;
    return y < 0 ? -angle : angle;
}
