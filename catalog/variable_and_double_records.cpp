#include "catalog/double_star_record.h"
#include "toolbox/record_bytes.h"
#include "catalog/variable_star_record.h"

void EncodeGcvsRecord(const CGcvsRecord &r, UInt8 *p)
{
    PutBE16(p, UInt16(r.nameCode));
    EncodePackedDirectionBE(r.position, p + 2);
    p[10] = r.constellation;
    p[11] = r.typeCode;
    p[12] = r.band;
    p[13] = r.spare;
    PutBE16(p + 14, UInt16(r.maxMagnitude));
    PutBE16(p + 16, UInt16(r.minMagnitude));
    PutBE16(p + 18, UInt16(r.spare2));
    PutBE32(p + 20, UInt32(r.spare3));
    PutBE32(p + 24, UInt32(r.epoch));
    PutBE32(p + 28, UInt32(r.period));
}

CGcvsRecord DecodeGcvsRecord(const UInt8 *p)
{
    CGcvsRecord r;
    r.nameCode = GetBES16(p);
    r.position = DecodePackedDirectionBE(p + 2);
    r.constellation = p[10];
    r.typeCode = p[11];
    r.band = p[12];
    r.spare = p[13];
    r.maxMagnitude = GetBES16(p + 14);
    r.minMagnitude = GetBES16(p + 16);
    r.spare2 = GetBES16(p + 18);
    r.spare3 = GetBES32(p + 20);
    r.epoch = GetBES32(p + 24);
    r.period = GetBES32(p + 28);
    return r;
}

void EncodeDoubleStarRecord(const CDoubleStarRecord &r, UInt8 *p)
{
    PutChars(p, r.designation, 8);
    p[7] = 0;
    EncodePackedDirectionBE(r.position, p + 8);
    p[16] = r.spare;
    p[17] = r.pair;
    p[18] = r.brighterMagnitude;
    p[19] = r.fainterMagnitude;
    PutBE16(p + 20, UInt16(r.separation));
    PutBE16(p + 22, UInt16(r.positionAngle));
    p[24] = r.spare2;
    p[25] = r.year;
    PutBE16(p + 26, UInt16(r.ads));
    PutBE32(p + 28, UInt32(r.spare3));
}

CDoubleStarRecord DecodeDoubleStarRecord(const UInt8 *p)
{
    CDoubleStarRecord r;
    GetChars(p, r.designation, 8);
    r.designation[7] = 0;
    r.position = DecodePackedDirectionBE(p + 8);
    r.spare = p[16];
    r.pair = p[17];
    r.brighterMagnitude = p[18];
    r.fainterMagnitude = p[19];
    r.separation = GetBES16(p + 20);
    r.positionAngle = GetBES16(p + 22);
    r.spare2 = p[24];
    r.year = p[25];
    r.ads = GetBES16(p + 26);
    r.spare3 = GetBES32(p + 28);
    return r;
}
