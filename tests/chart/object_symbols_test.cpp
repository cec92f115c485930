// Object symbols and markers drawn into a white world: their pixel boxes,
// the kinds that draw nothing, and the arrow markers' clamped offsets.
#include <gtest/gtest.h>

#include "chart/label_placement.h"
#include "chart/object_symbols.h"
#include "tests/support/white_world.h"

namespace {

class ObjectSymbols : public WhiteWorldTest<120, 120> {
protected:
    void SetUp() override
    {
        WhiteWorldTest::SetUp();
        SetSymbolColorScheme(1);  // black on white
    }
    void TearDown() override
    {
        SetSymbolColorScheme(4);
        WhiteWorldTest::TearDown();
    }
    // The box of the ink: left, top, right, bottom (exclusive), or all -1.
    std::array<int, 4> InkBox() const
    {
        std::array<int, 4> b{kWidth, kHeight, -1, -1};
        for (int v = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h)
                if (Ink(h, v)) b = {std::min(b[0], h), std::min(b[1], v), std::max(b[2], h + 1), std::max(b[3], v + 1)};
        return b[2] < 0 ? std::array<int, 4>{-1, -1, -1, -1} : b;
    }
};

TEST_F(ObjectSymbols, BoxesOfTheSolarSystemSymbols)
{
    const struct {
        SInt16 kind, size;
        std::array<int, 4> box;  // around (60, 60)
    } cases[] = {
        {0, 1, {56, 56, 65, 65}},                             // a disc of radius 4: h - r .. h + r + 1
        {0, 2, {52, 52, 69, 69}},  {4, 2, {56, 56, 65, 65}},  // a square h - 2s .. h + 2s + 1
        {13, 2, {56, 56, 65, 65}}, {9, 3, {54, 54, 67, 67}},  // the diagonal cross over 4s
    };
    for (const auto &k : cases) {
        Clear();
        DrawObjectSymbol(k.kind, 60, 60, k.size);
        EXPECT_EQ(InkBox(), k.box) << k.kind << " size " << k.size;
    }
    Clear();
    DrawObjectSymbol(16, 60, 60, 2);
    EXPECT_EQ(InkBox()[0], -1);
}

TEST_F(ObjectSymbols, DeepSkyKindsOutsideTheTableDrawNothing)
{
    for (SInt16 kind : {SInt16(-1), SInt16(29)}) {
        DrawDSOSymbol(kind, 0, 60, 60, 1);
        DrawDSOSymbol(kind, 1, 60, 60, 4);
    }
    EXPECT_EQ(InkBox()[0], -1);
    // Each kind draws; the printing size gives the larger shapes.
    for (SInt16 kind = 0; kind <= 28; ++kind) {
        Clear();
        DrawDSOSymbol(kind, 0, 60, 60, 1);
        const auto small = InkBox();
        Clear();
        DrawDSOSymbol(kind, 0, 60, 60, 4);
        const auto large = InkBox();
        ASSERT_NE(small[0], -1) << kind;
        EXPECT_GE(large[2] - large[0], small[2] - small[0]) << kind;
    }
}

TEST_F(ObjectSymbols, ArrowMarkersSitFurtherOutForBrighterStars)
{
    auto markerLeft = [&](SInt32 magnitude) {
        Clear();
        ResetPlacedLabels();
        DrawArrowMarkerUp(20, 20, magnitude, 1);
        return InkBox();
    };
    // The magnitude term is clamped at 8: 12.00 and 8.00 sit alike.
    EXPECT_EQ(markerLeft(1200), markerLeft(800));
    EXPECT_GT(markerLeft(200)[0], markerLeft(800)[0]);
    EXPECT_EQ(PlacedLabelCount(), 1);  // the letter's box keeps labels away
}

TEST_F(ObjectSymbols, MarkerShapes)
{
    for (SInt16 kind = 0; kind <= 12; ++kind) {
        Clear();
        DrawMarkerShape(kind, 60, 60);
        const auto b = InkBox();
        EXPECT_NE(b[0], -1) << kind;
        EXPECT_LE(b[2] - b[0], 9) << kind;  // small: within a 9-pixel square
    }
    Clear();
    DrawMarkerShape(13, 60, 60);
    EXPECT_EQ(InkBox()[0], -1);
}

}  // namespace
