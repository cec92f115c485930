// The element record of the asteroid file WA60.bin and table NDAT 981
// (56 bytes, little-endian). The comet table's record, CCometElementRecord,
// is the engine's (engine/orbit_record.h).
//
// The asteroid record's two words at offsets 28 to 31, which the program
// never read, hold the true epoch of the elements as one signed 32-bit
// Modified Julian Date (Julian date - 2400000.5); 0 keeps the old meaning,
// the fixed epoch JD 2451700.5.
//
// The comet table's four groups (recent, perihelion 1960 to 1989, 1900 to
// 1959, before 1900) depend on the data, so the builder makes their first
// rows as the resource NIDX 991: four signed 16-bit row numbers and the
// row count.
#pragma once

#include "toolbox/mactypes.h"

constexpr size_t ASTEROID_RECORD_SIZE = 56;

struct CAsteroidRecord {
    char name[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    char classLetter = 0;
    UInt16 number = 0;
    SInt16 diameter = 0;     // 0.1 km
    SInt16 magnitudeH = 0;   // x 100
    SInt16 slopeG = 0;       // x 100
    SInt16 albedo = 0;       // x 1000
    SInt32 epochMJD = 0;     // offsets 28-31: the elements' epoch, 0 = JD 2451700.5
    SInt32 meanAnomaly = 0;  // 1e-6 degree
    SInt32 argumentOfPerihelion = 0;
    SInt32 ascendingNode = 0;
    SInt32 inclination = 0;
    SInt32 eccentricity = 0;   // 1e-8
    SInt32 semiMajorAxis = 0;  // 1e-7 AU
};

void EncodeAsteroidRecord(const CAsteroidRecord &r, UInt8 *p);
CAsteroidRecord DecodeAsteroidRecord(const UInt8 *p);
