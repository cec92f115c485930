#include "chart/horizon_profile.h"

#include <gtest/gtest.h>

#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"

namespace {

// A hill at compass East (profile azimuth 900): 0 at 600, 20 degrees at 900,
// 0 again at 1200, flat elsewhere.
void MakeHill(CHorizonProfile &p)
{
    const int16_t az[] = {0, 600, 900, 1200, 1800, 2700};
    const int16_t alt[] = {0, 0, 200, 0, 0, 0};
    ASSERT_TRUE(HorizonProfileSetPoints(p, 6, az, alt));
}

}  // namespace

TEST(HorizonProfile, AltitudeAlongTheProfile)
{
    CHorizonProfile p;
    MakeHill(p);
    const struct {
        int32_t az, alt;
    } table[] = {{0, 0},      {300, 0},  {600, 0},  {750, 100},        {900, 200},
                 {1050, 100}, {1200, 0}, {3000, 0}, {3600 + 750, 100}, {-2850, 100}};
    for (const auto &row : table) EXPECT_EQ(HorizonAltitudeAt(p, row.az), row.alt) << row.az;
}

TEST(HorizonProfile, BadProfilesAreRefusedAndTheOldKept)
{
    CHorizonProfile p;
    MakeHill(p);
    const int16_t az[4097] = {}, alt[4097] = {};
    for (int32_t n : {-1, 0, 2, 4097}) EXPECT_FALSE(HorizonProfileSetPoints(p, n, az, alt)) << n;
    EXPECT_FALSE(HorizonProfileSetPoints(p, 6, nullptr, alt));
    EXPECT_EQ(p.pointCount, 6);
    EXPECT_EQ(HorizonAltitudeAt(p, 900), 200);
    // Values out of range are pinned: azimuths to 0..3599, altitudes to 0..90 degrees.
    const int16_t badAz[] = {-50, 1200, 4000}, badAlt[] = {-300, 1500, 100};
    ASSERT_TRUE(HorizonProfileSetPoints(p, 3, badAz, badAlt));
    EXPECT_EQ(p.azimuths[0], 0);
    EXPECT_EQ(p.azimuths[2], 3599);
    EXPECT_EQ(p.altitudes[0], 0);
    EXPECT_EQ(p.altitudes[1], 900);
    // Every sector index points into the profile.
    for (int k = 0; k <= kHorizonSectors; ++k) {
        EXPECT_GE(p.sectorIndex[k], 0);
        EXPECT_LT(p.sectorIndex[k], p.pointCount);
    }
}

TEST(HorizonProfile, DefaultLandscapeAndFlatHorizon)
{
    InitGraf(&qd.thePort);
    CHorizonProfile p;
    ASSERT_EQ(p.pointCount, 600);
    for (int32_t i = 0; i < 600; ++i) {
        EXPECT_EQ(p.azimuths[i], 6 * i);
        EXPECT_GE(p.altitudes[i], 0);
        EXPECT_LE(p.altitudes[i], 120);
    }
    BuildFlatHorizon(p, 360);
    EXPECT_EQ(p.pointCount, 360);
    for (int32_t az : {0, 455, 1799, 3599}) EXPECT_EQ(HorizonAltitudeAt(p, az), 0);
    CHorizonProfile q;
    HorizonProfileCopy(p, q);
    EXPECT_EQ(q.pointCount, 360);
    EXPECT_EQ(HorizonAltitudeAt(q, 900), 0);
}

TEST(HorizonProfile, ShadowPoints)
{
    int32_t sa, sh;
    // A point on the horizon itself casts its shadow on its own azimuth.
    ASSERT_TRUE(HorizonShadowPoint(900, 300, 900, 0, sa, sh));
    EXPECT_EQ(sa, 900);
    EXPECT_EQ(sh, 0);
    // A hilltop with the Sun straight behind it: the shadow falls below, on its azimuth.
    ASSERT_TRUE(HorizonShadowPoint(900, 300, 900, 100, sa, sh));
    EXPECT_EQ(sa, 900);
    EXPECT_LT(sh, 0);
    // More than 75 degrees from the Sun: no shadow; exactly 75 still casts one.
    EXPECT_FALSE(HorizonShadowPoint(900, 300, 900 + 751, 100, sa, sh));
    EXPECT_TRUE(HorizonShadowPoint(900, 300, 900 + 750, 100, sa, sh));
}
