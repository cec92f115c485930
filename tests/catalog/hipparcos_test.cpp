// Hipparcos readers on a small generated data folder: record reads, zone runs,
// the index lookup, and missing or damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/catalog/temp_data_folder.h"
#include "catalog/data_extensions.h"
#include "catalog/hipparcos.h"
#include "catalog/zone_cells.h"

namespace fs = std::filesystem;

namespace {

class HipparcosFiles : public TempDataFolder {
protected:
    HipparcosFiles() : TempDataFolder("hipp") {}

    void TearDown() override
    {
        CloseHipparcosFiles();
        TempDataFolder::TearDown();
    }
    // n stars, all in the first zone cell, magnitudes 700 + i.
    void WriteFaint(int n, bool zones = true)
    {
        std::vector<UInt8> file(size_t(n) * STAR_RECORD_SIZE);
        for (int i = 0; i < n; ++i) {
            CStarRecord r;
            r.position = PackRaDec(7.0, 85.0);
            r.magnitude = SInt16(700 + i);
            r.colorIndex = SInt16(100 * i);
            EncodeStarRecord(r, file.data() + size_t(i) * STAR_RECORD_SIZE);
        }
        Write("WH4.bin", file);
        if (!zones) return;
        CZoneTable t{};
        for (size_t c = 1; c < t.size(); ++c) t[c] = UInt32(n);
        std::vector<UInt8> zt(ZONE_TABLE_FILE_SIZE);
        EncodeZoneTable(t, zt.data());
        Write("WH4.zones", zt);
    }
};

}  // namespace

TEST_F(HipparcosFiles, MissingFaintFileOpensNothing)
{
    EXPECT_EQ(OpenHipparcosFiles(), 0);
    EXPECT_EQ(HipparcosFilesOpen(), 0);
    EXPECT_EQ(ReadWH4Record(0), nullptr);
    EXPECT_EQ(ReadWH5Record(0), nullptr);
    EXPECT_EQ(HipparcosNumberToIndex(1), -1);
    EXPECT_EQ(ReadWH4Block(0, 10), 0);
}

TEST_F(HipparcosFiles, CountsComeFromTheFileSize)
{
    WriteFaint(7);
    EXPECT_EQ(OpenHipparcosFiles(), 1);
    EXPECT_EQ(HipparcosFilesOpen(), 1);
    EXPECT_EQ(HippFaintCount(), 7);
    const CStarRecord *r = ReadWH4Record(6);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->magnitude, 706);
    EXPECT_EQ(ReadWH4Record(7), nullptr);
    EXPECT_EQ(ReadWH4Record(-1), nullptr);
}

TEST_F(HipparcosFiles, ZoneRunsReadIntoTheSharedBuffer)
{
    WriteFaint(5);
    ASSERT_EQ(OpenHipparcosFiles(), 1);
    SInt32 first = -1;
    EXPECT_EQ(GetWH4ZoneRange(0, 1, &first), 5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(GetWH4ZoneRange(1, 4, &first), 0);
    EXPECT_EQ(GetWH4ZoneRange(430, 4, &first), 0);  // past the last cell
    // A short last read still counts what it got.
    EXPECT_EQ(ReadWH4Block(3, 10), 2);
    EXPECT_EQ(DecodeStarRecord(CatalogBuffer()).magnitude, 703);
    EXPECT_EQ(ReadWH4Block(0, 0), 0);
}

TEST_F(HipparcosFiles, ZoneTableThatDoesNotFitIsRefused)
{
    WriteFaint(5, false);
    CZoneTable t{};
    for (size_t c = 1; c < t.size(); ++c) t[c] = 9;  // claims 9 records
    std::vector<UInt8> zt(ZONE_TABLE_FILE_SIZE);
    EncodeZoneTable(t, zt.data());
    Write("WH4.zones", zt);
    ASSERT_EQ(OpenHipparcosFiles(), 1);
    SInt32 first;
    EXPECT_EQ(GetWH4ZoneRange(0, 1, &first), 0);
}

TEST_F(HipparcosFiles, IndexAndDetailFiles)
{
    WriteFaint(3);
    std::vector<UInt8> index(4 * 4);
    const SInt32 entries[4] = {-1, 12, HIPP_EXT_BASE + 2, -1};
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b) index[size_t(4 * i + b)] = UInt8(UInt32(entries[i]) >> (8 * b));
    Write("WHP2K.bin", index);
    std::vector<UInt8> details(3 * HIPP_DETAIL_RECORD_SIZE);
    CHippDetailRecord d;
    d.hip = 3;
    d.sao = 12345;
    EncodeHippDetailRecord(d, details.data() + 2 * HIPP_DETAIL_RECORD_SIZE);
    Write("WH5.bin", details);
    EXPECT_EQ(OpenHipparcosFiles(), 3);
    EXPECT_EQ(HipparcosFilesOpen(), 3);
    EXPECT_EQ(HipparcosNumberToIndex(0), -1);
    EXPECT_EQ(HipparcosNumberToIndex(2), HIPP_EXT_BASE + 2);
    EXPECT_EQ(HipparcosNumberToIndex(4), -1);  // beyond the index file
    const CHippDetailRecord *r = ReadWH5Record(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sao, 12345);
    EXPECT_EQ(ReadWH5Record(3), nullptr);
    // Lookups by number scan the detail file; 0 means "none" and finds nothing.
    EXPECT_EQ(FindHippBySao(12345), HIPP_EXT_BASE + 2);
    EXPECT_EQ(FindHippBySao(0), -1);
    EXPECT_EQ(FindHippByHd(999), -1);
    const double *v = GetWH4StarVector(2);
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v[2], std::sin(85.0 * 3.141592653589793 / 180.0), 1e-4);
    EXPECT_EQ(GetWH4StarVector(3), nullptr);
}

TEST(HipparcosViewpoint, StarsMoveAndChangeBrightnessWithTheViewpoint)
{
    // A star 10 parsecs away along +x (parallax 4000 in 1/40000 arcsecond).
    const CPackedDirection star = PackRaDec(0.0, 0.0);
    const double home[3] = {0, 0, 0}, halfway[3] = {5, 0, 0}, beside[3] = {10, -10, 0};
    CPackedDirection out;
    SInt32 m = 500;
    ASSERT_TRUE(ProjectStarFromViewpoint(home, star, 4000, out, m));
    EXPECT_EQ(m, 500);
    EXPECT_EQ(out.x, star.x);
    EXPECT_EQ(out.y, star.y);
    m = 500;
    ASSERT_TRUE(ProjectStarFromViewpoint(halfway, star, 4000, out, m));
    EXPECT_EQ(m, 500 - 151);  // 500 log10(1/2)
    m = 500;
    ASSERT_TRUE(ProjectStarFromViewpoint(beside, star, 4000, out, m));
    EXPECT_EQ(out.x, 0);  // now straight up the y axis
    EXPECT_EQ(out.y, 32000);
    EXPECT_EQ(m, 500);
    m = 500;
    EXPECT_FALSE(ProjectStarFromViewpoint(halfway, star, 0, out, m));
    EXPECT_EQ(m, 500);
}
