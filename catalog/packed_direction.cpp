/*
 * Converts directions between vectors, angles in degrees and the packed form. The angle functions
 * go through the vector functions, which leave the packing itself to the engine. The byte-order
 * pairs differ only in the flag they pass on.
 */
#include "catalog/packed_direction.h"

#include "engine/packed_vector.h"

#include <cmath>

CPackedDirection PackDirection(double x, double y, double z)
{
    // The engine's encoder, so that the catalogues and the program pack alike.
    return PackVector8(Vec3{x, y, z});
}

CPackedDirection PackRaDec(double raDegrees, double decDegrees)
{
    // The x axis points to right ascension 0 and z to the north pole: 90 and 0 degrees give (0, 1,
    // 0), up to rounding.
    const double r = raDegrees * M_PI / 180.0, dcl = decDegrees * M_PI / 180.0;
    return PackDirection(std::cos(dcl) * std::cos(r), std::cos(dcl) * std::sin(r), std::sin(dcl));
}

// The mask leaves out bit 15, so a record with only the sign bit set also counts as empty.
void UnpackDirection(const CPackedDirection &d, double out[3])
{
    // An all-zero record has no direction; it reads as the x axis.
    if (d.x == 0 && d.y == 0 && d.z == 0 && (d.refinement & 0x7FFF) == 0) {
        out[0] = 1;
        out[1] = out[2] = 0;
        return;
    }
    const Vec3 v = UnpackVector8(d);
    out[0] = v[0];
    out[1] = v[1];
    out[2] = v[2];
}

// The clamp on z keeps asin from returning NaN when rounding lifts the component just above 1.
void UnpackRaDec(const CPackedDirection &d, double *raDegrees, double *decDegrees)
{
    double v[3];
    UnpackDirection(d, v);
    double ra = std::atan2(v[1], v[0]) * 180.0 / M_PI;
    // atan2 returns -180 to 180, so -90 becomes 270.
    if (ra < 0) ra += 360.0;
    *raDegrees = ra;
    *decDegrees = std::asin(std::fmax(-1.0, std::fmin(1.0, v[2]))) * 180.0 / M_PI;
}

void EncodePackedDirectionLE(const CPackedDirection &d, UInt8 *p) { WritePackedVector8(d, p, false); }

CPackedDirection DecodePackedDirectionLE(const UInt8 *p) { return ReadPackedVector8(p, false); }

void EncodePackedDirectionBE(const CPackedDirection &d, UInt8 *p) { WritePackedVector8(d, p, true); }

CPackedDirection DecodePackedDirectionBE(const UInt8 *p) { return ReadPackedVector8(p, true); }
