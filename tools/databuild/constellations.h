// The 88 constellations in alphabetical order of their Latin names (the
// program's constellation numbers are this order + 1), and the constellation
// of a J2000 direction from the boundary band table on the B1875.0 equator
// (stellarium-data data/constellations_spans.dat: lowest right ascension,
// highest right ascension, lowest declination, abbreviation; the first band
// that holds a point names its constellation).
#pragma once

#include "star_zone_file.h"

#include <string>
#include <vector>

namespace databuild {

class SourceTree;

struct ConstellationName {
    std::string abbreviation;  // "And"
    std::string latin;         // "Andromeda"
};

struct BoundaryBand {
    double raLowHours = 0, raHighHours = 0, decLow = 0;
    int constellation = 0;  // number, 1..88
};

class ConstellationTable {
public:
    // Reads the western sky culture's names and the band table.
    void Load(const SourceTree &src);
    // For tests: names and bands given directly.
    void Set(std::vector<ConstellationName> names, std::vector<BoundaryBand> bands);
    const std::vector<ConstellationName> &Names() const { return names_; }
    const std::vector<BoundaryBand> &Bands() const { return bands_; }
    // 1..88 from an abbreviation (case-insensitive), 0 when unknown.
    int NumberOf(const std::string &abbreviation) const;
    // 1..88 for a J2000 direction, 0 when no band holds it.
    int ConstellationOf(const Vec3 &j2000) const;
    int ConstellationOfB1875(double raHours, double decDegrees) const;

private:
    std::vector<ConstellationName> names_;
    std::vector<BoundaryBand> bands_;
};

// Precession of a J2000 direction to the mean equator of B1875.0 (IAU 1976).
Vec3 PrecessJ2000ToB1875(const Vec3 &v);
// The inverse rotation.
Vec3 PrecessB1875ToJ2000(const Vec3 &v);

}  // namespace databuild
