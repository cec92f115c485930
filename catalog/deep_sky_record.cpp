#include "catalog/deep_sky_record.h"

#include "toolbox/record_bytes.h"

void StoreDeepSkyName(CDeepSkyRecord &r, const std::string &name)
{
    for (size_t i = 0; i < 15; ++i) r.name[i] = i < name.size() ? UInt8(-UInt8(name[i])) : 0;
}

std::string RestoreDeepSkyName(const CDeepSkyRecord &r)
{
    std::string s;
    for (size_t i = 0; i < 15 && r.name[i]; ++i) s += char(UInt8(-r.name[i]));
    return s;
}

void EncodeDeepSkyRecord(const CDeepSkyRecord &r, UInt8 *p, bool textBigEndian)
{
    for (int i = 0; i < 3; ++i) PutLE16(p + 2 * i, UInt16(r.vector[i]));
    p[6] = r.magnitude;
    p[7] = r.type;
    for (int i = 0; i < 15; ++i) p[8 + i] = r.name[i];
    p[23] = r.spare1;
    p[24] = r.spare2;
    p[25] = r.positionAngle;
    PutLE16(p + 26, r.majorAxis);
    PutLE16(p + 28, r.minorAxis);
    PutLE16(p + 30, UInt16(r.radialVelocity));
    PutLE32(p + 32, UInt32(r.distance));
    if (textBigEndian) PutBE32(p + 36, UInt32(r.textOffset));
    else PutLE32(p + 36, UInt32(r.textOffset));
}

CDeepSkyRecord DecodeDeepSkyRecord(const UInt8 *p, bool textBigEndian)
{
    CDeepSkyRecord r;
    for (int i = 0; i < 3; ++i) r.vector[i] = GetLES16(p + 2 * i);
    r.magnitude = p[6];
    r.type = p[7];
    for (int i = 0; i < 15; ++i) r.name[i] = p[8 + i];
    r.spare1 = p[23];
    r.spare2 = p[24];
    r.positionAngle = p[25];
    r.majorAxis = GetLE16(p + 26);
    r.minorAxis = GetLE16(p + 28);
    r.radialVelocity = GetLES16(p + 30);
    r.distance = GetLES32(p + 32);
    r.textOffset = textBigEndian ? GetBES32(p + 36) : GetLES32(p + 36);
    return r;
}
