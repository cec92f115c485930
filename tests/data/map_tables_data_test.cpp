// The built Tycho files, planet and Earth maps and Milky Way tables.
#include "toolbox/record_bytes.h"
#include "catalog/star_record.h"
#include "catalog/tycho_record.h"
#include "catalog/zone_cells.h"
#include "data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(TychoData, FilesParallelAndZoned)
{
    REQUIRE_DATA_FILE(ws6, "DizIvud/WS6.bin");
    REQUIRE_DATA_FILE(ws7, "DizIvud/WS7.bin");
    REQUIRE_DATA_FILE(wts2, "DizIvud/WTS2.bin");
    REQUIRE_DATA_FILE(z6, "DizIvud/WS6.zones");
    REQUIRE_DATA_FILE(z2, "DizIvud/WTS2.zones");
    ASSERT_EQ(ws6.size() % STAR_RECORD_SIZE, 0u);
    const size_t n6 = ws6.size() / STAR_RECORD_SIZE, n2 = wts2.size() / TYCHO2_STAR_RECORD_SIZE;
    EXPECT_EQ(ws7.size(), n6 * TYCHO_ID_RECORD_SIZE);
    EXPECT_EQ(CheckZoneTable(DecodeZoneTable(z6.data()), UInt32(n6)), "");
    EXPECT_EQ(CheckZoneWalk(DecodeZoneTable(z6.data()), 18000), "");
    EXPECT_EQ(CheckZoneTable(DecodeZoneTable(z2.data()), UInt32(n2)), "");
    EXPECT_EQ(CheckZoneWalk(DecodeZoneTable(z2.data()), 18000), "");
    // Tycho-2 stars run from V 9 to 10.5 and lie in their cells.
    const CZoneTable zones = DecodeZoneTable(z2.data());
    for (int c = 0; c < ZONE_CELLS; c += 7)
        for (UInt32 r = zones[c]; r < zones[c + 1]; r += 53) {
            const CTycho2StarRecord s = DecodeTycho2StarRecord(wts2.data() + size_t(r) * TYCHO2_STAR_RECORD_SIZE);
            EXPECT_GE(s.magnitudeVT, 1040);
            EXPECT_LE(s.magnitudeVT, 1200);
            double ra, de;
            UnpackRaDec(s.position, &ra, &de);
            ASSERT_EQ(ZoneCellOf(ra, de), c);
        }
}

TEST(MapData, PlanetMapsHaveTheirGridSizeAndTheEarthItsOceans)
{
    REQUIRE_DATA_FILE(earth, "tables/NDAT_803.bin");
    REQUIRE_DATA_FILE(moon, "tables/NDAT_810.bin");
    REQUIRE_DATA_FILE(pluto, "tables/NDAT_809.bin");
    ASSERT_EQ(earth.size(), 780843u);
    EXPECT_EQ(moon.size(), 780843u);
    EXPECT_EQ(pluto.size(), 196023u);
    auto pixel = [&](double lat, double lon) {
        const size_t row = size_t(std::lround((90 - lat) * 2)), col = size_t(std::lround(lon * 2));
        return earth.data() + (row * 721 + col) * 3;
    };
    const UInt8 *pacific = pixel(0, 180), *sahara = pixel(23, 10);
    EXPECT_GT(pacific[2], pacific[0]);
    EXPECT_GT(sahara[0], sahara[2]);
}

TEST(MapData, EarthAndMilkyWayTablesParse)
{
    REQUIRE_DATA_FILE(coast, "tables/NDAT_505.bin");
    REQUIRE_DATA_FILE(simple, "tables/NDAT_501.bin");
    REQUIRE_DATA_FILE(band, "tables/NDAT_731.bin");
    REQUIRE_DATA_FILE(centres, "tables/NDAT_733.bin");
    auto unit = [](const UInt8 *p) {
        const double x = GetLES16(p), y = GetLES16(p + 2), z = GetLES16(p + 4);
        return std::fabs(std::sqrt(x * x + y * y + z * z) - 32000) < 3;
    };
    // Detailed map: count, group, kind, centre, points ... 0.
    size_t off = 0, records = 0;
    while (true) {
        ASSERT_LE(off + 2, coast.size());
        const SInt16 n = GetLES16(coast.data() + off);
        if (n == 0) break;
        ASSERT_GT(n, 0);
        ASSERT_LE(off + 12 + 6 * size_t(n), coast.size());
        EXPECT_TRUE(unit(coast.data() + off + 6));
        for (SInt16 k = 0; k < n; ++k) ASSERT_TRUE(unit(coast.data() + off + 12 + 6 * size_t(k)));
        off += 12 + 6 * size_t(n);
        ++records;
    }
    EXPECT_EQ(off + 2, coast.size());
    EXPECT_GT(records, 50u);
    // Simple map: count, kind, points ... 0.
    off = 0;
    while (GetLES16(simple.data() + off) != 0) {
        const size_t n = size_t(GetLES16(simple.data() + off));
        ASSERT_LE(off + 4 + 6 * n, simple.size());
        off += 4 + 6 * n;
    }
    // Band polygons: header (p, length, 0), p vertices, closing triple.
    auto polygonsOf = [&](const std::vector<UInt8> &table, double &widestLatitude) {
        size_t at = 0, polygons = 0;
        widestLatitude = 0;
        while (at < table.size()) {
            const SInt16 p = GetLES16(table.data() + at), len = GetLES16(table.data() + at + 2);
            EXPECT_GT(p, 2);
            EXPECT_EQ(len, p + 2);
            if (p <= 2 || len != p + 2 || at + 6 * size_t(len) > table.size()) return size_t(0);
            EXPECT_EQ(GetLES16(table.data() + at + 6 * size_t(p + 1)), 0);
            // Galactic latitude of each vertex: the angle from the galactic
            // north pole (J2000 RA 192.85948, Dec 27.12825).
            const double ra = 192.85948 * M_PI / 180, dec = 27.12825 * M_PI / 180;
            const double pole[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
            for (SInt16 k = 0; k < p; ++k) {
                const UInt8 *v = table.data() + at + 6 * size_t(k + 1);
                const double s =
                    (GetLES16(v) * pole[0] + GetLES16(v + 2) * pole[1] + GetLES16(v + 4) * pole[2]) / 32000;
                widestLatitude =
                    std::max(widestLatitude, std::fabs(std::asin(std::fmin(1.0, std::fmax(-1.0, s)))) * 180 / M_PI);
            }
            at += 6 * size_t(len);
            ++polygons;
        }
        return polygons;
    };
    double outerLatitude = 0, innerLatitude = 0;
    const size_t outer = polygonsOf(band, outerLatitude);
    EXPECT_EQ(centres.size(), outer * 6);
    // The inner band, traced from the brightness map, hugs the galactic
    // equator more closely than the outer band does.
    REQUIRE_DATA_FILE(inner, "tables/NDAT_721.bin");
    REQUIRE_DATA_FILE(innerCentres, "tables/NDAT_723.bin");
    const size_t innerCount = polygonsOf(inner, innerLatitude);
    EXPECT_GE(innerCount, 1u);
    EXPECT_EQ(innerCentres.size(), innerCount * 6);
    EXPECT_LT(innerLatitude, 25);
    EXPECT_LT(innerLatitude, outerLatitude);
}
