// Byte layouts of the deep-sky, variable, double-star, place, comet,
// asteroid and constellation records.
#include "catalog/constellation_records.h"
#include "catalog/deep_sky_record.h"
#include "catalog/double_star_record.h"
#include "catalog/location_record.h"
#include "catalog/orbit_element_records.h"
#include "toolbox/record_bytes.h"
#include "catalog/variable_star_record.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(DeepSkyRecord, NameIsNegatedAndTheDesignationOffsetBigEndianInTheFile)
{
    CDeepSkyRecord r;
    r.vector[0] = 10000;
    r.vector[2] = -32000;
    r.magnitude = 34;
    r.type = 2;
    StoreDeepSkyName(r, "NGC 224");
    r.positionAngle = 35;
    r.majorAxis = 11346;
    r.distance = 778000;
    r.textOffset = 0x01020304;
    UInt8 le[DEEP_SKY_RECORD_SIZE], be[DEEP_SKY_RECORD_SIZE];
    EncodeDeepSkyRecord(r, le, false);
    EncodeDeepSkyRecord(r, be, true);
    EXPECT_EQ(le[8], UInt8(-'N'));
    EXPECT_EQ(le[15], 0);
    EXPECT_EQ(GetLES16(le + 4), -32000);
    EXPECT_EQ(GetLE32(le + 36), 0x01020304u);
    EXPECT_EQ(GetBE32(be + 36), 0x01020304u);
    EXPECT_EQ(0, std::memcmp(le, be, 36));  // only the offset differs
    const CDeepSkyRecord d = DecodeDeepSkyRecord(be, true);
    EXPECT_EQ(RestoreDeepSkyName(d), "NGC 224");
    EXPECT_EQ(d.textOffset, 0x01020304);
    EXPECT_EQ(d.majorAxis, 11346);
    EXPECT_EQ(d.distance, 778000);
    // A name of 15 characters fills the field without an ending zero.
    StoreDeepSkyName(r, "PN G 001.2+02.1X");
    EXPECT_EQ(RestoreDeepSkyName(r), "PN G 001.2+02.1");
}

TEST(VariableAndDoubleRecords, BigEndianLayouts)
{
    CGcvsRecord g;
    g.nameCode = -337;
    g.position = {1, -2, 3, 0x8001};
    g.constellation = 21;
    g.typeCode = 44;
    g.maxMagnitude = 200;
    g.minMagnitude = 1010;
    g.period = 3319600;
    UInt8 b[GCVS_RECORD_SIZE];
    EncodeGcvsRecord(g, b);
    EXPECT_EQ(GetBES16(b), -337);
    EXPECT_EQ(GetBES16(b + 4), -2);
    EXPECT_EQ(GetBE16(b + 8), 0x8001);
    EXPECT_EQ(b[10], 21);
    EXPECT_EQ(b[11], 44);
    EXPECT_EQ(GetBES16(b + 16), 1010);
    EXPECT_EQ(GetBES32(b + 28), 3319600);
    EXPECT_EQ(DecodeGcvsRecord(b).period, 3319600);

    CDoubleStarRecord d;
    std::memcpy(d.designation, "STF 204", 8);
    d.pair = 0;
    d.brighterMagnitude = 42;
    d.separation = 98;
    d.positionAngle = 359;
    d.year = 215;
    UInt8 c[DOUBLE_STAR_RECORD_SIZE];
    EncodeDoubleStarRecord(d, c);
    EXPECT_STREQ(reinterpret_cast<char *>(c), "STF 204");
    EXPECT_EQ(GetBES16(c + 20), 98);
    EXPECT_EQ(GetBES16(c + 22), 359);
    EXPECT_EQ(c[25], 215);
    EXPECT_EQ(DecodeDoubleStarRecord(c).positionAngle, 359);
}

TEST(PlaceAndOrbitRecords, LayoutsAndTheAsteroidEpochWords)
{
    CLocationRecord l;
    std::strcpy(l.name, "Portland, Oregon");
    l.longitude = DegreesToDdmm(-122.4167);
    l.latitude = DegreesToDdmm(45.52);
    l.zone = -800;
    l.rank = 4;
    UInt8 p[LOCATION_RECORD_SIZE];
    EncodeLocationRecordLE(l, p);
    EXPECT_EQ(GetLES16(p + 48), -12225);
    EXPECT_EQ(GetLES16(p + 50), 4531);
    EXPECT_EQ(GetLES16(p + 52), -800);
    EXPECT_EQ(p[58], 4);
    EXPECT_STREQ(DecodeLocationRecordLE(p).name, "Portland, Oregon");
    EXPECT_EQ(DegreesToDdmm(10.9999), 1100);  // 60 minutes carry into the degrees
    EXPECT_EQ(DegreesToDdmm(-0.5), -30);

    CAsteroidRecord a;
    std::memcpy(a.name, "Vesta", 5);
    a.number = 4;
    a.magnitudeH = 320;
    a.epochMJD = 59800;
    a.semiMajorAxis = 23619872;
    UInt8 q[ASTEROID_RECORD_SIZE];
    EncodeAsteroidRecord(a, q);
    EXPECT_EQ(0, std::memcmp(q, "Vesta           ", 16));
    EXPECT_EQ(q[16], 0);
    EXPECT_EQ(GetLE16(q + 18), 4);
    EXPECT_EQ(GetLES32(q + 28), 59800);
    EXPECT_EQ(GetLES32(q + 52), 23619872);
    EXPECT_EQ(DecodeAsteroidRecord(q).epochMJD, 59800);

    CConstellationRecord k;
    std::strcpy(k.latin, "Orion");
    std::strcpy(k.abbreviation, "Ori");
    k.area = 594;
    k.centre[2] = 1234;
    UInt8 s[CONSTELLATION_RECORD_SIZE];
    EncodeConstellationRecord(k, s);
    EXPECT_STREQ(reinterpret_cast<char *>(s + 52), "Ori");
    EXPECT_EQ(GetLES16(s + 104), 594);
    EXPECT_EQ(GetLES16(s + 126), 1234);
    std::vector<std::vector<CBoundaryCorner>> blocks;
    const UInt8 bounds[] = {3, 0, 2, 0, 1, 0, 0xFF, 0xFF, 2, 0, 3, 0, 1, 0, 0, 0};
    ASSERT_TRUE(DecodeBoundaryBlocks(bounds, 16, &blocks));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0][0].dec, -1);
    EXPECT_EQ(blocks[1].size(), 0u);
    EXPECT_FALSE(DecodeBoundaryBlocks(bounds, 15, &blocks));
}
