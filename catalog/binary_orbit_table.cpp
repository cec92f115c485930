// The binary orbits are read field by field from the resource's bytes; the
// table may be shorter than 400 records (or empty), and only whole records count.
#include "catalog/binary_orbit_table.h"

#include "toolbox/record_bytes.h"
#include "catalog/catalog_reads.h"

CBinaryOrbitRecord DecodeBinaryOrbitRecord(const UInt8 *p)
{
    CBinaryOrbitRecord r;
    GetChars(p, r.designation, 8);
    GetChars(p + 8, r.name, 10);
    r.period = GetBE16(p + 22);
    r.semiAxis = GetBE16(p + 24);
    r.inclination = GetBES16(p + 26);
    r.node = GetBES16(p + 28);
    r.periastronYear = GetBES16(p + 30);
    r.eccentricity = GetBES16(p + 32);
    r.periastronArg = GetBES16(p + 34);
    return r;
}

void EncodeBinaryOrbitRecord(const CBinaryOrbitRecord &r, UInt8 *p)
{
    for (size_t i = 0; i < BINARY_ORBIT_RECORD_SIZE; ++i) p[i] = 0;
    PutChars(p, r.designation, 8);
    PutChars(p + 8, r.name, 10);
    PutBE16(p + 22, r.period);
    PutBE16(p + 24, r.semiAxis);
    PutBE16(p + 26, UInt16(r.inclination));
    PutBE16(p + 28, UInt16(r.node));
    PutBE16(p + 30, UInt16(r.periastronYear));
    PutBE16(p + 32, UInt16(r.eccentricity));
    PutBE16(p + 34, UInt16(r.periastronArg));
}

SInt32 BinaryOrbitCount()
{
    const SInt32 n = ResourceTableCount(FOUR_CHAR_CODE("NDAT"), 680, BINARY_ORBIT_RECORD_SIZE);
    return n > kBinaryOrbitSlots ? kBinaryOrbitSlots : n;
}

bool GetBinaryOrbitRecord(SInt32 n, CBinaryOrbitRecord *out)
{
    if (n < 0 || n >= kBinaryOrbitSlots) return false;
    const UInt8 *p = ResourceTableRecord(FOUR_CHAR_CODE("NDAT"), 680, BINARY_ORBIT_RECORD_SIZE, n);
    if (!p) return false;
    *out = DecodeBinaryOrbitRecord(p);
    return true;
}

SInt32 BinaryOrbitPrimary(SInt32 n)
{
    if (n < 0 || n >= kBinaryOrbitSlots) return 0;
    const UInt8 *p = ResourceTableRecord(FOUR_CHAR_CODE("NDAT"), 683, 4, n);
    return p ? GetLES32(p) : 0;
}
