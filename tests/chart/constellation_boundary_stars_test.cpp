// Stars close to a constellation boundary, at their J2000 places: the lookup
// must precess them to the boundaries' equinox B1875.0 first. Algenib and
// Elnath lie so near a boundary that the 125 years of precession carry them
// across it: the raw table puts them in Pisces and Auriga.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/identify.h"
#include "engine/vectors.h"

namespace {

SInt32 Hms(int h, int m, double s) { return SInt32(std::lround((h + m / 60.0 + s / 3600.0) * 15e6)); }
SInt32 Dms(int sign, int d, int m, double s) { return SInt32(std::lround(sign * (d + m / 60.0 + s / 3600.0) * 1e6)); }

}  // namespace

TEST(ConstellationBoundaryStars, J2000PlacesNearBoundaries)
{
    const struct {
        const char *star;
        SInt32 ra, dec;
        int number;     // 1..88, alphabetical by Latin name
        int rawNumber;  // what the raw table gives for the J2000 place
    } stars[] = {
        {"Alpheratz", Hms(0, 8, 23.26), Dms(1, 29, 5, 25.6), 1, 1},            // Andromeda
        {"Caph", Hms(0, 9, 10.69), Dms(1, 59, 8, 59.2), 18, 18},               // Cassiopeia
        {"Algenib", Hms(0, 13, 14.15), Dms(1, 15, 11, 0.9), 62, 66},           // Pegasus
        {"Elnath", Hms(5, 26, 17.51), Dms(1, 28, 36, 26.8), 78, 8},            // Taurus
        {"Sigma Octantis", Hms(21, 8, 46.86), Dms(-1, 88, 57, 23.4), 58, 58},  // Octans
    };
    for (const auto &s : stars) {
        SCOPED_TRACE(s.star);
        EXPECT_EQ(ConstellationOfVector(VectorToIntVector(VectorFromMicro(s.ra, s.dec))), s.number - 1);
        EXPECT_EQ(ConstellationAt(s.ra / 15e6, s.dec / 1e6), s.rawNumber - 1);
    }
}

TEST(ConstellationBoundaryStars, RightAscensionEnds)
{
    // A hair below 24 h is 24.0 in single precision, and 24 h is 0 h.
    EXPECT_EQ(ConstellationAt(359999999 / 15e6, 60.0), ConstellationAt(0.0, 60.0));
    EXPECT_EQ(ConstellationAt(24.0, 60.0), ConstellationAt(0.0, 60.0));
    EXPECT_EQ(ConstellationAt(-1.0, 60.0), ConstellationAt(23.0, 60.0));
    EXPECT_EQ(ConstellationAt(25.0, 60.0), ConstellationAt(1.0, 60.0));
    // A J2000 direction just west of 0 h.
    EXPECT_NE(ConstellationOfVector(VectorToIntVector(VectorFromMicro(359999990, 0))), -1);
}
