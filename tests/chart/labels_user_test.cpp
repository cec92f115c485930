// The user's labels: the table, the document block in both byte orders, a
// damaged block, and the layer drawn on a chart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/projections.h"
#include "chart/user_labels.h"
#include "chart_fixture.h"
#include "chart/chart_epoch.h"
#include "chart/view_geometry.h"
#include "host/display.h"
#include "label_world.h"
#include "toolbox/gworld.h"

namespace {

std::vector<UInt8> ReadFixture(const char *name)
{
    std::ifstream in(std::string(NELVORA_TEST_FIXTURES) + "/labels/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UserLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitUserLabels());
        ClearUserLabels();
        SetUserLabelDirectionSource(nullptr);
    }
    void TearDown() override
    {
        ClearUserLabels();
        SetUserLabelDirectionSource(nullptr);
    }
};

TEST_F(UserLabels, SlotsAreFoundByObjectAndStoredPinned)
{
    EXPECT_EQ(FindUserLabelSlot(24, 7), 0);
    ASSERT_TRUE(StoreUserLabel(0, "Vega", true, 500, -90, 24, 0, 7, 279234735, 38783689));
    ASSERT_TRUE(StoreUserLabel(1, "A name far longer than thirty-one characters", false, -10, 10, 80, 0, 31, 1, 2));
    EXPECT_EQ(UserLabelCount(), 2);
    EXPECT_EQ(FindUserLabelSlot(24, 7), 0);
    EXPECT_EQ(FindUserLabelSlot(80, 31), 1);
    EXPECT_EQ(FindUserLabelSlot(80, 32), 2);  // none: the count
    const CUserLabel *l = UserLabelAt(0);
    EXPECT_EQ(l->dh, 140);
    EXPECT_EQ(l->dv, -48);
    EXPECT_EQ(l->flags, kUserLabelPointer);
    EXPECT_EQ(std::strlen(UserLabelAt(1)->text), 31u);
    // Replacing keeps the count; a slot past the count is refused.
    ASSERT_TRUE(StoreUserLabel(0, "Vega!", false, 0, 0, 24, 0, 7, 0, 0));
    EXPECT_EQ(UserLabelCount(), 2);
    EXPECT_FALSE(StoreUserLabel(5, "gap", false, 0, 0, 24, 0, 1, 0, 0));
    ClearUserLabel(0);
    EXPECT_EQ(UserLabelAt(0)->objClass, 0);
    EXPECT_EQ(UserLabelAt(0)->text[0], '\0');
    EXPECT_EQ(UserLabelCount(), 2);
    // With 128 labels the slot stays inside the table.
    SetUserLabelCount(128);
    EXPECT_EQ(FindUserLabelSlot(1, 999), 127);
    EXPECT_EQ(UserLabelAt(128), nullptr);
    EXPECT_EQ(UserLabelAt(-1), nullptr);
}

TEST_F(UserLabels, DocumentBlockRoundTripsAndSkipsEmptySlots)
{
    StoreUserLabel(0, "Sirius", true, -30, 20, 24, 0, 32349, 101287155, -16716116);
    StoreUserLabel(1, "gone", false, 0, 0, 24, 0, 1, 0, 0);
    StoreUserLabel(2, "Mars", false, 12, -7, 3, 0, 4, 5, 6);
    ClearUserLabel(1);
    std::vector<UInt8> block;
    ASSERT_EQ(WriteUserLabels(block), 2);
    ASSERT_EQ(block.size(), 2u * kUserLabelBytes);
    // Little-endian, field by field.
    EXPECT_EQ(block[32], 32);
    EXPECT_EQ(block[33], 1);
    EXPECT_EQ(SInt16(block[34] | (block[35] << 8)), -30);
    EXPECT_EQ(block[38], 10);
    EXPECT_EQ(block[48], 24);

    ClearUserLabels();
    ASSERT_EQ(ReadUserLabels(block.data(), block.size(), -32, 2), 2);
    ASSERT_EQ(UserLabelCount(), 2);
    EXPECT_STREQ(UserLabelAt(0)->text, "Sirius");
    EXPECT_EQ(UserLabelAt(0)->dh, -30);
    EXPECT_EQ(UserLabelAt(0)->dv, 20);
    EXPECT_EQ(UserLabelAt(0)->index, 32349);
    EXPECT_EQ(UserLabelAt(0)->ra, 101287155);
    EXPECT_EQ(UserLabelAt(0)->dec, -16716116);
    EXPECT_STREQ(UserLabelAt(1)->text, "Mars");
    EXPECT_EQ(UserLabelAt(1)->objClass, 3);

    // Nothing to write, and a full list of 128 still saves 127.
    ClearUserLabels();
    block.clear();
    EXPECT_EQ(WriteUserLabels(block), 0);
    EXPECT_TRUE(block.empty());
    for (SInt16 i = 0; i < kUserLabelCapacity; ++i) ASSERT_TRUE(StoreUserLabel(i, "x", false, 0, 0, 24, 0, i, 0, 0));
    EXPECT_EQ(WriteUserLabels(block), 127);
    EXPECT_EQ(block.size(), 127u * kUserLabelBytes);
}

TEST_F(UserLabels, BigEndianDocumentIsConvertedAndPinned)
{
    const std::vector<UInt8> data = ReadFixture("user_labels_big_endian.bin");
    ASSERT_EQ(data.size(), 2u * kUserLabelBytes);
    ASSERT_EQ(ReadUserLabels(data.data(), data.size(), 32, 2), 2);
    const CUserLabel *a = UserLabelAt(0);
    EXPECT_STREQ(a->text, "Betelgeuse");
    EXPECT_EQ(a->dh, 140);  // stored 300
    EXPECT_EQ(a->dv, -48);  // stored -100
    EXPECT_EQ(a->objClass, 24);
    EXPECT_EQ(a->index, 2061);
    EXPECT_EQ(a->ra, 88792939);
    EXPECT_EQ(a->dec, 7407064);
    const CUserLabel *b = UserLabelAt(1);
    EXPECT_EQ(b->dh, -20);
    EXPECT_EQ(b->dv, 12);
    EXPECT_EQ(b->dec, -5391111);
}

TEST_F(UserLabels, DamagedOrOddCountsAreRefusedCleanly)
{
    StoreUserLabel(0, "Keep me", false, 0, 0, 24, 0, 1, 0, 0);
    const std::vector<UInt8> data = ReadFixture("user_labels_big_endian.bin");
    // The header claims three records, the block holds two: refused, nothing lost.
    EXPECT_EQ(ReadUserLabels(data.data(), data.size(), 32, 3), -1);
    EXPECT_EQ(ReadUserLabels(data.data(), data.size() - 1, 32, 2), -1);
    EXPECT_EQ(ReadUserLabels(nullptr, 0, 32, 1), -1);
    ASSERT_EQ(UserLabelCount(), 1);
    EXPECT_STREQ(UserLabelAt(0)->text, "Keep me");
    // Counts a document cannot hold read nothing.
    EXPECT_EQ(ReadUserLabels(data.data(), data.size(), 32, 128), 0);
    EXPECT_EQ(ReadUserLabels(data.data(), data.size(), 32, -4), 0);
    EXPECT_EQ(UserLabelCount(), 1);
    // A count of 0 empties the list.
    EXPECT_EQ(ReadUserLabels(nullptr, 0, 32, 0), 0);
    EXPECT_EQ(UserLabelCount(), 0);
}

class UserLabelLayer : public LabelWorld {};

TEST_F(UserLabelLayer, DrawnAtTheOffsetFromTheObjectWithPointer)
{
    ASSERT_TRUE(InitUserLabels());
    ClearUserLabels();
    InitLabelStyles();
    auto t = MakeTestChart(Rect{0, 0, kHeight, kWidth});
    CSkyChart &c = t->chart;
    c.colourScheme = 1;  // black on white
    SetChartCenterRADec(c, 90000000, 20000000);
    PrepareChartView(c);
    ResetPlacedLabels();
    // A label whose object does not resolve is drawn at its stored position.
    ASSERT_TRUE(StoreUserLabel(0, "Here", true, 40, -30, 24, 0, 5, 90000000, 20000000));
    SelectChartCoordinateSet(c, true);
    Vec3 d{std::cos(20 * 3.14159265358979 / 180) * std::cos(3.14159265358979 / 2),
           std::cos(20 * 3.14159265358979 / 180) * std::sin(3.14159265358979 / 2),
           std::sin(20 * 3.14159265358979 / 180)};
    SInt32 H = 0, V = 0;
    ASSERT_TRUE(ProjectDirection(c, d, H, V));
    DrawUserLabels(c);
    ASSERT_EQ(PlacedLabelCount(), 1);
    EXPECT_EQ(PlacedLabelAt(0).h, H + 40);
    EXPECT_EQ(PlacedLabelAt(0).v, V - 30);
    const int textInk = InkIn(H + 20, V - 40, H + 60, V - 20);
    EXPECT_GT(textInk, 0);
    // The pointer runs from the label toward the object but stops short of it.
    EXPECT_GT(InkIn(H + 4, V - 20, H + 20, V - 4), 0);
    EXPECT_FALSE(Ink(H, V));

    // A resolved object wins over the stored position.
    Clear();
    ResetPlacedLabels();
    SetUserLabelDirectionSource([](SInt32, SInt32, SInt32, Vec3 &out) {
        const double r = 3.14159265358979 / 180;
        out = {std::cos(25 * r) * std::cos(95 * r), std::cos(25 * r) * std::sin(95 * r), std::sin(25 * r)};
        return true;
    });
    DrawUserLabels(c);
    SetUserLabelDirectionSource(nullptr);
    ASSERT_EQ(PlacedLabelCount(), 1);
    EXPECT_NE(PlacedLabelAt(0).h, H + 40);

    // At output scale 3 the offsets double (effective scale 2).
    ResetPlacedLabels();
    c.outputScale = 3;
    DrawUserLabels(c);
    c.outputScale = 1;
    EXPECT_EQ(PlacedLabelAt(0).h, H + 80);
    ClearUserLabels();
}

// A crowded field of stars on a dark sky: each star's name walks around it
// until it finds room; the picture is written for a person to look at.
TEST_F(UserLabelLayer, CrowdedFieldSnapshot)
{
    InitLabelStyles();
    Rect all{0, 0, kHeight, kWidth};
    RGBColor sky{0x0800, 0x1000, 0x3000}, white{0xFFFF, 0xFFFF, 0xFFFF}, gold{0xFFFF, 0xD000, 0x4000};
    RGBBackColor(&sky);
    EraseRect(&all);
    ResetPlacedLabels();
    struct Star {
        SInt16 h, v;
        const char *name;
    };
    const Star stars[] = {{150, 120, "Alnitak"},   {165, 110, "Alnilam"},   {180, 100, "Mintaka"},
                          {158, 128, "Sigma Ori"}, {100, 60, "Betelgeuse"}, {250, 200, "Rigel"},
                          {172, 118, "Eps Ori"},   {90, 210, "Saiph"},      {240, 50, "Bellatrix"},
                          {160, 115, "Crowded"}};
    SetLabelTextStyle(kLabelBrightStars, 1);
    const SInt16 size = GetLabelTextSize(kLabelBrightStars, 1);
    int placed = 0;
    for (const Star &s : stars) {
        RGBForeColor(&white);
        Rect dot{SInt16(s.v - 2), SInt16(s.h - 2), SInt16(s.v + 3), SInt16(s.h + 3)};
        PaintOval(&dot);
        RGBForeColor(&gold);
        placed += PlaceLabelAround(s.h, s.v, 2, 1, 6, size, true, s.name);
    }
    EXPECT_GE(placed, 8);
    // No two recorded rectangles overlap.
    for (SInt16 i = 0; i < PlacedLabelCount(); ++i)
        for (SInt16 j = SInt16(i + 1); j < PlacedLabelCount(); ++j) {
            const CPlacedLabel a = PlacedLabelAt(i), b = PlacedLabelAt(j);
            // Recorded rectangles are one pixel larger than the tested ones.
            EXPECT_TRUE(std::abs(a.v - b.v) > a.halfHeight + b.halfHeight - 3 ||
                        std::abs(a.h - b.h) > a.halfWidth + b.halfWidth - 3)
                << i << " " << j;
        }
    PixMapHandle pm = GetGWorldPixMap(world_);
    host::ScreenPixels shot{reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm)), kWidth, kHeight, int(GetPixRowBytes(pm))};
    EXPECT_TRUE(host::WriteScreenPNG(shot, std::string(NELVORA_BINARY_DIR) + "/labels_snapshot.png"));
}

}  // namespace
