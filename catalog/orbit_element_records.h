// The element records of the built-in comet table NDAT 991 (80 bytes) and
// of the asteroid file WA60.bin and table NDAT 981 (56 bytes), both
// little-endian.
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

constexpr size_t COMET_ELEMENT_RECORD_SIZE = 80;
constexpr size_t ASTEROID_RECORD_SIZE = 56;

struct CCometElementRecord {
    char name[28] = {};         // blank-padded, NUL-terminated within 28
    char designation[14] = {};  // NUL-terminated
    UInt8 periodic = 0;
    UInt8 spare = 0;
    SInt32 perihelionDay = 0;   // day x 10000 + fraction in 1/10000 day
    SInt16 perihelionMonth = 0;
    SInt16 perihelionYear = 0;
    SInt16 magnitude1 = 0;      // absolute total magnitude M1 x 100
    SInt16 magnitude2 = 0;      // nuclear magnitude M2 x 100, 0 none
    SInt32 perihelionDistance = 0;  // 1e-7 AU
    SInt32 eccentricity = 0;        // 1e-8
    SInt32 argumentOfPerihelion = 0;  // 1e-6 degree
    SInt32 ascendingNode = 0;         // 1e-6 degree
    SInt32 inclination = 0;           // 1e-6 degree
    SInt32 spare2 = 0;
};

struct CAsteroidRecord {
    char name[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    char classLetter = 0;
    UInt16 number = 0;
    SInt16 diameter = 0;  // 0.1 km
    SInt16 magnitudeH = 0;  // x 100
    SInt16 slopeG = 0;      // x 100
    SInt16 albedo = 0;      // x 1000
    SInt32 epochMJD = 0;    // offsets 28-31: the elements' epoch, 0 = JD 2451700.5
    SInt32 meanAnomaly = 0;  // 1e-6 degree
    SInt32 argumentOfPerihelion = 0;
    SInt32 ascendingNode = 0;
    SInt32 inclination = 0;
    SInt32 eccentricity = 0;  // 1e-8
    SInt32 semiMajorAxis = 0;  // 1e-7 AU
};

void EncodeCometElementRecord(const CCometElementRecord &r, UInt8 *p);
CCometElementRecord DecodeCometElementRecord(const UInt8 *p);
void EncodeAsteroidRecord(const CAsteroidRecord &r, UInt8 *p);
CAsteroidRecord DecodeAsteroidRecord(const UInt8 *p);
