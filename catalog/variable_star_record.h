// The variable-star record of GCVS.bin (32 bytes, big-endian) and the type
// names of NDAT 670 (8 bytes each, NUL-padded, entry n the name of code n).
#pragma once

#include "catalog/packed_direction.h"
#include "toolbox/mactypes.h"

constexpr size_t GCVS_RECORD_SIZE = 32;
constexpr size_t VARIABLE_TYPE_NAME_SIZE = 8;

struct CGcvsRecord {
    SInt16 nameCode = 0;  // -n "V n", 1..24 Greek letter, 25.. two letters (high byte first)
    CPackedDirection position;
    UInt8 constellation = 0;
    UInt8 typeCode = 0;
    UInt8 band = 'V';
    UInt8 spare = 0;
    SInt16 maxMagnitude = 0;  // x 100, 0 unknown
    SInt16 minMagnitude = 0;  // x 100
    SInt16 spare2 = 0;
    SInt32 spare3 = 0;
    SInt32 epoch = 0;   // of maximum, (JD - 2400000) x 100
    SInt32 period = 0;  // 0.0001 day, 0 none
};

void EncodeGcvsRecord(const CGcvsRecord &r, UInt8 *p);
CGcvsRecord DecodeGcvsRecord(const UInt8 *p);
