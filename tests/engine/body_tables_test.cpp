// Body and moon tables.

#include "engine/body_tables.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(BodyTables, NamesAndPlaceholders)
{
    // A body index below 0 falls back to the Sun, while one past the last body gives a single
    // blank; the moon lookup gives the blank on both sides, at -1 and at 64.
    EXPECT_STREQ(GetSolarSystemBodyName(-1), "Sun");
    EXPECT_STREQ(GetSolarSystemBodyName(0), "Sun");
    EXPECT_STREQ(GetSolarSystemBodyName(9), "Pluto");
    EXPECT_STREQ(GetSolarSystemBodyName(10), "Moon");
    EXPECT_STREQ(GetSolarSystemBodyName(15), "Spacecraft");
    EXPECT_STREQ(GetSolarSystemBodyName(16), " ");
    EXPECT_STREQ(GetMoonInfo(64).name, " ");
    EXPECT_STREQ(GetMoonInfo(-1).name, " ");
    EXPECT_STREQ(GetMoonInfo(25).name, "Titan");
    EXPECT_EQ(GetMoonInfo(25).distance, 1221830);
}

TEST(BodyTables, MoonsFollowTheirPlanets)
{
    // The moons of one planet are contiguous and their number matches the
    // per-body counts.
    int counts[10] = {};
    // Entry 0 is left out of the count. The ASSERTs keep p inside counts before it is used as an
    // index, and counts[0] to counts[2] stay zero, so the last loop also requires that bodies 0 to
    // 2 have no moons in the per-body table.
    for (int i = 1; i < 64; ++i) {
        int p = moonInfoTable[i].planet;
        ASSERT_GE(p, 3);
        ASSERT_LE(p, 9);
        ++counts[p];
        if (i > 1) {
            EXPECT_GE(p, moonInfoTable[i - 1].planet) << i;
        }
    }
    for (int p = 0; p < 10; ++p) EXPECT_EQ(counts[p], PLANET_MOON_COUNTS[p]) << p;
    EXPECT_EQ(moonInfoTable[9].inclination, 27.63f);
    EXPECT_LT(moonInfoTable[2].diameter, 0);  // Phobos is not a sphere
    EXPECT_EQ(planetInfoTable[5].diameter, 142980.0);
}
