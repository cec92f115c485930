#include "tests/telescope/telescope_fixture.h"

#include "toolbox/files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

using Records = TelescopeTest;

TEST_F(Records, DefaultsOfPreferencesAndState)
{
    EXPECT_EQ(TelPref(TEL_VERSION), 322);
    EXPECT_EQ(TelPref(TEL_CONTROLLER), 1);
    EXPECT_EQ(TelPref(TEL_CON_INDEX), 1000);
    EXPECT_EQ(TelPref(TEL_PORT), 1);
    EXPECT_EQ(TelPref(TEL_BAUD_ITEM), 5);
    EXPECT_EQ(TelPref(TEL_DISPLAY), 0x54);
    EXPECT_EQ(TelPref(TELFOCAL_LENGTH), 200000);
    EXPECT_EQ(TelPref(TEL_RESERVED_11), 20000);
    EXPECT_EQ(TelPref(FINDER_FIELD), 5000);
    EXPECT_EQ(TelPref(EYEPIECE2_FIELD), 250);
    EXPECT_EQ(TelPref(CCD_YSIZE), 25000);
    EXPECT_EQ(TelPref(TEL_RATIO_B), 4000);
    EXPECT_EQ(TelPref(13), 0);
    EXPECT_EQ(TelPref(255), 0);
    EXPECT_EQ(TelPref(256), 0) << "outside the record reads as 0";
    EXPECT_EQ(gTelCon->telCon, 1);
    EXPECT_EQ(gTelCon->telConIndex, 1000);
    EXPECT_EQ(gTelCon->decSign, 1);
    EXPECT_EQ(gTelCon->Acoder, 4000);
    EXPECT_EQ(gTelCon->telescopeOn, 0);
}

TEST_F(Records, ControllerCodes)
{
    struct {
        SInt16 index, code;
    } cases[] = {{-1, 0},   {0, 0},    {1, 1000}, {7, 1600}, {8, 0},  {10, 2020}, {14, 101},
                 {20, 214}, {25, 300}, {27, 0},   {28, 1},   {29, 0}, {-32768, 0}};
    for (auto c : cases) EXPECT_EQ(GetControllerCode(c.index), c.code) << c.index;
    EXPECT_STREQ(ControllerTable()[28].name, "Manual Control");
    EXPECT_STREQ(ControllerTable()[12].name, "Celestron NexStar 8 and 11 GPS");
}

TEST_F(Records, ApplyingPreferences)
{
    // Controller 0: the connection keeps its controller but takes the ratios.
    gTelCon->telCon = 12;
    gTelCon->telConIndex = 2040;
    gTelCon->hpMode = 2;
    SetTelPref(TEL_CONTROLLER, 0);
    SetTelPref(TEL_RATIO_A, -8192);
    SetTelPref(TEL_RATIO_B, 2000);
    ApplyTelescopePrefs();
    EXPECT_EQ(gTelCon->telCon, 12);
    EXPECT_EQ(gTelCon->telConIndex, 2040);
    EXPECT_EQ(gTelCon->hpMode, 2);
    EXPECT_EQ(gTelCon->Acoder, -8192);
    EXPECT_EQ(gTelCon->Bcoder, 2000);

    // A separator falls back to the first controller, its code stays 0.
    SetTelPref(TEL_CONTROLLER, 8);
    SetTelPref(TEL_PRECISION, 1);
    ApplyTelescopePrefs();
    EXPECT_EQ(gTelCon->telCon, 1);
    EXPECT_EQ(gTelCon->telConIndex, 0);
    EXPECT_EQ(TelPref(TEL_CON_INDEX), 0);
    EXPECT_EQ(gTelCon->hpMode, 1);

    // An index from a damaged document never selects a driver beyond the table.
    SetTelPref(TEL_CONTROLLER, 4000);
    ApplyTelescopePrefs();
    EXPECT_EQ(gTelCon->telCon, 1);

    SetTelPref(TEL_CONTROLLER, 26);
    ApplyTelescopePrefs();
    EXPECT_EQ(gTelCon->telCon, 26);
    EXPECT_EQ(gTelCon->telConIndex, 310);
}

TEST_F(Records, NumbersADocumentCannotMeanGoBackToTheirDefaults)
{
    // A telescope block from a document: every word it carries, little-endian.
    CTelescopePrefs doc;
    doc.words = gTelescopePrefs->words;
    doc.words[TEL_RATIO_A] = INT32_MIN;  // once negated and added without a check
    doc.words[TEL_RATIO_B] = 0;
    doc.words[TEL_PRECISION] = 70000;
    doc.words[TELFOCAL_LENGTH] = 0;
    doc.words[CCD_XSIZE] = INT32_MAX;
    doc.words[FINDER_FIELD] = -5;
    doc.words[CROSSHAIR_ANGLE] = 725000;
    unsigned char bytes[TEL_PREFS_BYTES];
    EncodeTelescopeBlock(doc, bytes);
    DecodeTelescopeBlock(bytes, gTelescopePrefs);
    ApplyTelescopePrefs();
    EXPECT_EQ(gTelCon->Acoder, 4000);
    EXPECT_EQ(gTelCon->Bcoder, 4000);
    EXPECT_EQ(gTelCon->hpMode, 0);
    EXPECT_EQ(TelPref(TELFOCAL_LENGTH), 200000);
    EXPECT_EQ(TelPref(CCD_XSIZE), 35000);
    EXPECT_EQ(TelPref(FINDER_FIELD), 5000);
    EXPECT_EQ(TelPref(CROSSHAIR_ANGLE), 5000) << "two turns and five degrees";
    // Values the Setup dialog makes are kept, the sky vector's 32768 among them.
    SetTelPref(TEL_RATIO_A, -32768);
    SetTelPref(TEL_RATIO_B, 99999);
    SetTelPref(TELFOCAL_LENGTH, 2000000);
    ApplyTelescopePrefs();
    EXPECT_EQ(gTelCon->Acoder, -32768);
    EXPECT_EQ(gTelCon->Bcoder, 99999);
    EXPECT_EQ(TelPref(TELFOCAL_LENGTH), 2000000);
}

class BlockFile : public Records {
protected:
    void SetUp() override
    {
        Records::SetUp();
        char tmpl[] = "/tmp/nelvora-telblock-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override
    {
        std::remove(path().c_str());
        rmdir(dir_.c_str());
        Records::TearDown();
    }
    std::string path() const { return dir_ + "/block.nlr"; }
    FSSpec Spec() const
    {
        Str255 name;
        std::string p = path();
        name[0] = UInt8(p.size());
        std::memcpy(name + 1, p.data(), p.size());
        FSSpec spec{};
        FSMakeFSSpec(0, 0, name, &spec);
        return spec;
    }
    std::string dir_;
};

TEST_F(BlockFile, WrittenLittleEndianAndReadBackWhole)
{
    SetTelPref(TEL_CONTROLLER, 20);
    SetTelPref(TEL_RATIO_A, -32768);
    SetTelPref(255, 0x01020304);
    FSSpec spec = Spec();
    ASSERT_EQ(FSpCreate(&spec, kNelvoraCreator, FOUR_CHAR_CODE("NSET"), smSystemScript), noErr);
    SInt16 ref = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdWrPerm, &ref), noErr);
    EXPECT_EQ(WriteTelescopeBlock(ref), 1024);
    FSClose(ref);

    FILE *f = std::fopen(path().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char bytes[1024];
    ASSERT_EQ(std::fread(bytes, 1, 1024, f), 1024u);
    std::fclose(f);
    EXPECT_EQ(bytes[0], 322 & 0xFF);
    EXPECT_EQ(bytes[1], 322 >> 8);
    EXPECT_EQ(bytes[4], 20);
    const unsigned char ratio[4] = {0x00, 0x80, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(bytes + 120, ratio, 4), 0);
    const unsigned char last[4] = {0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::memcmp(bytes + 1020, last, 4), 0);

    InitTelescopeControl(gTelCon);
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
    EXPECT_EQ(ReadTelescopeBlock(ref), 1024);
    FSClose(ref);
    EXPECT_EQ(TelPref(TEL_RATIO_A), -32768);
    EXPECT_EQ(TelPref(255), 0x01020304);
    EXPECT_EQ(gTelCon->telCon, 20) << "the block is applied after reading";
    EXPECT_EQ(gTelCon->telConIndex, 214);
    EXPECT_EQ(gTelCon->Acoder, -32768);
}

TEST_F(BlockFile, ShortBlockLeavesThePreferencesAlone)
{
    FILE *f = std::fopen(path().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    unsigned char junk[600];
    std::memset(junk, 0x7F, sizeof junk);
    std::fwrite(junk, 1, sizeof junk, f);
    std::fclose(f);
    FSSpec spec = Spec();
    SInt16 ref = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
    EXPECT_EQ(ReadTelescopeBlock(ref), -1);
    FSClose(ref);
    EXPECT_EQ(TelPref(TEL_VERSION), 322);
    EXPECT_EQ(TelPref(TEL_CONTROLLER), 1);
}

TEST_F(Records, ConversionsNeedAChart)
{
    SInt32 a = 7, b = 9;
    EXPECT_EQ(FrontChartRaDecToAltAz(1, 2, &a, &b), 0);
    EXPECT_EQ(FrontChartAltAzToRaDec(1, 2, &a, &b), 0);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 9);
}

}  // namespace
