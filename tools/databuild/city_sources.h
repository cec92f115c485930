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
// Standard (not daylight-saving) offset from UT in seconds of a TZif file.
bool StandardOffsetFromTzif(const std::vector<UInt8> &bytes, SInt32 *seconds);
// The region menu item (1..10) of a place, 0 when none.
int CityGroupOf(const Place &p);

}  // namespace databuild
