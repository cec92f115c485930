/*
 * Converts an asteroid's elements between the struct and the stored 56-byte record. The two
 * functions mirror each other offset by offset, so a change to one needs the same change in the
 * other. Neither checks a length: the caller provides all 56 bytes.
 */
#include "catalog/orbit_element_records.h"

#include "toolbox/record_bytes.h"

#include <cstring>

void EncodeAsteroidRecord(const CAsteroidRecord &r, UInt8 *p)
{
    PutChars(p, r.name, 16);
    // Byte 16 is written as 0 and skipped when decoding.
    p[16] = 0;
    p[17] = UInt8(r.classLetter);
    PutLE16(p + 18, r.number);
    // The cast keeps the bit pattern: -150 is stored as 0xFF6A, and the signed read returns -150.
    PutLE16(p + 20, UInt16(r.diameter));
    PutLE16(p + 22, UInt16(r.magnitudeH));
    PutLE16(p + 24, UInt16(r.slopeG));
    PutLE16(p + 26, UInt16(r.albedo));
    PutLE32(p + 28, UInt32(r.epochMJD));
    PutLE32(p + 32, UInt32(r.meanAnomaly));
    PutLE32(p + 36, UInt32(r.argumentOfPerihelion));
    PutLE32(p + 40, UInt32(r.ascendingNode));
    PutLE32(p + 44, UInt32(r.inclination));
    PutLE32(p + 48, UInt32(r.eccentricity));
    PutLE32(p + 52, UInt32(r.semiMajorAxis));
}

CAsteroidRecord DecodeAsteroidRecord(const UInt8 *p)
{
    CAsteroidRecord r;
    GetChars(p, r.name, 16);
    r.classLetter = char(p[17]);
    r.number = GetLE16(p + 18);
    r.diameter = GetLES16(p + 20);
    r.magnitudeH = GetLES16(p + 22);
    r.slopeG = GetLES16(p + 24);
    r.albedo = GetLES16(p + 26);
    r.epochMJD = GetLES32(p + 28);
    r.meanAnomaly = GetLES32(p + 32);
    r.argumentOfPerihelion = GetLES32(p + 36);
    r.ascendingNode = GetLES32(p + 40);
    r.inclination = GetLES32(p + 44);
    r.eccentricity = GetLES32(p + 48);
    r.semiMajorAxis = GetLES32(p + 52);
    return r;
}
