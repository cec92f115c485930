#include "catalog/packed_direction.h"

#include "catalog/record_bytes.h"
#include "engine/packed_vector.h"

#include <cmath>

namespace {

// One component: the integer part toward zero, the rest in 1/32 rounded.
// A rest that rounds up to 32 moves the component one unit away from zero.
void PackComponent(double exact, SInt16 *whole, UInt16 *fraction, bool *negativeZero)
{
    double t = std::trunc(exact);
    long f = std::lround(std::fabs(exact - t) * 32.0);
    if (f > 31) {
        t += exact < 0 ? -1.0 : 1.0;
        f = 0;
    }
    *whole = SInt16(t);
    *fraction = UInt16(f);
    *negativeZero = (*whole == 0 && exact < 0 && f != 0);
}

double UnpackComponent(SInt16 v, UInt16 f, bool signBit)
{
    if (v > 0) return v + f / 32.0;
    if (v < 0) return v - f / 32.0;
    return signBit ? -f / 32.0 : f / 32.0;
}

}  // namespace

CPackedDirection PackDirection(double x, double y, double z)
{
    // The engine's encoder, so that the catalogues and the program pack alike.
    const CPackedVector8 p = PackVector8(Vec3{x, y, z});
    return {p.x, p.y, p.z, p.refinement};
}

CPackedDirection PackRaDec(double raDegrees, double decDegrees)
{
    const double r = raDegrees * M_PI / 180.0, dcl = decDegrees * M_PI / 180.0;
    return PackDirection(std::cos(dcl) * std::cos(r), std::cos(dcl) * std::sin(r), std::sin(dcl));
}

void UnpackDirection(const CPackedDirection &d, double out[3])
{
    const bool sign = (d.refinement & 0x8000) != 0;
    double x = UnpackComponent(d.x, d.refinement & 31, sign);
    double y = UnpackComponent(d.y, (d.refinement >> 5) & 31, sign);
    double z = UnpackComponent(d.z, (d.refinement >> 10) & 31, sign);
    double len = std::sqrt(x * x + y * y + z * z);
    if (len <= 0) {
        out[0] = 1;
        out[1] = out[2] = 0;
        return;
    }
    out[0] = x / len;
    out[1] = y / len;
    out[2] = z / len;
}

void UnpackRaDec(const CPackedDirection &d, double *raDegrees, double *decDegrees)
{
    double v[3];
    UnpackDirection(d, v);
    double ra = std::atan2(v[1], v[0]) * 180.0 / M_PI;
    if (ra < 0) ra += 360.0;
    *raDegrees = ra;
    *decDegrees = std::asin(std::fmax(-1.0, std::fmin(1.0, v[2]))) * 180.0 / M_PI;
}

void EncodePackedDirectionLE(const CPackedDirection &d, UInt8 *p)
{
    PutLE16(p, UInt16(d.x));
    PutLE16(p + 2, UInt16(d.y));
    PutLE16(p + 4, UInt16(d.z));
    PutLE16(p + 6, d.refinement);
}

CPackedDirection DecodePackedDirectionLE(const UInt8 *p)
{
    return {GetLES16(p), GetLES16(p + 2), GetLES16(p + 4), GetLE16(p + 6)};
}

void EncodePackedDirectionBE(const CPackedDirection &d, UInt8 *p)
{
    PutBE16(p, UInt16(d.x));
    PutBE16(p + 2, UInt16(d.y));
    PutBE16(p + 4, UInt16(d.z));
    PutBE16(p + 6, d.refinement);
}

CPackedDirection DecodePackedDirectionBE(const UInt8 *p)
{
    return {GetBES16(p), GetBES16(p + 2), GetBES16(p + 4), GetBE16(p + 6)};
}
