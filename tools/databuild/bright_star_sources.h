// The Bright Star Catalogue (HR numbers) as xplanet's stars/BSC gives it
// (declination, right ascension in hours, V, the name field of Flamsteed
// number, Bayer letter, superscript and constellation, HR, HD, SAO) with the
// J2000 positions of previsat's stars/etoiles.dat (line i is HR i), and the
// proper names of the western sky culture (HIP|_("Name")).
#pragma once

#include "star_zone_file.h"

#include <string>
#include <vector>

namespace databuild {

class SourceTree;

struct BrightStar {
    int hr = 0;
    SInt32 hd = 0, sao = 0;
    bool hasMagnitude = false;
    double magnitude = 0;
    bool hasPosition = false;
    Vec3 direction{};
    std::string constellation;  // abbreviation, empty when none
    int flamsteed = 0, bayer = 0, bayerSuperscript = 0;
};

struct BrightStarCatalogue {
    std::vector<BrightStar> stars;  // index hr - 1; hr 0 marks an empty entry
    const BrightStar *Find(int hr) const
    {
        return hr >= 1 && size_t(hr) <= stars.size() && stars[size_t(hr - 1)].hr == hr ? &stars[size_t(hr - 1)]
                                                                                       : nullptr;
    }
    int MaxHr() const { return int(stars.size()); }
};

struct StarName {
    UInt32 hip = 0;
    std::string name;  // UTF-8
};

std::string BscFile();
std::string EtoilesFile();
std::string StarNamesFile();

BrightStarCatalogue LoadBrightStarCatalogue(const SourceTree &src);
// Parses one BSC name field ("  9Alp CMa", "   Alp1Cen", " 25    Her").
void ParseBscName(const std::string &field, BrightStar *s);
// The first name of every star, in file order.
std::vector<StarName> LoadStarNames(const SourceTree &src);

}  // namespace databuild
