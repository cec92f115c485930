// The Messier objects: index, descriptions, famous names and label texts.
#include "catalog/messier_objects.h"

#include <cmath>

#include "catalog/deep_sky_files.h"
#include "engine/vectors.h"

namespace {

// Label priority: 851 for the objects with a famous name and the showpieces
// seen without optical aid, 651 for the bright ones, 451 for the rest.
constexpr CMessierDescription kDescriptions[MESSIER_COUNT] = {
    {851, 1, "Crab Nebula in Taurus"},
    {451, 2, "Globular Cluster in Aquarius"},
    {651, 3, "Globular Cluster in Canes Venatici"},
    {651, 4, "Globular Cluster in Scorpius"},
    {651, 5, "Globular Cluster in Serpens"},
    {851, 6, "Butterfly Cluster in Scorpius"},
    {851, 7, "Ptolemy's Cluster in Scorpius"},
    {851, 8, "Lagoon Nebula in Sagittarius"},
    {451, 9, "Globular Cluster in Ophiuchus"},
    {451, 10, "Globular Cluster in Ophiuchus"},
    {851, 11, "Wild Duck Cluster in Scutum"},
    {451, 12, "Globular Cluster in Ophiuchus"},
    {851, 13, "Hercules Cluster in Hercules"},
    {451, 14, "Globular Cluster in Ophiuchus"},
    {651, 15, "Globular Cluster in Pegasus"},
    {851, 16, "Eagle Nebula in Serpens"},
    {851, 17, "Swan Nebula in Sagittarius"},
    {451, 18, "Open Cluster in Sagittarius"},
    {451, 19, "Globular Cluster in Ophiuchus"},
    {851, 20, "Trifid Nebula in Sagittarius"},
    {451, 21, "Open Cluster in Sagittarius"},
    {651, 22, "Globular Cluster in Sagittarius"},
    {451, 23, "Open Cluster in Sagittarius"},
    {651, 24, "Star Cloud in Sagittarius"},
    {451, 25, "Open Cluster in Sagittarius"},
    {451, 26, "Open Cluster in Scutum"},
    {851, 27, "Dumbbell Nebula in Vulpecula"},
    {451, 28, "Globular Cluster in Sagittarius"},
    {451, 29, "Open Cluster in Cygnus"},
    {451, 30, "Globular Cluster in Capricornus"},
    {851, 31, "Andromeda Galaxy in Andromeda"},
    {451, 32, "Elliptical Galaxy in Andromeda"},
    {851, 33, "Triangulum Galaxy in Triangulum"},
    {451, 34, "Open Cluster in Perseus"},
    {651, 35, "Open Cluster in Gemini"},
    {851, 36, "Pinwheel Cluster in Auriga"},
    {451, 37, "Open Cluster in Auriga"},
    {851, 38, "Starfish Cluster in Auriga"},
    {451, 39, "Open Cluster in Cygnus"},
    {451, 40, "Double Star in Ursa Major"},
    {451, 41, "Open Cluster in Canis Major"},
    {851, 42, "Orion Nebula in Orion"},
    {451, 43, "Bright Nebula in Orion"},
    {851, 44, "Beehive Cluster in Cancer"},
    {851, 45, "Pleiades in Taurus"},
    {451, 46, "Open Cluster in Puppis"},
    {451, 47, "Open Cluster in Puppis"},
    {451, 48, "Open Cluster in Hydra"},
    {451, 49, "Elliptical Galaxy in Virgo"},
    {451, 50, "Open Cluster in Monoceros"},
    {851, 51, "Whirlpool Galaxy in Canes Venatici"},
    {451, 52, "Open Cluster in Cassiopeia"},
    {451, 53, "Globular Cluster in Coma Berenices"},
    {451, 54, "Globular Cluster in Sagittarius"},
    {451, 55, "Globular Cluster in Sagittarius"},
    {451, 56, "Globular Cluster in Lyra"},
    {851, 57, "Ring Nebula in Lyra"},
    {451, 58, "Spiral Galaxy in Virgo"},
    {451, 59, "Elliptical Galaxy in Virgo"},
    {451, 60, "Elliptical Galaxy in Virgo"},
    {451, 61, "Spiral Galaxy in Virgo"},
    {451, 62, "Globular Cluster in Ophiuchus"},
    {851, 63, "Sunflower Galaxy in Canes Venatici"},
    {851, 64, "Black-eye Galaxy in Coma Berenices"},
    {451, 65, "Spiral Galaxy in Leo"},
    {451, 66, "Spiral Galaxy in Leo"},
    {451, 67, "Open Cluster in Cancer"},
    {451, 68, "Globular Cluster in Hydra"},
    {451, 69, "Globular Cluster in Sagittarius"},
    {451, 70, "Globular Cluster in Sagittarius"},
    {451, 71, "Globular Cluster in Sagitta"},
    {451, 72, "Globular Cluster in Aquarius"},
    {451, 73, "Asterism in Aquarius"},
    {451, 74, "Spiral Galaxy in Pisces"},
    {451, 75, "Globular Cluster in Sagittarius"},
    {851, 76, "Little Dumbbell Nebula in Perseus"},
    {451, 77, "Spiral Galaxy in Cetus"},
    {451, 78, "Reflection Nebula in Orion"},
    {451, 79, "Globular Cluster in Lepus"},
    {451, 80, "Globular Cluster in Scorpius"},
    {851, 81, "Bode's Nebula in Ursa Major"},
    {651, 82, "Irregular Galaxy in Ursa Major"},
    {651, 83, "Spiral Galaxy in Hydra"},
    {451, 84, "Lenticular Galaxy in Virgo"},
    {451, 85, "Lenticular Galaxy in Coma Berenices"},
    {451, 86, "Lenticular Galaxy in Virgo"},
    {451, 87, "Elliptical Galaxy in Virgo"},
    {451, 88, "Spiral Galaxy in Coma Berenices"},
    {451, 89, "Elliptical Galaxy in Virgo"},
    {451, 90, "Spiral Galaxy in Virgo"},
    {451, 91, "Barred Spiral Galaxy in Coma Berenices"},
    {651, 92, "Globular Cluster in Hercules"},
    {451, 93, "Open Cluster in Puppis"},
    {451, 94, "Spiral Galaxy in Canes Venatici"},
    {451, 95, "Barred Spiral Galaxy in Leo"},
    {451, 96, "Spiral Galaxy in Leo"},
    {851, 97, "Owl Nebula in Ursa Major"},
    {451, 98, "Spiral Galaxy in Coma Berenices"},
    {851, 99, "Coma Pinwheel Galaxy in Coma Berenices"},
    {451, 100, "Spiral Galaxy in Coma Berenices"},
    {851, 101, "Pinwheel Galaxy in Ursa Major"},
    {451, 102, "Lenticular Galaxy in Draco"},
    {451, 103, "Open Cluster in Cassiopeia"},
    {851, 104, "Sombrero Galaxy in Virgo"},
    {451, 105, "Elliptical Galaxy in Leo"},
    {451, 106, "Spiral Galaxy in Canes Venatici"},
    {451, 107, "Globular Cluster in Ophiuchus"},
    {451, 108, "Spiral Galaxy in Ursa Major"},
    {451, 109, "Barred Spiral Galaxy in Ursa Major"},
    {451, 110, "Elliptical Galaxy in Andromeda"},
};

struct FamousName {
    UInt16 number;
    const char *name;
};

constexpr FamousName kFamousNames[FAMOUS_MESSIER_NAMES] = {
    {1, "Crab Nebula - M1"},
    {6, "Butterfly Cluster - M6"},
    {7, "Ptolemy's Cluster - M7"},
    {8, "Lagoon Nebula - M8"},
    {11, "Wild Duck Cluster - M11"},
    {13, "Hercules Cluster - M13"},
    {16, "Eagle Nebula - M16"},
    {17, "Swan Nebula - M17"},
    {20, "Trifid Nebula - M20"},
    {27, "Dumbbell Nebula - M27"},
    {31, "Andromeda Galaxy - M31"},
    {33, "Triangulum Galaxy - M33"},
    {36, "Pinwheel Cluster - M36"},
    {38, "Starfish Cluster - M38"},
    {42, "Orion Nebula - M42"},
    {44, "Beehive Cluster - M44"},
    {45, "Pleiades - M45"},
    {51, "Whirlpool Galaxy - M51"},
    {57, "Ring Nebula - M57"},
    {63, "Sunflower Galaxy - M63"},
    {64, "Black-eye Galaxy - M64"},
    {76, "Little Dumbbell -M76 "},
    {81, "Bode's Nebula - M81"},
    {97, "Owl Nebula - M97"},
    {99, "Coma Pinwheel Galaxy - M99"},
    {101, "Pinwheel Galaxy - M101"},
    {104, "Sombrero Galaxy - M104"},
};

}  // namespace

void GetMessierCoordinates(SInt32 n, SInt32 &ra, SInt32 &dec)
{
    ra = dec = 0;
    const SInt32 record = MessierToCatalogIndex(n);
    CDeepSkyRecord r;
    if (record < 1 || !GetDeepSkyRecord(record, r)) return;
    double lon, lat;
    VectorToRadians(IntVectorToVector(Vec16{r.vector[0], r.vector[1], r.vector[2]}), lon, lat);
    if (lon < 0) lon += 2 * M_PI;
    ra = SInt32(lon * 57295.77951308232);
    dec = SInt32(lat * 57295.77951308232);
}

SInt32 FindFamousName(SInt32 n)
{
    for (SInt32 k = 0; k < FAMOUS_MESSIER_NAMES; ++k)
        if (kFamousNames[k].number == n) return k + 1;
    return 0;
}

const char *FamousMessierName(SInt32 k) { return k >= 1 && k <= FAMOUS_MESSIER_NAMES ? kFamousNames[k - 1].name : ""; }

const CMessierDescription *MessierDescription(SInt32 n)
{
    return n >= 1 && n <= MESSIER_COUNT ? &kDescriptions[n - 1] : nullptr;
}

std::string MessierLabelText(SInt32 n, UInt32 word)
{
    if ((word & 0x40) && FindFamousName(n)) return FamousMessierName(FindFamousName(n));
    if (word & 0x20) return "M" + std::to_string(n);
    return "";
}
