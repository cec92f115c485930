// The galaxy redshift file: whole records only, read whole or by pages.
#include <gtest/gtest.h>

#include "toolbox/record_bytes.h"
#include "catalog/redshift_catalog.h"
#include "temp_data_folder.h"

namespace {

class RedshiftCatalog : public TempDataFolder {
protected:
    RedshiftCatalog() : TempDataFolder("wzcat") {}
    void SetUp() override
    {
        TempDataFolder::SetUp();
        CloseRedshiftCatalog();
    }
    void TearDown() override
    {
        CloseRedshiftCatalog();
        TempDataFolder::TearDown();
    }
    // Galaxies with these velocities along +x, then a cut-off record's bytes.
    void WriteGalaxies(const std::vector<SInt32> &cz, size_t extra = 0)
    {
        std::vector<UInt8> bytes(cz.size() * REDSHIFT_RECORD_SIZE + extra);
        for (size_t i = 0; i < cz.size(); ++i) {
            PutLE32(bytes.data() + i * REDSHIFT_RECORD_SIZE, 268435456);
            PutLE32(bytes.data() + i * REDSHIFT_RECORD_SIZE + 12, UInt32(cz[i]));
        }
        Write("wzcat.bin", bytes);
    }
};

TEST_F(RedshiftCatalog, MissingFileDrawsNothing)
{
    EXPECT_EQ(OpenRedshiftCatalog(), 0);
    EXPECT_EQ(LoadRedshiftCatalog(), 0);
    EXPECT_EQ(ReadRedshiftPage(0, 8192), 0);
    EXPECT_EQ(RedshiftRecordBytes(0), nullptr);
}

TEST_F(RedshiftCatalog, WholeRecordsWholeOrByPages)
{
    WriteGalaxies({1200, -5, 333561}, 10);
    ASSERT_EQ(LoadRedshiftCatalog(), 3);
    const CRedshiftRecord last = DecodeRedshiftRecord(RedshiftRecordBytes(2));
    EXPECT_EQ(last.x, 268435456);
    EXPECT_EQ(last.cz, 333561);
    EXPECT_EQ(DecodeRedshiftRecord(RedshiftRecordBytes(1)).cz, -5);
    EXPECT_EQ(RedshiftRecordBytes(3), nullptr);
    EXPECT_EQ(ReadRedshiftPage(1, 8192), 2);  // a short read at the end counts
    EXPECT_EQ(DecodeRedshiftRecord(CatalogBuffer()).cz, -5);
    EXPECT_EQ(ReadRedshiftPage(3, 8192), 0);
    EXPECT_EQ(ReadRedshiftPage(-1, 5), 0);
    EXPECT_EQ(ReadRedshiftPage(0, 0), 0);
}

}  // namespace
