#include "engine/packed_vector.h"

#include "engine/angles.h"
#include "toolbox/record_bytes.h"

#include <cmath>
#include <cstdlib>

namespace {

double Refine8(SInt16 v, unsigned f, bool zeroNegative)
{
    double frac = f / 32.0;
    if (v > 0) return v + frac;
    if (v < 0) return v - frac;
    return zeroNegative ? -frac : frac;
}

double Refine7(SInt16 v, double frac) { return v > 0 ? v + frac : v - frac; }

UInt16 Get16(const UInt8 *p, bool bigEndian) { return bigEndian ? GetBE16(p) : GetLE16(p); }

void Put16(UInt8 *p, UInt16 v, bool bigEndian)
{
    if (bigEndian) {
        PutBE16(p, v);
    } else {
        PutLE16(p, v);
    }
}

}  // namespace

Vec3 UnpackVector8(const CPackedVector8 &p)
{
    bool neg = (p.refinement & 0x8000) != 0;
    double x = Refine8(p.x, p.refinement & 31, neg);
    double y = Refine8(p.y, (p.refinement >> 5) & 31, neg);
    double z = Refine8(p.z, (p.refinement >> 10) & 31, neg);
    Vec3 v;
    MakeUnitVector(x, y, z, v);
    return v;
}

void UnpackVector8ToRadians(const CPackedVector8 &p, double &lon, double &lat)
{
    VectorToRadians(UnpackVector8(p), lon, lat);
}

void UnpackVector8ToMicro(const CPackedVector8 &p, SInt32 &lon, SInt32 &lat)
{
    double rlon, rlat;
    UnpackVector8ToRadians(p, rlon, rlat);
    lon = TruncToLong(rlon * RADIANS_TO_MICRO);
    lat = TruncToLong(rlat * RADIANS_TO_MICRO);
    if (lon >= MICRO_FULL_CIRCLE) lon = MICRO_FULL_CIRCLE - 1;
}

Vec3 UnpackVector7(const CPackedVector7 &p)
{
    UInt8 b = p.refinement;
    double x = Refine7(p.x, (b >> 5) / 8.0);
    double y = Refine7(p.y, ((b >> 2) & 7) / 8.0);
    double z = Refine7(p.z, (b & 3) / 4.0);
    Vec3 v;
    MakeUnitVector(x, y, z, v);
    return v;
}

CPackedVector8 PackVector8(const Vec3 &direction)
{
    Vec3 u;
    MakeUnitVector(direction[0], direction[1], direction[2], u);
    SInt16 ip[3];
    unsigned f[3];
    double scaled[3];
    for (int i = 0; i < 3; ++i) {
        scaled[i] = u[i] * 32000.0;
        double t = std::trunc(scaled[i]);
        long n = std::lround(std::fabs(scaled[i] - t) * 32.0);
        if (n == 32) {  // the fraction rounds up to the next whole unit
            t += scaled[i] < 0 ? -1 : 1;
            n = 0;
        }
        ip[i] = SInt16(t);
        f[i] = unsigned(n);
    }
    // Bit 15 takes the sign of the largest component whose integer part is 0;
    // a zero component of the other sign cannot be told and drops its fraction.
    int lead = -1;
    for (int i = 0; i < 3; ++i)
        if (ip[i] == 0 && f[i] != 0 && (lead < 0 || std::fabs(scaled[i]) > std::fabs(scaled[lead]))) lead = i;
    bool neg = lead >= 0 && scaled[lead] < 0;
    for (int i = 0; i < 3; ++i)
        if (ip[i] == 0 && f[i] != 0 && (scaled[i] < 0) != neg) f[i] = 0;
    CPackedVector8 p;
    p.x = ip[0];
    p.y = ip[1];
    p.z = ip[2];
    p.refinement = UInt16(f[0] | (f[1] << 5) | (f[2] << 10) | (neg ? 0x8000 : 0));
    return p;
}

CPackedVector8 ReadPackedVector8(const UInt8 *bytes, bool bigEndian)
{
    CPackedVector8 p;
    p.x = SInt16(Get16(bytes, bigEndian));
    p.y = SInt16(Get16(bytes + 2, bigEndian));
    p.z = SInt16(Get16(bytes + 4, bigEndian));
    p.refinement = Get16(bytes + 6, bigEndian);
    return p;
}

void WritePackedVector8(const CPackedVector8 &p, UInt8 *bytes, bool bigEndian)
{
    Put16(bytes, UInt16(p.x), bigEndian);
    Put16(bytes + 2, UInt16(p.y), bigEndian);
    Put16(bytes + 4, UInt16(p.z), bigEndian);
    Put16(bytes + 6, p.refinement, bigEndian);
}

CPackedVector7 ReadPackedVector7(const UInt8 *bytes, bool bigEndian)
{
    CPackedVector7 p;
    p.x = SInt16(Get16(bytes, bigEndian));
    p.y = SInt16(Get16(bytes + 2, bigEndian));
    p.z = SInt16(Get16(bytes + 4, bigEndian));
    p.refinement = bytes[6];
    return p;
}
