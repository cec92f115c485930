// The places of stellarium-data (data/base_locations.bin.gz) and the
// standard offsets of tzdata's zone files.
#pragma once

#include "toolbox/mactypes.h"

#include <string>
#include <vector>

namespace databuild {

struct Place {
    std::string name, state, region;
    char role = 'N';
    SInt32 population = 0;
    double latitude = 0, longitude = 0;
    SInt32 altitude = 0;
    std::string timeZone, planet;
};

// The inflated stream; throws BuildError naming the file.
std::vector<Place> DecodePlaces(const std::vector<UInt8> &bytes, const std::string &name);
// The offset from UT in seconds that a TZif file puts in force at a time
// (seconds from 1970 January 1, UT): by its transitions (the 64-bit body
// where the file has one) and, after the last, by its footer's rule. False
// when the file cannot be read.
bool TzifOffsetAt(const std::vector<UInt8> &bytes, SInt64 t, SInt32 *seconds);
// The civil offsets of a TZif file on 15 January and 15 July (12h UT) of the
// year the city table is made for.
bool TzifWinterSummerOffsets(const std::vector<UInt8> &bytes, SInt32 *january, SInt32 *july);
// The zone a city record keeps (hours x 100): the program shows civil time as
// the zone plus an hour when daylight saving is on, so the zone is the lower
// of the two offsets, whichever half of the year the tzdata calls standard
// (Europe/Dublin keeps UT+1 as its standard with a negative winter rule).
SInt16 CityZoneFromOffsets(SInt32 january, SInt32 july);
// The self-check of one city: its zone and the program's daylight hour give
// both offsets. An empty string when they do, else what differs.
std::string CheckCityZone(const std::string &city, SInt16 zone, SInt32 january, SInt32 july);
// The region menu item (1..10) of a place, 0 when none.
int CityGroupOf(const Place &p);

}  // namespace databuild
