// The constellation of a position: the raw band lookup on the B1875.0 equator
// and the J2000 directions that are precessed to it first.
#include <gtest/gtest.h>

#include "chart/identify.h"
#include "engine/precession.h"
#include "engine/vectors.h"

namespace {

int OfJ2000(double raDegrees, double decDegrees)
{
    return ConstellationOfVector(VectorToIntVector(VectorFromMicro(SInt32(raDegrees * 1e6), SInt32(decDegrees * 1e6))));
}

}  // namespace

TEST(Constellations, BandLookupAtThePolesAndTheTableEnds)
{
    EXPECT_EQ(ConstellationBands().size(), 357u);
    EXPECT_EQ(ConstellationAt(0.0, 89.0), 83);   // Ursa Minor, number 84
    EXPECT_EQ(ConstellationAt(0.0, -89.9), 57);  // Octans, number 58
    // The southern pole itself lies on Octans' lower edge, which belongs to it.
    EXPECT_EQ(ConstellationAt(0.0, -90.0), 57);
    EXPECT_EQ(ConstellationAt(12.0, -90.0), 57);
    // Right ascension 24 h is 0 h: the upper end of a strip is not in it.
    EXPECT_EQ(ConstellationAt(23.9999, 89.0), 83);
    EXPECT_EQ(ConstellationAt(24.0, 89.0), 83);
    EXPECT_EQ(ConstellationAt(0.0, -91.0), 65535);
}

TEST(Constellations, BrightStarsFallInTheirConstellations)
{
    struct Case {
        const char *star;
        double ra, dec;  // J2000 degrees
        int number;      // 1..88, alphabetical by Latin name
    };
    for (const Case k : {Case{"Polaris", 37.9546, 89.2641, 84}, Case{"Betelgeuse", 88.7929, 7.4071, 60},
                         Case{"Sirius", 101.2872, -16.7161, 14}, Case{"Vega", 279.2347, 38.7837, 52},
                         Case{"Acrux", 186.6496, -63.0991, 30}, Case{"Fomalhaut", 344.4127, -29.6222, 67}})
        EXPECT_EQ(OfJ2000(k.ra, k.dec), k.number - 1) << k.star;
}

TEST(Constellations, J2000PositionsArePrecessedToTheBoundaryEquinox)
{
    // Just west of the Taurus-Gemini boundary at 5h 53m (B1875): the same
    // point in J2000 coordinates lies some 7 minutes further east, beyond the
    // boundary, where the raw table would answer Gemini.
    const double raB = 5.0 + 50.0 / 60, decB = 23.0;
    const int taurus = 78 - 1, gemini = 38 - 1;
    ASSERT_EQ(ConstellationAt(raB, decB), taurus);
    Mat3 toJ2000;
    PrecessionMatrixJD(2405889.258550475, 2451545.0, toJ2000);
    const Vec3 j = MatrixApply(toJ2000, VectorFromMicro(SInt32(raB * 15e6), SInt32(decB * 1e6)));
    SInt32 ra, dec;
    VectorToMicro(j, ra, dec);
    EXPECT_EQ(ConstellationAt(ra * 1e-6 / 15, dec * 1e-6), gemini);
    EXPECT_EQ(ConstellationOfVector(VectorToIntVector(j)), taurus);
}
