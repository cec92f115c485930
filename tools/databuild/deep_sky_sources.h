// Decoder of stellarium-data's deep-sky catalogue nebulae/default/catalog.dat:
// a gzip-compressed Qt data stream (big-endian). It opens with two strings
// (version, edition); then each object: id (i32), right ascension and
// declination (f64, radians, J2000), B and V magnitude (f64, 99 none),
// type (i32), morphological type (string), major and minor axis (f64,
// degrees), orientation (i32, degrees), redshift and its error, parallax
// and its error, distance and its error (f64; kiloparsecs), then the numbers
// in 29 catalogues: NGC, IC, M, C, B, Sh2, VdB, RCW, LDN, LBN, Cr, Mel, PGC,
// UGC (i32), Ced (string), Arp, VV (i32), PK, PN G, SNR G, ACO, HCG, ESO,
// VdBH (strings), DWB, Tr, St, Ru, VdB-Ha (i32). A string is a byte length
// (0xFFFFFFFF null) and UTF-16BE characters.
#pragma once

#include "toolbox/mactypes.h"

#include <array>
#include <string>
#include <vector>

namespace databuild {

struct DeepSkyObject {
    SInt32 id = 0;
    double raRadians = 0, decRadians = 0;
    double magnitudeB = 99, magnitudeV = 99;
    SInt32 type = 0;  // the package's object type 0..36
    std::string morphology;
    double majorAxisDegrees = 0, minorAxisDegrees = 0;
    SInt32 orientation = 0;
    double redshift = 99, distanceKpc = 0;
    // NGC, IC, M, C, B, Sh2, VdB, RCW, LDN, LBN, Cr, Mel, PGC, UGC, Arp, VV,
    // DWB, Tr, St, Ru, VdB-Ha
    std::array<SInt32, 21> numbers{};
    // Ced, PK, PN G, SNR G, ACO, HCG, ESO, VdBH
    std::array<std::string, 8> designations;
};

// The catalogues of the numbers and designations, in their order above.
extern const char *const kDeepSkyNumberCatalogues[21];
extern const char *const kDeepSkyDesignationCatalogues[8];
enum { DSO_NGC = 0, DSO_IC = 1, DSO_M = 2, DSO_C = 3, DSO_PGC = 12, DSO_UGC = 13 };

// The stream after inflation; throws BuildError naming the file.
std::vector<DeepSkyObject> DecodeDeepSkyStream(const std::vector<UInt8> &bytes, const std::string &name);

// The program's type (0..31) for the package's type and the object's place.
int ProgramDeepSkyType(const DeepSkyObject &o);

// "NGC 224", "IC 1396", ... the object's designations, best first.
std::vector<std::string> DeepSkyDesignations(const DeepSkyObject &o);

}  // namespace databuild
