// Star records and packed directions: byte layout and round trips.
#include "catalog/bright_star_records.h"
#include "catalog/packed_direction.h"
#include "catalog/star_record.h"
#include "catalog/zone_cells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

double SeparationArcsec(double ra1, double de1, double ra2, double de2)
{
    const double d = M_PI / 180.0;
    double c =
        std::sin(de1 * d) * std::sin(de2 * d) + std::cos(de1 * d) * std::cos(de2 * d) * std::cos((ra1 - ra2) * d);
    return std::acos(std::fmin(1.0, c)) / d * 3600.0;
}

}  // namespace

TEST(PackedDirection, RoundTripKeepsPositionsWithinATenthOfAnArcsecond)
{
    const double cases[][2] = {{101.2871553, -16.7161159},
                               {279.2347348, 38.7836889},
                               {37.9545607, 89.2641094},
                               {0, 0},
                               {0, 90},
                               {0, -90},
                               {359.9999, -0.00001},
                               {90, 0.0001},
                               {180, -45},
                               {270.5, 0.3}};
    for (auto &c : cases) {
        CPackedDirection p = PackRaDec(c[0], c[1]);
        double ra, de;
        UnpackRaDec(p, &ra, &de);
        EXPECT_LT(SeparationArcsec(c[0], c[1], ra, de), 0.12) << c[0] << " " << c[1];
    }
}

TEST(PackedDirection, ZeroComponentCarriesItsSignInBit15)
{
    // A direction just below the equator at RA 0: z is -0.3 units of 1/32000.
    CPackedDirection p = PackDirection(1.0, 0.0, -0.3 / 32000.0);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ((p.refinement >> 10) & 31, 10);
    EXPECT_TRUE(p.refinement & 0x8000);
    // A rest of 31.6/32 rounds to the next whole unit.
    CPackedDirection q = PackDirection(0.999 / 32000.0 * 32000.0, 0, 0);
    EXPECT_EQ(q.x, 32000);
    EXPECT_EQ(q.refinement & 31, 0);
}

TEST(StarRecord, FieldsSitAtTheirOffsetsLittleEndian)
{
    CStarRecord r;
    r.position = {0x0102, -2, 32000, 0x8421};
    r.magnitude = 6;
    r.colorIndex = -9999;
    r.parallax = 15084;
    r.pmRA = -1093;
    r.pmDec = -2447;
    r.spectralCode = 0x31;
    r.classBits = 0x15;
    UInt8 b[STAR_RECORD_SIZE];
    EncodeStarRecord(r, b);
    const UInt8 expect[20] = {0x02, 0x01, 0xFE, 0xFF, 0x00, 0x7D, 0x21, 0x84, 6,    0,
                              0xF1, 0xD8, 0xEC, 0x3A, 0xBB, 0xFB, 0x71, 0xF6, 0x31, 0x15};
    EXPECT_EQ(0, std::memcmp(b, expect, 20));
    CStarRecord d = DecodeStarRecord(b);
    EXPECT_EQ(d.position.y, -2);
    EXPECT_EQ(d.position.refinement, 0x8421);
    EXPECT_EQ(d.colorIndex, -9999);
    EXPECT_EQ(d.pmDec, -2447);
    EXPECT_EQ(d.classBits, 0x15);
}

TEST(StarRecord, BrightAndDetailRecordsRoundTrip)
{
    CHippStarRecord h;
    h.star.magnitude = 1710;
    h.constellation = 88;
    h.flamsteed = 9;
    h.bayer = 24;
    h.bayerSuperscript = 2;
    UInt8 b[HIPP_STAR_RECORD_SIZE];
    EncodeHippStarRecord(h, b);
    EXPECT_EQ(b[20], 88);
    EXPECT_EQ(b[23], 2);
    CHippStarRecord h2 = DecodeHippStarRecord(b);
    EXPECT_EQ(h2.star.magnitude, 1710);
    EXPECT_EQ(h2.bayer, 24);

    CHippDetailRecord r;
    r.hip = 32349;
    r.hd = 48915;
    r.sao = 151881;
    std::memcpy(r.doubleDesignation, "AGC   1   ", 10);
    r.dm1 = {'B', -16, 1591};
    r.hr = 2491;
    std::memcpy(r.spectralText, "A0m...     ", 12);
    r.radialVelocity = -8;
    r.variability = 'C';
    r.components = '2';
    r.variabilityPeriod = 65535;
    r.separation = 10000;
    r.positionAngle = 359;
    UInt8 d[HIPP_DETAIL_RECORD_SIZE];
    EncodeHippDetailRecord(r, d);
    EXPECT_EQ(d[4], 48915 & 255);
    EXPECT_EQ(d[22], 'B');
    EXPECT_EQ(SInt8(d[23]), -16);
    EXPECT_EQ(d[30] | (d[31] << 8), 2491);
    EXPECT_EQ(d[56], 'C');
    EXPECT_EQ(d[70] | (d[71] << 8), 359);
    CHippDetailRecord r2 = DecodeHippDetailRecord(d);
    EXPECT_EQ(r2.sao, 151881);
    EXPECT_EQ(0, std::memcmp(r2.doubleDesignation, "AGC   1   ", 10));
    EXPECT_EQ(r2.dm1.zone, -16);
    EXPECT_EQ(r2.dm1.number, 1591);
    EXPECT_EQ(r2.dm2.catalogue, ' ');
    EXPECT_EQ(r2.variabilityPeriod, 65535);
    EXPECT_EQ(r2.radialVelocity, -8);
}

TEST(ZoneCells, CellsBandsAndGroups)
{
    EXPECT_EQ(ZoneCellOf(0, 90), 0);
    EXPECT_EQ(ZoneCellOf(359.99, 80.01), 23);
    EXPECT_EQ(ZoneCellOf(15.0, 79.99), 24 + 1);
    EXPECT_EQ(ZoneCellOf(-1.0, -90), 17 * 24 + 23);
    EXPECT_EQ(ZoneGroupSize(0), 4);
    EXPECT_EQ(ZoneGroupSize(1), 2);
    EXPECT_EQ(ZoneGroupSize(2), 2);
    EXPECT_EQ(ZoneGroupSize(3), 1);
    EXPECT_EQ(ZoneGroupSize(14), 1);
    EXPECT_EQ(ZoneGroupSize(15), 2);
    EXPECT_EQ(ZoneGroupSize(17), 4);
    EXPECT_EQ(ZoneTableFileName("WH4.bin"), "WH4.zones");
}

TEST(ZoneCells, ChecksFindBadTables)
{
    CZoneTable t{};
    for (size_t i = 0; i < ZONE_TABLE_ENTRIES; ++i) t[i] = UInt32(i * 2);
    EXPECT_EQ(CheckZoneTable(t, 864), "");
    EXPECT_EQ(CheckZoneWalk(t, 18000), "");
    EXPECT_NE(CheckZoneTable(t, 865), "");
    EXPECT_NE(CheckZoneWalk(t, 3), "");  // a 4-cell polar group holds 8 records

    CZoneTable u = t;
    u[100] = 0;
    EXPECT_NE(CheckZoneTable(u, 864), "");

    // An empty cell in the middle of an equatorial band stops the walk early;
    // one at the end of a band does not matter.
    auto fromCounts = [](int emptyCell) {
        CZoneTable z{};
        for (int c = 0; c < ZONE_CELLS; ++c) z[c + 1] = z[c] + (c == emptyCell ? 0 : 2);
        return z;
    };
    EXPECT_NE(CheckZoneWalk(fromCounts(24 * 9 + 5), 18000), "");
    EXPECT_EQ(CheckZoneWalk(fromCounts(24 * 9 + 23), 18000), "");
    UInt8 bytes[ZONE_TABLE_FILE_SIZE];
    EncodeZoneTable(t, bytes);
    EXPECT_EQ(DecodeZoneTable(bytes), t);
}

TEST(BrightStarRecords, YaleNameSaoRecordsRoundTrip)
{
    CYaleStarRecord y;
    y.magnitude = 6;
    y.constellation = 20;
    y.bayer = 1;
    y.flamsteed = 9;
    y.spectralCode = 0x10;
    y.luminosityCode = 21;
    UInt8 b[YALE_STAR_RECORD_SIZE];
    EncodeYaleStarRecord(y, b);
    EXPECT_EQ(b[10], 20);
    EXPECT_EQ(b[13], 9);
    CYaleStarRecord y2 = DecodeYaleStarRecord(b);
    EXPECT_EQ(y2.luminosityCode, 21);
    EXPECT_EQ(y2.magnitude, 6);

    CStarNameRecord n;
    n.hr = 2491;
    n.importance = 10;
    n.rank = 1;
    std::strcpy(n.name, "Sirius");
    UInt8 c[STAR_NAME_RECORD_SIZE];
    EncodeStarNameRecord(n, c);
    EXPECT_EQ(c[0] | (c[1] << 8), 2491);
    EXPECT_STREQ(reinterpret_cast<char *>(c + 4), "Sirius");
    EXPECT_STREQ(DecodeStarNameRecord(c).name, "Sirius");

    CSaoStarRecord s;
    s.hd = 48915;
    s.magnitude = 1;
    s.spectralCode = 0x10;
    UInt8 d[SAO_STAR_RECORD_SIZE];
    EncodeSaoStarRecord(s, d);
    EXPECT_EQ(DecodeSaoStarRecord(d).hd, 48915);
    EXPECT_EQ(d[12], 1);

    UInt8 e[SAO_HD_RECORD_SIZE];
    EncodeSaoHdRecord({48915, 151881}, e);
    EXPECT_EQ(DecodeSaoHdRecord(e).sao, 151881);
}
