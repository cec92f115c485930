// The asteroid element record's true epoch (bytes 28-31, a Modified Julian
// Date): 0 keeps the fixed epoch JD 2451700.5.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/orbit_table.h"

TEST(AsteroidRecordEpoch, WithAndWithoutTrueEpoch)
{
    CAsteroidElementRecord a{};
    std::strcpy(a.name, "Ceres");
    a.number = 1;
    a.a = 27668000;
    a.e = 7800000;
    a.incl = 10583000;
    a.meanAnomaly = 165800000;
    for (int32_t mjd : {0, 61000}) {
        a.epochMJD = mjd;
        uint8_t bytes[ASTEROID_ELEMENT_RECORD_SIZE];
        EncodeAsteroidElementRecord(a, bytes);
        EXPECT_EQ(bytes[28] | bytes[29] << 8 | bytes[30] << 16 | bytes[31] << 24, mjd);  // little-endian at 28
        CAsteroidElementRecord b{};
        DecodeAsteroidElementRecord(bytes, b);
        EXPECT_EQ(b.epochMJD, mjd);
        EXPECT_EQ(b.a, a.a);
        COrbitRecord r{};
        ASSERT_TRUE(AsteroidToOrbitRecord(r, b, false));
        EXPECT_DOUBLE_EQ(r.epoch, mjd == 0 ? 2451700.5 : 2461000.5);
    }
}
