// Decoder of the zone-sorted star files of the stellarium-data package
// (stars/default/stars_L_*.cat). Their sky is an icosahedron whose 20 faces
// are split in four per level (the corners of each child joined at the
// normalised edge midpoints); a file of level L has 20 x 4^L zones. A star
// is stored as two integer offsets along the two axes of its zone's tangent
// plane: axis 0 runs east (north pole x zone centre), axis 1 north
// (centre x axis 0), both scaled by the level's largest centre-to-corner
// tangent. Header (little-endian 32-bit words): magic 0x835F040A, data type
// (0 Hipparcos-sized records of 28 bytes, 1 compact records of 10 bytes),
// major and minor version, level, lowest magnitude, magnitude range and
// number of magnitude steps (milli-magnitudes); then the star count of
// every zone, then the records zone by zone.
#pragma once

#include "toolbox/mactypes.h"

#include <array>
#include <string>
#include <vector>

namespace databuild {

using Vec3 = std::array<double, 3>;

// The subdivided icosahedron of one level.
class ZoneGrid {
public:
    explicit ZoneGrid(int level);
    int Level() const { return level_; }
    int ZoneCount() const { return int(corners_.size()); }
    const Vec3 &Centre(int zone) const { return centres_[zone]; }
    const std::array<Vec3, 3> &Corners(int zone) const { return corners_[zone]; }
    double Scale() const { return scale_; }
    // The direction of offsets (in units of the scale) from a zone's centre.
    Vec3 Direction(int zone, double u0, double u1) const;

private:
    int level_;
    std::vector<std::array<Vec3, 3>> corners_;
    std::vector<Vec3> centres_;
    double scale_ = 0;
};

struct ZoneStar {
    int zone = 0;
    UInt32 hip = 0;  // 0 for the stars without a Hipparcos number
    UInt8 componentIds = 0;
    Vec3 direction{};          // J2000 unit vector
    double magnitude = 0;      // V
    double colorIndex = 0;     // B-V
    UInt16 spectralIndex = 0;  // line of the spectral-type file (Hipparcos records)
    double parallaxMas = 0;    // milliarcseconds (Hipparcos records)
};

struct ZoneFile {
    int dataType = 0;
    int level = 0;
    std::vector<ZoneStar> stars;
};

// Throws BuildError naming the file when the header, the zone counts or the
// size do not fit together.
ZoneFile DecodeZoneFile(const std::vector<UInt8> &bytes, const std::string &name);

double RaDegrees(const Vec3 &v);
double DecDegrees(const Vec3 &v);
Vec3 FromRaDec(double raDegrees, double decDegrees);

}  // namespace databuild
