// Records of the bright-star tables (NDAT 601 Yale, 611 HR -> Hipparcos,
// 617 star names, 619 the hundred brightest), the HR exception pairs, and
// the SAO files WS2.bin and WS3.bin. All little-endian.
#pragma once

#include "catalog/packed_direction.h"
#include "toolbox/mactypes.h"

#include <vector>

constexpr size_t YALE_STAR_RECORD_SIZE = 16;
constexpr size_t YALE_TO_HIPP_ENTRY_SIZE = 2;
constexpr size_t STAR_NAME_RECORD_SIZE = 28;
constexpr size_t SAO_STAR_RECORD_SIZE = 16;
constexpr size_t SAO_HD_RECORD_SIZE = 8;
constexpr size_t HR_EXCEPTION_PAIR_SIZE = 4;

// NDAT 601: record i is HR number i + 1.
struct CYaleStarRecord {
    CPackedDirection position;
    SInt16 magnitude = 0;  // (V + 1.50) x 100
    UInt8 constellation = 0;
    UInt8 bayer = 0;
    UInt8 bayerSuperscript = 0;
    UInt8 flamsteed = 0;
    UInt8 spectralCode = 0;
    UInt8 luminosityCode = 0;
};

// NDAT 617 and 619.
struct CStarNameRecord {
    SInt16 hr = 0;
    UInt8 importance = 0;  // label importance 0..10
    UInt8 rank = 0;        // among the hundred brightest, 0 none
    char name[24] = {};    // NUL-terminated
};

// WS2.bin: record n is SAO number n + 1.
struct CSaoStarRecord {
    CPackedDirection position;
    SInt32 hd = 0;
    UInt8 magnitude = 0;  // (V + 1.5) x 10
    UInt8 spectralCode = 0;
    UInt8 spare[2] = {0, 0};
};

// WS3.bin: sorted by HD number.
struct CSaoHdRecord {
    SInt32 hd = 0;
    SInt32 sao = 0;
};

// The HR exception pairs: an HR star with a record of its own, and an HR
// star that shares that record, ordered by the second number. They depend
// on the data, so the builder makes them as the resource NIDX 611: a run of
// pairs of signed 16-bit numbers, little-endian.
struct CHRExceptionPair {
    SInt16 hrWithRecord = 0;
    SInt16 hrSharing = 0;
};

void EncodeYaleStarRecord(const CYaleStarRecord &r, UInt8 *p);
CYaleStarRecord DecodeYaleStarRecord(const UInt8 *p);
void EncodeStarNameRecord(const CStarNameRecord &r, UInt8 *p);
CStarNameRecord DecodeStarNameRecord(const UInt8 *p);
void EncodeSaoStarRecord(const CSaoStarRecord &r, UInt8 *p);
CSaoStarRecord DecodeSaoStarRecord(const UInt8 *p);
void EncodeSaoHdRecord(const CSaoHdRecord &r, UInt8 *p);
CSaoHdRecord DecodeSaoHdRecord(const UInt8 *p);
void EncodeHRExceptionPair(const CHRExceptionPair &r, UInt8 *p);
CHRExceptionPair DecodeHRExceptionPair(const UInt8 *p);
