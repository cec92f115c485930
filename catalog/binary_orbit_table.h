// The built-in table of visual binary orbits (NDAT 680, 400 records of 36
// bytes, big-endian numbers) and its companion table of primaries in the
// bright Hipparcos table (NDAT 683, little-endian i32 per orbit).
#pragma once

#include <cstddef>

#include "toolbox/mactypes.h"

constexpr size_t BINARY_ORBIT_RECORD_SIZE = 36;
constexpr SInt32 kBinaryOrbitSlots = 400;

struct CBinaryOrbitRecord {
    char designation[9] = {};  // discoverer code and number, always NUL-terminated here
    char name[11] = {};
    UInt16 period = 0;          // 0.1 year
    UInt16 semiAxis = 0;        // 0.001 arcsecond
    SInt16 inclination = 0;     // 0.1 degree
    SInt16 node = 0;            // position angle of the ascending node, 0.1 degree
    SInt16 periastronYear = 0;  // epoch of periastron, year x 10
    SInt16 eccentricity = 0;    // x 1000
    SInt16 periastronArg = 0;   // argument of periastron, 0.1 degree
};

CBinaryOrbitRecord DecodeBinaryOrbitRecord(const UInt8 *p);
void EncodeBinaryOrbitRecord(const CBinaryOrbitRecord &r, UInt8 *p);

// Whole records in the table (0 when it is missing or empty; never above 400).
SInt32 BinaryOrbitCount();
// Record n of the table; false when it is not there.
bool GetBinaryOrbitRecord(SInt32 n, CBinaryOrbitRecord *out);
// The bright-table index of orbit n's primary: positive an index, negative a
// fainter star, 0 none (also when the table is missing).
SInt32 BinaryOrbitPrimary(SInt32 n);
