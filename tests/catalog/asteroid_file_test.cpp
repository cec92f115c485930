// The asteroid element file on a small generated data folder: reads by
// record, the count from the file's size, and the Find Asteroid searches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "tests/catalog/temp_data_folder.h"
#include "catalog/asteroid_file.h"
#include "catalog/data_extensions.h"

namespace fs = std::filesystem;

namespace {

class AsteroidFile : public TempDataFolder {
protected:
    AsteroidFile() : TempDataFolder("wa60") {}

    void SetUp() override
    {
        TempDataFolder::SetUp();
        CloseWA60File();
    }
    void TearDown() override
    {
        CloseWA60File();
        TempDataFolder::TearDown();
    }
    // Named records, then `extraBytes` of a cut-off record.
    void WriteFile(const std::vector<std::pair<const char *, UInt16>> &rows, size_t extraBytes = 0)
    {
        std::vector<UInt8> bytes(rows.size() * ASTEROID_RECORD_SIZE + extraBytes);
        for (size_t i = 0; i < rows.size(); ++i) {
            CAsteroidRecord r;
            std::memcpy(r.name, rows[i].first, std::strlen(rows[i].first));
            r.number = rows[i].second;
            r.epochMJD = 59800 + SInt32(i);
            EncodeAsteroidRecord(r, bytes.data() + i * ASTEROID_RECORD_SIZE);
        }
        Write("WA60.bin", bytes);
    }
};

}  // namespace

TEST_F(AsteroidFile, MissingFileFindsNothing)
{
    EXPECT_EQ(OpenWA60File(), 0);
    EXPECT_EQ(IsWA60Open(), 0);
    CAsteroidRecord r;
    EXPECT_FALSE(ReadWA60Record(0, r));
    EXPECT_EQ(FindAsteroid("Ceres", r), -1);
    EXPECT_EQ(WA60RecordCount(), 0);
}

TEST_F(AsteroidFile, ReadsByRecordWithinTheFilesRealSize)
{
    WriteFile({{"Ceres", 1}, {"Pallas", 2}, {"Vesta", 4}}, 30);
    ASSERT_EQ(OpenWA60File(), 1);
    EXPECT_EQ(WA60RecordCount(), 3);  // the cut-off record is not counted
    CAsteroidRecord r;
    ASSERT_TRUE(ReadWA60Record(2, r));
    EXPECT_EQ(r.number, 4);
    EXPECT_EQ(r.epochMJD, 59802);
    EXPECT_EQ(AsteroidRecordTitle(r), "(4) Vesta");
    EXPECT_FALSE(ReadWA60Record(3, r));
    EXPECT_FALSE(ReadWA60Record(-1, r));
}

TEST_F(AsteroidFile, DigitsAreANumberAnythingElseANameOrDesignation)
{
    WriteFile({{"Ceres", 1}, {"Pallas", 2}, {"1999 XK12", 0}, {"Vesta", 4}, {"Eros", 433}, {"2000 AB", 0}});
    ASSERT_EQ(OpenWA60File(), 1);
    struct Case {
        const char *text;
        SInt32 record;
    } cases[] = {
        {"cer", 0},                 // name prefix, case ignored
        {"433", 4},                 // digits: a number, not the name "433..."
        {" 4 ", 3},                 // blanks around a number
        {"0", 2},                   // the first unnumbered asteroid
        {"1999 XK", 2},             // a designation is a name
        {"2000 ab", 5}, {"5", -1},  // no such number
        {"Juno", -1},   {"", 0},    // empty text: the first record
    };
    for (const Case &c : cases) {
        CAsteroidRecord r;
        EXPECT_EQ(FindAsteroid(c.text, r), c.record) << c.text;
    }
}
