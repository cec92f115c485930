// The constellation table NDAT 621 (128-byte records, little-endian), the
// boundary table NDAT 625 and the line patterns.
//
// The line patterns depend on the data, so the builder makes them as
// resources: NIDX 627, the basic patterns, 88 lists of 24 signed 16-bit HR
// numbers, and NIDX 628, the extended patterns, 88 lists of 32 (an empty
// list is all zeros). A negative number starts a polyline, a positive one
// continues it, 0 ends the list.
#pragma once

#include "toolbox/mactypes.h"

#include <vector>

constexpr size_t CONSTELLATION_RECORD_SIZE = 128;
constexpr size_t LINE_PATTERN_BASIC_WORDS = 24;
constexpr size_t LINE_PATTERN_EXTENDED_WORDS = 32;

struct CConstellationRecord {
    char latin[20] = {};
    char pronunciation[32] = {};
    char abbreviation[4] = {};
    char genitive[20] = {};
    char meaning[28] = {};
    SInt16 area = 0;  // square degrees
    SInt16 rank = 0;  // by area, 1 the largest
    SInt16 visibleStars = 0;
    SInt16 shortMeaningLength = 0;  // 0: the whole meaning
    SInt16 originYear = 0;          // 0 for the classical constellations
    SInt16 date1 = 0;               // month x 100 + day
    SInt16 date2 = 0;
    SInt16 latitudeLimit1 = 0;  // degrees
    SInt16 latitudeLimit2 = 0;
    SInt16 centre[3] = {32000, 0, 0};  // J2000 unit vector x 32000
};

void EncodeConstellationRecord(const CConstellationRecord &r, UInt8 *p);
CConstellationRecord DecodeConstellationRecord(const UInt8 *p);

// One block of NDAT 625: corners in units of 8 millidegrees on the B1875.0
// equator (right ascension unsigned, declination signed).
struct CBoundaryCorner {
    UInt16 ra = 0;
    SInt16 dec = 0;
};

// Splits NDAT 625 into its blocks; false when a block length does not fit.
bool DecodeBoundaryBlocks(const UInt8 *p, size_t size, std::vector<std::vector<CBoundaryCorner>> *blocks);
