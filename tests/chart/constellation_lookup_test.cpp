// Constellation lookup: the band table's edge rules on a small table of our
// own, and known stars against the real table with J2000 positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../data/data_folder.h"
#include "catalog/constellation_records.h"
#include "chart/constellation_lookup.h"
#include "engine/vectors.h"
#include "toolbox/resources.h"

namespace {

// Four bands: a polar cap, two halves of a ring, the south cap.
std::vector<CBoundaryBand> EdgeBands()
{
    return {{0, 86400, 88 * 60, 84}, {0, 43200, 80 * 60, 20}, {43200, 86400, 80 * 60, 34}, {0, 86400, -90 * 60, 58}};
}

std::vector<CBoundaryBand> RealBands()
{
    std::vector<CBoundaryBand> bands;
    const std::vector<uint8_t> bytes = ReadDataFile("tables/NIDX_625.bin");
    if (!bytes.empty()) DecodeBoundaryBands(bytes.data(), bytes.size(), &bands);
    return bands;
}

// Index of a constellation by its abbreviation in NDAT 621, -1 when not there.
int IndexOf(const std::vector<uint8_t> &table, const char *abbreviation)
{
    for (size_t i = 0; (i + 1) * CONSTELLATION_RECORD_SIZE <= table.size(); ++i)
        if (!std::strcmp(DecodeConstellationRecord(table.data() + i * CONSTELLATION_RECORD_SIZE).abbreviation,
                         abbreviation))
            return int(i);
    return -1;
}

SInt32 Hms(int h, int m, double s) { return SInt32(std::lround((h + m / 60.0 + s / 3600.0) * 15e6)); }
SInt32 Dms(int sign, int d, int m, double s) { return SInt32(std::lround(sign * (d + m / 60.0 + s / 3600.0) * 1e6)); }

}  // namespace

TEST(ConstellationLookup, BandEdges)
{
    const auto bands = EdgeBands();
    const struct {
        double ra, dec;
        int index;
    } cases[] = {
        {0.0, 88.0, 83},       // the lower declination belongs to the band
        {0.0, 87.9999, 19},
        {0.0, 90.0, 83},
        {12.0, 85.0, 33},      // a band's first right ascension belongs to it
        {11.9999, 85.0, 19},
        {24.0, 85.0, 19},      // 24 h is 0 h
        {23.9999, 85.0, 33},
        {-0.5, 85.0, 33},      // negative right ascensions come round
        {36.0, 85.0, 33},
        {0.0, -90.0, 57},      // the south pole is in the south cap
        {0.0, -90.0001, -1},
        {0.0, 90.0001, -1},
        {NAN, 0.0, -1},
    };
    for (const auto &k : cases) EXPECT_EQ(ConstellationAtIn(bands, k.ra, k.dec), k.index) << k.ra << " " << k.dec;
    EXPECT_EQ(ConstellationAtIn({}, 0.0, 0.0), -1);
}

TEST(ConstellationLookup, DamagedBandTablesAreRefused)
{
    uint8_t bytes[2 * BOUNDARY_BAND_SIZE];
    EncodeBoundaryBand({0, 43200, 600, 5}, bytes);
    EncodeBoundaryBand({43200, 86400, -5400, 88}, bytes + BOUNDARY_BAND_SIZE);
    std::vector<CBoundaryBand> bands;
    ASSERT_TRUE(DecodeBoundaryBands(bytes, sizeof bytes, &bands));
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[1].raFrom, 43200);
    EXPECT_EQ(bands[1].decLow, -5400);
    EXPECT_EQ(bands[1].constellation, 88);
    EXPECT_FALSE(DecodeBoundaryBands(bytes, sizeof bytes - 1, &bands));
    EXPECT_TRUE(bands.empty());
    const struct {
        CBoundaryBand band;
    } damaged[] = {{{0, 43200, 600, 89}}, {{0, 43200, 600, 0}}, {{43200, 43200, 600, 5}},
                   {{-1, 43200, 600, 5}}, {{0, 86401, 600, 5}}, {{0, 43200, 5401, 5}}};
    for (const auto &d : damaged) {
        EncodeBoundaryBand(d.band, bytes);
        EXPECT_FALSE(DecodeBoundaryBands(bytes, sizeof bytes, &bands));
        EXPECT_TRUE(bands.empty());
    }
}

TEST(ConstellationLookup, RealTableHoldsTheWholeSky)
{
    const auto bands = RealBands();
    if (bands.empty()) GTEST_SKIP() << "tables/NIDX_625.bin not built in " << DataFolder() << " (run ./nelvora.sh build)";
    REQUIRE_DATA_FILE(table, "tables/NDAT_621.bin");
    EXPECT_EQ(bands.size(), 357u);
    EXPECT_EQ(ConstellationAtIn(bands, 0.0, 89.0), IndexOf(table, "UMi"));
    EXPECT_EQ(ConstellationAtIn(bands, 0.0, -89.9), IndexOf(table, "Oct"));
    EXPECT_EQ(ConstellationAtIn(bands, 0.0, -90.0), IndexOf(table, "Oct"));
    EXPECT_EQ(ConstellationAtIn(bands, 24.0, 0.0), ConstellationAtIn(bands, 0.0, 0.0));
    // Every point of a grid over the sky is in some constellation.
    for (int d = -90; d <= 90; d += 3)
        for (int h = 0; h < 96; ++h) EXPECT_GE(ConstellationAtIn(bands, h * 0.25, d), 0) << h * 0.25 << " " << d;
}

// Stars whose constellation is well known, at J2000 positions, through the
// program's own table. Those marked lie so near a boundary that the 125 years
// between J2000 and the table's equinox B1875 carry them across it: looked up
// without precession they fall in the neighbouring constellation.
TEST(ConstellationLookup, KnownStarsAtJ2000)
{
    const SInt16 ref = OpenProgramResFile();
    struct Closer {
        SInt16 ref;
        ~Closer()
        {
            if (ref >= 0) CloseResFile(ref);
        }
    } closer{ref};
    if (ref < 0 || BoundaryBands().empty())
        GTEST_SKIP() << "Nelvora.RSR with NIDX 625 not built in " << DataFolder() << " (run ./nelvora.sh build)";
    REQUIRE_DATA_FILE(table, "tables/NDAT_621.bin");
    const struct {
        const char *star;
        SInt32 ra, dec;
        const char *abbreviation;
        bool crossesWithoutPrecession;
    } stars[] = {
        {"Alpheratz", Hms(0, 8, 23.26), Dms(1, 29, 5, 25.6), "And", false},
        {"Caph", Hms(0, 9, 10.69), Dms(1, 59, 8, 59.2), "Cas", false},
        {"Algenib", Hms(0, 13, 14.15), Dms(1, 15, 11, 0.9), "Peg", true},
        {"Polaris", Hms(2, 31, 49.09), Dms(1, 89, 15, 50.8), "UMi", false},
        {"Elnath", Hms(5, 26, 17.51), Dms(1, 28, 36, 26.8), "Tau", true},
        {"Betelgeuse", Hms(5, 55, 10.31), Dms(1, 7, 24, 25.4), "Ori", false},
        {"Sirius", Hms(6, 45, 8.92), Dms(-1, 16, 42, 58.0), "CMa", false},
        {"Sigma Octantis", Hms(21, 8, 46.86), Dms(-1, 88, 57, 23.4), "Oct", false},
    };
    for (const auto &s : stars) {
        SCOPED_TRACE(s.star);
        const int expected = IndexOf(table, s.abbreviation);
        ASSERT_GE(expected, 0);
        EXPECT_EQ(ConstellationOfJ2000(s.ra, s.dec), expected);
        EXPECT_EQ(ConstellationOfVector(VectorToIntVector(VectorFromMicro(s.ra, s.dec))), expected);
        const int raw = ConstellationAt(s.ra / 15e6, s.dec / 1e6);
        EXPECT_EQ(raw != expected, s.crossesWithoutPrecession);
    }
}
