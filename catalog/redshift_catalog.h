// The galaxy redshift catalogue wzcat.bin: 24-byte little-endian records of a
// J2000 direction (unit vector x 2^28) and the recession velocity cz (km/s).
#pragma once

#include <cstddef>

#include "toolbox/mactypes.h"

constexpr size_t REDSHIFT_RECORD_SIZE = 24;
constexpr SInt32 kRedshiftMaxRecords = 133000;  // what the whole-file block holds

struct CRedshiftRecord {
    SInt32 x, y, z;  // direction x 268435456
    SInt32 cz;       // km/s; 0 or less is not drawn
};

CRedshiftRecord DecodeRedshiftRecord(const UInt8 *p);

// Opens the file (kept open); its reference or 0.
SInt16 OpenRedshiftCatalog();
void CloseRedshiftCatalog();
// The whole file in memory: its record count, 0 when it could not be read
// (the file missing, empty or beyond the block). The block is kept.
SInt32 LoadRedshiftCatalog();
// Record i of the loaded file, or null.
const UInt8 *RedshiftRecordBytes(SInt32 i);
// `count` records from `first` into the shared catalogue buffer; the whole
// records read (a short read at the end counts), 0 on error or nothing read.
SInt32 ReadRedshiftPage(SInt32 first, SInt32 count);
