// Zone cells of the zone-sorted catalogue files (WH4.bin, WS2.bin, WS6.bin,
// WTS2.bin, WDS64.bin): 18 declination bands of 10 degrees from +90 down
// times 24 cells of one hour of right ascension from 0h. A zone table holds
// 433 first-record numbers: entry c = 24 x band + hour is the first record
// of cell c, entry 432 the number of records.
//
// The tables depend on the data, so they are not compiled in: each one is a
// small file beside its catalogue in DizIvud, the catalogue's name with the
// extension ".zones" (WH4.bin -> WH4.zones), 433 unsigned 32-bit entries,
// little-endian (1,732 bytes).
#pragma once

#include "toolbox/mactypes.h"

#include <array>
#include <string>

constexpr int ZONE_BANDS = 18;
constexpr int ZONE_HOURS = 24;
constexpr int ZONE_CELLS = ZONE_BANDS * ZONE_HOURS;  // 432
constexpr size_t ZONE_TABLE_ENTRIES = ZONE_CELLS + 1;
constexpr size_t ZONE_TABLE_FILE_SIZE = ZONE_TABLE_ENTRIES * 4;

using CZoneTable = std::array<UInt32, ZONE_TABLE_ENTRIES>;

// The cell of a J2000 direction (right ascension, declination in degrees).
// Declination +90 falls in band 0, -90 in band 17; right ascension wraps.
int ZoneCellOf(double raDegrees, double decDegrees);

// Cells per group of the drawing walk in a band: 1, 2 or 4 by the band's
// centre declination (|d| up to 60, up to 80, above 80).
int ZoneGroupSize(int band);

// "WH4.bin" -> "WH4.zones".
std::string ZoneTableFileName(const std::string &catalogueName);

void EncodeZoneTable(const CZoneTable &t, UInt8 *p);
CZoneTable DecodeZoneTable(const UInt8 *p);

// A zone table fits its catalogue when it starts at 0, never decreases and
// ends at the record count. Returns an empty string or what is wrong.
std::string CheckZoneTable(const CZoneTable &t, UInt32 recordCount);

// The drawing walk stops a band at the first group that reads no records,
// so a valid table has no empty group before a non-empty one in any band.
// Returns an empty string or the first such group. maxRunRecords bounds the
// records of one group (the shared buffer's capacity).
std::string CheckZoneWalk(const CZoneTable &t, UInt32 maxRunRecords);
