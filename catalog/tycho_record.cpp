#include "catalog/tycho_record.h"

#include "toolbox/record_bytes.h"

namespace {

void EncodeDM(const CDMDesignation &d, UInt8 *p)
{
    p[0] = UInt8(d.catalogue);
    p[1] = UInt8(d.zone);
    PutLE16(p + 2, UInt16(d.number));
}

CDMDesignation DecodeDM(const UInt8 *p) { return {char(p[0]), SInt8(p[1]), GetLES16(p + 2)}; }

}  // namespace

void EncodeTychoIdRecord(const CTychoIdRecord &r, UInt8 *p)
{
    PutLE32(p, UInt32(r.tyc));
    PutLE32(p + 4, UInt32(r.hd));
    EncodeDM(r.dm1, p + 8);
    EncodeDM(r.dm2, p + 12);
}

CTychoIdRecord DecodeTychoIdRecord(const UInt8 *p)
{
    CTychoIdRecord r;
    r.tyc = GetLES32(p);
    r.hd = GetLES32(p + 4);
    r.dm1 = DecodeDM(p + 8);
    r.dm2 = DecodeDM(p + 12);
    return r;
}

void EncodeTycho2StarRecord(const CTycho2StarRecord &r, UInt8 *p)
{
    EncodePackedDirectionLE(r.position, p);
    PutLE16(p + 8, UInt16(r.magnitudeVT));
    PutLE16(p + 10, r.region);
    PutLE16(p + 12, r.number);
    PutLE16(p + 14, UInt16(r.pmRA));
    PutLE16(p + 16, UInt16(r.pmDec));
    PutLE16(p + 18, r.magnitudeBT);
}

CTycho2StarRecord DecodeTycho2StarRecord(const UInt8 *p)
{
    CTycho2StarRecord r;
    r.position = DecodePackedDirectionLE(p);
    r.magnitudeVT = GetLES16(p + 8);
    r.region = GetLE16(p + 10);
    r.number = GetLE16(p + 12);
    r.pmRA = GetLES16(p + 14);
    r.pmDec = GetLES16(p + 16);
    r.magnitudeBT = GetLE16(p + 18);
    return r;
}
