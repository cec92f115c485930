// The Guide Star Catalog ("Hubble catalogue"): its 24 declination zones of
// 9,537 regions, the zone files of its two forms ("HGSC" full records,
// "HC13" compact records to about 13th magnitude) installed beside the
// program or on the program CD, and their readers.
// No file stays open: every reader and walk opens a zone file and closes it.
//
// No public source of the catalogue or of its region tables (NDAT 641, 643,
// 645) reaches this machine: without them the program runs as with a missing
// catalogue, and the tests give the readers small tables and zone files of
// their own (SetGscTables).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/vectors.h"
#include "toolbox/mactypes.h"

constexpr int GSC_ZONES = 24;
constexpr SInt32 GSC_REGIONS = 9537;
constexpr size_t GSC_RECORD_SIZE = 10;  // little-endian, "HGSC:<zone>.GSC"
constexpr size_t HC13_RECORD_SIZE = 8;  // big-endian, "HC13:<zone>.H13"
constexpr SInt32 GSC_TABLE_ENTRIES = 9540;

struct CGscZone {
    char name[6];  // "N0000" .. "S8230"
    SInt16 firstRegion, lastRegion;
    SInt16 disc;  // not read
};
const CGscZone &GscZone(int zone);

// The region tables: the centre of region r (a 16-bit vector of length
// 32000) at index r - 1; the first record of region r in its "HGSC" zone file
// at index r - 1; the record after region r in its "HC13" zone file at index r.
struct CGscTables {
    std::vector<Vec16> centres;  // NDAT 641
    std::vector<SInt32> first;   // NDAT 643
    std::vector<SInt32> ends13;  // NDAT 645
};
// Reads NDAT 641, 643 and 645 from the open resource files (start-up); a
// missing or short table leaves the tables empty.
void LoadGscTables();
// Replaces the tables (tests); an empty set makes the catalogue unavailable.
void SetGscTables(const CGscTables &tables);
bool GscTablesPresent();

// Reachable: the CD or an installed folder, and the region tables.
bool GSCAvailable();
// Source 4 the full "HGSC" files (CD or installed), 3 the "HC13" files
// (CD or installed); any other source is not.
bool GSCSourceAvailable(SInt32 source);

// The zone 0..23 holding a region; false when none.
bool GscZoneOfRegion(SInt32 region, int &zone);
SInt16 OpenGscZoneFile(int zone);
SInt16 OpenHC13ZoneFile(int zone);

// The records of a region in its zone file: first record and count (the last
// region of a zone runs to the end of the file). False when the region is in
// no zone or the tables are missing.
bool GscRegionRun(SInt32 region, long fileRecords, SInt32 &first, SInt32 &count);
bool HC13RegionRun(SInt32 region, long fileRecords, SInt32 &first, SInt32 &count);

// One record (10 bytes as stored; 8 bytes with their words swapped to host
// order), null when the region is in no zone, the file does not open, or
// the record lies beyond the region or the file.
const UInt8 *ReadGscRecord(SInt32 region, SInt32 n);
const UInt8 *ReadHC13Record(SInt32 region, SInt32 n);
// The unpacked direction of a record (three doubles), null on failure.
const double *GetGscStarVector(SInt32 region, SInt32 n);
const double *GetHC13StarVector(SInt32 region, SInt32 n);
// Right ascension and declination (microdegrees) of a 10-byte record's
// direction, precessed by a 3x3 matrix when one is given.
void GetGscRaDecOfDate(const double *matrix, const UInt8 *record, SInt32 &ra, SInt32 &dec);

// A record's pieces: the star number (negative: a non-stellar object) and
// the magnitude byte ((m + 2.0) x 10) of a 10-byte record.
SInt16 GscRecordNumber(const UInt8 *record);
UInt8 GscMagnitudeByte(const UInt8 *record);

// A 10-byte record's direction, an 8-byte HC13 record's words in host order
// (x, y, z, magnitude word) and the direction of those words.
Vec3 GscRecordVector(const UInt8 *r);
void SwapHC13(const UInt8 *in, SInt16 w[4]);
Vec3 HC13Vector(const SInt16 w[4]);
// Every region of the source's zones (4 GSC, 3 HC13) whose centre `wanted`
// accepts: its records handed to `run` in chunks the shared buffer holds
// (region, index in the region of the first, how many, record bytes).
void WalkGscRegions(SInt32 source, const std::function<bool(const Vec16 &)> &wanted,
                    const std::function<void(SInt32 region, SInt32 first, SInt32 count, const UInt8 *records)> &run);
