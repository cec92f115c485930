// The 60-byte place record CLocationRecord of the city table NDAT 541, the
// user locations and settings documents (16-bit fields in the byte order
// of their container: little-endian in NDAT 541).
//
// The grouping of NDAT 541 by region depends on the data, so the builder
// makes it as the resource NIDX 541: twelve signed 16-bit first-record
// numbers, then twelve counts, both indexed by the region menu's item
// (entries 0, 9 and 11 are 0).
#pragma once

#include "toolbox/mactypes.h"

constexpr size_t LOCATION_RECORD_SIZE = 60;
constexpr int CITY_GROUP_ITEMS = 12;

struct CLocationRecord {
    char name[48] = {};    // NUL-terminated, at most 47 characters
    SInt16 longitude = 0;  // DDMM, east positive
    SInt16 latitude = 0;   // DDMM, north positive
    SInt16 zone = 0;       // hours x 100
    SInt16 elevation = 0;  // metres
    SInt8 labelDv = 0;
    SInt8 labelDh = 0;
    UInt8 rank = 0;
    UInt8 shortName = 0;
};

void EncodeLocationRecordLE(const CLocationRecord &r, UInt8 *p);
CLocationRecord DecodeLocationRecordLE(const UInt8 *p);

// Degrees to the DDMM form, minutes rounded, 60 minutes carried.
SInt16 DegreesToDdmm(double degrees);
