#include "catalog/location_record.h"

#include "toolbox/record_bytes.h"

#include <cmath>

void EncodeLocationRecordLE(const CLocationRecord &r, UInt8 *p)
{
    PutChars(p, r.name, 48);
    p[47] = 0;
    PutLE16(p + 48, UInt16(r.longitude));
    PutLE16(p + 50, UInt16(r.latitude));
    PutLE16(p + 52, UInt16(r.zone));
    PutLE16(p + 54, UInt16(r.elevation));
    p[56] = UInt8(r.labelDv);
    p[57] = UInt8(r.labelDh);
    p[58] = r.rank;
    p[59] = r.shortName;
}

CLocationRecord DecodeLocationRecordLE(const UInt8 *p)
{
    CLocationRecord r;
    GetChars(p, r.name, 48);
    r.name[47] = 0;
    r.longitude = GetLES16(p + 48);
    r.latitude = GetLES16(p + 50);
    r.zone = GetLES16(p + 52);
    r.elevation = GetLES16(p + 54);
    r.labelDv = SInt8(p[56]);
    r.labelDh = SInt8(p[57]);
    r.rank = p[58];
    r.shortName = p[59];
    return r;
}

SInt16 DegreesToDdmm(double degrees)
{
    const double a = std::fabs(degrees);
    long d = long(a), m = std::lround((a - double(d)) * 60);
    if (m == 60) {
        ++d;
        m = 0;
    }
    return SInt16((degrees < 0 ? -1 : 1) * (d * 100 + m));
}
