// The Tycho files: WS6.bin holds CStarRecord (catalog/star_record.h),
// WS7.bin its 16-byte identification records, WTS2.bin the 20-byte
// Tycho-2 records; all little-endian.
#pragma once

#include "catalog/packed_direction.h"
#include "catalog/star_record.h"
#include "toolbox/mactypes.h"

constexpr size_t TYCHO_ID_RECORD_SIZE = 16;
constexpr size_t TYCHO2_STAR_RECORD_SIZE = 20;
constexpr SInt16 TYCHO2_NO_MAGNITUDE = 2999;

struct CTychoIdRecord {
    SInt32 tyc = 0;  // region x 100000 + number x 10 + component, 0 unknown
    SInt32 hd = 0;
    CDMDesignation dm1;
    CDMDesignation dm2;
};

struct CTycho2StarRecord {
    CPackedDirection position;
    SInt16 magnitudeVT = TYCHO2_NO_MAGNITUDE;  // stored form, (m + 1.50) x 100
    UInt16 region = 0;
    UInt16 number = 0;
    SInt16 pmRA = 0;                           // mas/yr
    SInt16 pmDec = 0;                          // mas/yr
    UInt16 magnitudeBT = TYCHO2_NO_MAGNITUDE;  // low 12 bits; high 4 bits flags
};

void EncodeTychoIdRecord(const CTychoIdRecord &r, UInt8 *p);
CTychoIdRecord DecodeTychoIdRecord(const UInt8 *p);
void EncodeTycho2StarRecord(const CTycho2StarRecord &r, UInt8 *p);
CTycho2StarRecord DecodeTycho2StarRecord(const UInt8 *p);
