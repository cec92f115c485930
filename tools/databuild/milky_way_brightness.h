// The inner Milky Way band traced from a brightness map of the whole sky:
// an equirectangular picture in J2000 right ascension and declination whose
// left edge is at right ascension 90 degrees, right ascension growing to the
// left (the sky as seen from inside), declination +90 at the top.
// The map is resampled to half a degree, blurred by a degree, and the outer
// edge of every area brighter than the level, near the galactic equator,
// becomes one polygon.
#pragma once

#include "image_file.h"
#include "star_zone_file.h"

#include <vector>

namespace databuild {

constexpr double kMapRaAtLeftEdge = 90.0;

struct MilkyWayContour {
    double level = 30;        // brightness 0..255 of the resampled, blurred map
    int smallestArea = 12;    // cells of half a degree; smaller specks are dropped
    double tolerance = 0.35;  // cells a simplified edge may stray
    // Areas whose middle lies farther from the galactic equator (the
    // Magellanic Clouds, at -33 and -44 degrees) are not the Milky Way.
    double widestLatitude = 25;
};

// J2000 unit vectors, one polygon an area, walked with the area on the right
// as seen on the map; holes inside an area are not traced.
std::vector<std::vector<Vec3>> InnerBandFromBrightness(const RgbImage &map, const MilkyWayContour &how = {});

}  // namespace databuild
