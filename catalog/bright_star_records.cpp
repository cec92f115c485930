#include "catalog/bright_star_records.h"

#include "toolbox/record_bytes.h"

#include <cstring>

void EncodeYaleStarRecord(const CYaleStarRecord &r, UInt8 *p)
{
    EncodePackedDirectionLE(r.position, p);
    PutLE16(p + 8, UInt16(r.magnitude));
    p[10] = r.constellation;
    p[11] = r.bayer;
    p[12] = r.bayerSuperscript;
    p[13] = r.flamsteed;
    p[14] = r.spectralCode;
    p[15] = r.luminosityCode;
}

CYaleStarRecord DecodeYaleStarRecord(const UInt8 *p)
{
    CYaleStarRecord r;
    r.position = DecodePackedDirectionLE(p);
    r.magnitude = GetLES16(p + 8);
    r.constellation = p[10];
    r.bayer = p[11];
    r.bayerSuperscript = p[12];
    r.flamsteed = p[13];
    r.spectralCode = p[14];
    r.luminosityCode = p[15];
    return r;
}

void EncodeStarNameRecord(const CStarNameRecord &r, UInt8 *p)
{
    PutLE16(p, UInt16(r.hr));
    p[2] = r.importance;
    p[3] = r.rank;
    PutChars(p + 4, r.name, 24);
    p[27] = 0;  // the name always ends inside its field
}

CStarNameRecord DecodeStarNameRecord(const UInt8 *p)
{
    CStarNameRecord r;
    r.hr = GetLES16(p);
    r.importance = p[2];
    r.rank = p[3];
    GetChars(p + 4, r.name, 24);
    r.name[23] = 0;
    return r;
}

void EncodeSaoStarRecord(const CSaoStarRecord &r, UInt8 *p)
{
    EncodePackedDirectionLE(r.position, p);
    PutLE32(p + 8, UInt32(r.hd));
    p[12] = r.magnitude;
    p[13] = r.spectralCode;
    p[14] = r.spare[0];
    p[15] = r.spare[1];
}

CSaoStarRecord DecodeSaoStarRecord(const UInt8 *p)
{
    CSaoStarRecord r;
    r.position = DecodePackedDirectionLE(p);
    r.hd = GetLES32(p + 8);
    r.magnitude = p[12];
    r.spectralCode = p[13];
    r.spare[0] = p[14];
    r.spare[1] = p[15];
    return r;
}

void EncodeSaoHdRecord(const CSaoHdRecord &r, UInt8 *p)
{
    PutLE32(p, UInt32(r.hd));
    PutLE32(p + 4, UInt32(r.sao));
}

CSaoHdRecord DecodeSaoHdRecord(const UInt8 *p) { return {GetLES32(p), GetLES32(p + 4)}; }

void EncodeHRExceptionPair(const CHRExceptionPair &r, UInt8 *p)
{
    PutLE16(p, UInt16(r.hrWithRecord));
    PutLE16(p + 2, UInt16(r.hrSharing));
}

CHRExceptionPair DecodeHRExceptionPair(const UInt8 *p) { return {GetLES16(p), GetLES16(p + 2)}; }
