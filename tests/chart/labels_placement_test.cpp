// Label styles and placement: the default styles, sizes at output scales, the
// document form of the style table, the placed-label table and its overlap
// test, and labels drawn around an object into an offscreen world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "label_world.h"
#include "toolbox/fonts.h"
#include "toolkit/textdrawing.h"

namespace {

SInt16 FontNum(const char *name)
{
    Str255 p{};
    p[0] = UInt8(std::strlen(name));
    std::memcpy(p + 1, name, p[0]);
    SInt16 n = -1;
    GetFNum(p, &n);
    return n;
}

TEST(LabelStyles, DefaultsByKind)
{
    CLabelStyleTable t;
    InitLabelStyles(t);
    const SInt16 geneva = FontNum("Geneva");
    struct Row {
        int kind;
        const char *font;
        int size, face;
        SInt16 number;
    };
    const Row rows[] = {
        {1, "Geneva", 10, bold, geneva},
        {2, "Geneva", 9, 0, geneva},
        {3, "Geneva", 10, 0, geneva},
        {6, "Times", 10, 0, FontNum("Times")},
        {8, "Helvetica", 10, bold, FontNum("Helvetica")},
        {9, "New York", 12, italic, FontNum("New York")},
        {10, "Palatino", 12, bold, geneva},  // not on this machine: Geneva's number
        {11, "Geneva", 10, 0, geneva},
        {12, "Geneva", 9, 0, geneva},
        {13, "Geneva", 10, 0, geneva},
        {14, "Geneva", 9, 0, geneva},
        {15, "Geneva", 9, 0, geneva},
        {19, "Geneva", 10, italic, geneva},
        {20, "Helvetica", 14, italic, FontNum("Helvetica")},
        {23, "Geneva", 10, 0, geneva},
        {31, "Geneva", 10, 0, geneva},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.kind);
        const CLabelStyle &s = t[size_t(r.kind)];
        EXPECT_STREQ(s.fontName, r.font);
        EXPECT_EQ(s.size, r.size);
        EXPECT_EQ(s.face, r.face);
        EXPECT_EQ(s.fontNumber, r.number);
        EXPECT_EQ(s.density, 50);
    }
    Str255 system{};
    GetFontName(0, system);
    EXPECT_EQ(std::string(t[0].fontName), std::string(reinterpret_cast<char *>(system + 1), system[0]));
    EXPECT_EQ(t[0].fontNumber, geneva);
}

TEST(LabelStyles, SizesFollowTheEffectiveOutputScale)
{
    InitLabelStyles();
    // Scale 1 and 2 stay, above 2 one less.
    EXPECT_EQ(GetLabelTextSize(kLabelMessier, 1), 14);
    EXPECT_EQ(GetLabelTextSize(kLabelMessier, 2), 28);
    EXPECT_EQ(GetLabelTextSize(kLabelMessier, 3), 28);
    EXPECT_EQ(GetLabelTextSize(kLabelMessier, 4), 42);
    // A kind outside the table reads style 0 rather than memory beyond it.
    EXPECT_EQ(GetLabelTextSize(99, 1), 10);
    EXPECT_EQ(GetLabelTextSize(-3, 1), 10);
    LabelStyles()[21].density = 80;
    EXPECT_EQ(GetLabelDensity(21), 80);
    EXPECT_EQ(GetLabelDensity(22), 50);
}

TEST(LabelStyles, SetFontFallsBackToGenevaForUnknownNames)
{
    CLabelStyleTable t;
    InitLabelStyles(t);
    SetLabelStyleFont(t, 5, "Helvetica");
    EXPECT_EQ(t[5].fontNumber, FontNum("Helvetica"));
    SetLabelStyleFont(t, 5, "No Such Font At All");
    EXPECT_EQ(t[5].fontNumber, FontNum("Geneva"));
    // A name longer than the field is cut, and stays terminated.
    SetLabelStyleFont(t, 5, "An Extremely Long Font Name That Does Not Fit");
    EXPECT_EQ(std::strlen(t[5].fontName), 31u);
}

TEST(LabelStyles, DocumentFormRoundTripsAndOldLayoutIsConverted)
{
    CLabelStyleTable t;
    InitLabelStyles(t);
    t[7].density = 73;
    t[7].face = bold | italic;
    std::vector<UInt8> block(kLabelStyleCount * kLabelStyleBytes);
    PackLabelStyles(t, block.data());
    // Field by field, little-endian.
    const UInt8 *p = block.data() + 8 * kLabelStyleBytes;
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(p)), "Helvetica");
    EXPECT_EQ(p[35], 10);
    EXPECT_EQ(p[36], bold);
    EXPECT_EQ(p[37], 0);
    EXPECT_EQ(p[38] | (p[39] << 8), FontNum("Helvetica"));

    CLabelStyleTable back;
    UnpackLabelStyles(back, block.data());
    for (int i = 0; i < kLabelStyleCount; ++i) {
        EXPECT_STREQ(back[size_t(i)].fontName, t[size_t(i)].fontName);
        EXPECT_EQ(back[size_t(i)].size, t[size_t(i)].size);
        EXPECT_EQ(back[size_t(i)].face, t[size_t(i)].face);
        EXPECT_EQ(back[size_t(i)].density, t[size_t(i)].density);
        EXPECT_EQ(back[size_t(i)].fontNumber, t[size_t(i)].fontNumber);
    }

    // A damaged block: no terminator and a density beyond 100.
    std::memset(block.data() + 3 * kLabelStyleBytes, 'x', 32);
    block[3 * kLabelStyleBytes + 34] = 250;
    UnpackLabelStyles(back, block.data());
    EXPECT_EQ(std::strlen(back[3].fontName), 31u);
    EXPECT_LE(back[3].density, 100);

    // The oldest layout, as the big-endian header reads it: size 12 in byte 36
    // and italic in byte 37 make the word 0x0C02.
    back[4].face = 0x0C02;
    back[4].density = 7;
    back[4].spare = 99;
    ResetLabelStyles(back);
    EXPECT_EQ(back[4].size, 12);
    EXPECT_EQ(back[4].face, italic);
    EXPECT_EQ(back[4].density, 50);
    EXPECT_EQ(back[4].spare, 0);
}

TEST(PlacedLabels, OverlapTestCountsTouchingAsOverlap)
{
    ResetPlacedLabels();
    EXPECT_TRUE(LabelRectIsFree(0, 0, 5, 5));
    AddPlacedLabel(100, 100, 10, 5);
    struct Case {
        SInt16 h, v, hw, hh;
        bool free;
    };
    const Case cases[] = {
        {100, 100, 1, 1, false},                        // inside
        {115, 100, 5, 5, false},                        // sharing the right edge: 15 == 10 + 5
        {116, 100, 5, 5, true},                         // one pixel apart
        {100, 110, 5, 5, false},                        // sharing the bottom edge
        {100, 111, 5, 5, true},  {84, 89, 5, 5, true},  // off the corner on both axes
        {85, 90, 5, 5, false},                          // corners touching
    };
    for (const Case &c : cases) EXPECT_EQ(LabelRectIsFree(c.h, c.v, c.hw, c.hh), c.free) << c.h << "," << c.v;
    ResetPlacedLabels();
    EXPECT_TRUE(LabelRectIsFree(100, 100, 10, 5));
}

TEST(PlacedLabels, TableStopsRecordingAt255)
{
    ResetPlacedLabels();
    for (int i = 0; i < 255; ++i) AddPlacedLabel(SInt16(i * 100), 0, 1, 1);
    EXPECT_EQ(PlacedLabelCount(), 255);
    EXPECT_FALSE(LabelRectIsFree(25400, 0, 1, 1));
    // Further entries are no longer tested against; the recorded ones stay.
    AddPlacedLabel(-5000, -5000, 1, 1);
    AddPlacedLabel(-9000, -9000, 1, 1);
    EXPECT_EQ(PlacedLabelCount(), 255);
    EXPECT_TRUE(LabelRectIsFree(-5000, -5000, 1, 1));
    EXPECT_TRUE(LabelRectIsFree(-9000, -9000, 1, 1));
    EXPECT_FALSE(LabelRectIsFree(25400, 0, 1, 1));
    ResetPlacedLabels();
}

// The overlap test answers as a test of every recorded rectangle does, for
// rectangles of every kind: small ones at the range's ends, tall ones,
// negative half sizes, and a table filled past its last slot.
TEST(PlacedLabels, OverlapTestAnswersAsTheWholeTableDoes)
{
    uint32_t seed = 2718281;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return SInt16(lo + int((seed >> 8) % uint32_t(hi - lo + 1)));
    };
    auto any = [&] {
        switch (next(0, 5)) {
        case 0: return CPlacedLabel{next(-32768, 32767), next(-32768, 32767), next(-40, 40), next(-40, 40)};
        case 1: return CPlacedLabel{next(-200, 2000), next(-200, 1200), next(0, 300), next(100, 32767)};
        case 2: return CPlacedLabel{next(0, 300), next(0, 300), next(-3, 60), next(-6, 8)};
        case 3: return CPlacedLabel{next(-200, 2000), next(-32768, -32700), next(0, 40), next(0, 40)};
        case 4: return CPlacedLabel{next(-200, 2000), next(32700, 32767), next(0, 40), next(0, 40)};
        default: return CPlacedLabel{next(-200, 2000), next(-200, 1200), next(0, 80), next(0, 12)};
        }
    };
    int wrong = 0, busy = 0;
    for (int round = 0; round < 6; ++round) {
        ResetPlacedLabels();
        const int entries = round == 5 ? 300 : 40 * (round + 1);
        for (int i = 0; i < entries; ++i) {
            const CPlacedLabel e = any();
            AddPlacedLabel(e.h, e.v, e.halfWidth, e.halfHeight);
        }
        for (int q = 0; q < 3000; ++q) {
            const CPlacedLabel t = any();
            bool free = true;
            for (SInt16 i = 0; i < PlacedLabelCount(); ++i) {
                const CPlacedLabel e = PlacedLabelAt(i);
                if (std::abs(SInt32(t.v) - e.v) <= SInt32(t.halfHeight) + e.halfHeight &&
                    std::abs(SInt32(t.h) - e.h) <= SInt32(t.halfWidth) + e.halfWidth)
                    free = false;
            }
            wrong += LabelRectIsFree(t.h, t.v, t.halfWidth, t.halfHeight) != free;
            busy += !free;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(busy, 2000) << "the cases must meet recorded rectangles often";
    ResetPlacedLabels();
}

TEST(PlacedLabels, TriesPerStep)
{
    const std::pair<SInt16, SInt16> steps[] = {{1, 12}, {2, 6},  {3, 4},  {4, 3},  {6, 2},
                                               {5, 12}, {7, 12}, {0, 12}, {12, 12}};
    for (auto [step, tries] : steps) EXPECT_EQ(LabelPlacementTries(step), tries) << step;
}

using LabelDrawing = LabelWorld;

TEST_F(LabelDrawing, LabelIfFreeDrawsAndRecordsItsRectangle)
{
    InitLabelStyles();
    SetLabelTextStyle(kLabelPlanets, 1);
    const SInt16 size = GetLabelTextSize(kLabelPlanets, 1);
    ResetPlacedLabels();
    const SInt16 w = CStringWidth("Jupiter");
    ASSERT_GT(w, 20);

    // Right-aligned at 200: the text ends at 200.
    ASSERT_TRUE(DrawLabelIfFree(200, 100, -1, "Jupiter", size));
    EXPECT_GT(InkIn(200 - w, 100 - size, 200, 102), 0);
    EXPECT_EQ(InkAll(), InkIn(200 - w - 1, 100 - size - 2, 201, 104));
    ASSERT_EQ(PlacedLabelCount(), 1);
    const CPlacedLabel e = PlacedLabelAt(0);
    EXPECT_EQ(e.h, 200 - w / 2);
    EXPECT_EQ(e.v, 100 - size / 2 + 1);
    EXPECT_EQ(e.halfWidth, w / 2 + 1);
    EXPECT_EQ(e.halfHeight, size / 2 + 1);

    // The same text a few pixels lower overlaps: nothing drawn, nothing recorded.
    const int before = InkAll();
    EXPECT_FALSE(DrawLabelIfFree(204, 104, -1, "Jupiter", size));
    EXPECT_EQ(InkAll(), before);
    EXPECT_EQ(PlacedLabelCount(), 1);
    // Far enough below it is drawn.
    EXPECT_TRUE(DrawLabelIfFree(200, 100 + size + 3, -1, "Jupiter", size));
    EXPECT_GT(InkAll(), before);
}

TEST_F(LabelDrawing, SecondLabelMovesToTheNextFreePosition)
{
    InitLabelStyles();
    SetLabelTextStyle(kLabelBrightStars, 1);
    const SInt16 size = GetLabelTextSize(kLabelBrightStars, 1);
    ResetPlacedLabels();
    const SInt16 h = 200, v = 150, r = 6;
    const SInt16 w = CStringWidth("Castor");

    // First label: position 2, right of the object, baseline on it.
    ASSERT_TRUE(PlaceLabelAround(h, v, 2, 3, r, size, false, "Castor"));
    EXPECT_GT(InkIn(h + r, v - size, h + r + w + 1, v + 3), 0);
    EXPECT_EQ(InkIn(0, 0, h, 300), 0);

    // A second object close by: position 2 is taken, step 3 moves to 5 (below).
    const int before = InkAll();
    ASSERT_TRUE(PlaceLabelAround(h, SInt16(v + 2), 2, 3, r, size, false, "Pollux"));
    EXPECT_EQ(PlacedLabelCount(), 2);
    const CPlacedLabel second = PlacedLabelAt(1);
    EXPECT_GT(second.v, v + 2 + r);  // below the object
    EXPECT_GT(second.h, h);          // left-aligned at h + 1
    EXPECT_GT(InkAll(), before);

    // Block every position around a third point: nothing drawn, false.
    ResetPlacedLabels();
    AddPlacedLabel(h, v, 150, 100);
    const int inkBefore = InkAll();
    EXPECT_FALSE(PlaceLabelAround(h, v, 0, 5, r, size, true, "Nowhere"));
    EXPECT_EQ(InkAll(), inkBefore);
    EXPECT_EQ(PlacedLabelCount(), 1);
}

TEST_F(LabelDrawing, StepFiveWalksAllTwelvePositions)
{
    InitLabelStyles();
    SetLabelTextStyle(kLabelBrightStars, 1);
    const SInt16 size = 12;
    const SInt16 h = 200, v = 150, r = 9;
    // Find where each position puts its label, then block all but the last
    // one step 5 reaches from 0 (0, 5, 10, 3, 8, 1, 6, 11, 4, 9, 2, 7).
    std::vector<CPlacedLabel> at(12);
    for (SInt16 p = 0; p < 12; ++p) {
        ResetPlacedLabels();
        ASSERT_TRUE(DrawLabelAtPosition(h, v, p, r, size, false, "M"));
        at[size_t(p)] = PlacedLabelAt(0);
    }
    Clear();
    ResetPlacedLabels();
    ASSERT_TRUE(DrawLabelAtPosition(h, v, 7, r, size, false, "M"));
    const CPlacedLabel seven = PlacedLabelAt(0);
    // Park a blocker on each position's spot that does not touch position 7.
    ResetPlacedLabels();
    int blocked = 0;
    for (SInt16 p = 0; p < 12; ++p) {
        if (p == 7) continue;
        const CPlacedLabel &e = at[size_t(p)];
        bool touches7 =
            std::abs(e.h - seven.h) <= 1 + seven.halfWidth && std::abs(e.v - seven.v) <= 1 + seven.halfHeight;
        if (!touches7) {
            AddPlacedLabel(e.h, e.v, 1, 1);
            ++blocked;
        }
    }
    ASSERT_GE(blocked, 8);
    EXPECT_TRUE(PlaceLabelAround(h, v, 0, 5, r, size, false, "M"));
    // Step 6 only tries 0 and 6.
    ResetPlacedLabels();
    AddPlacedLabel(at[0].h, at[0].v, 1, 1);
    AddPlacedLabel(at[6].h, at[6].v, 1, 1);
    EXPECT_FALSE(PlaceLabelAround(h, v, 0, 6, r, size, false, "M"));
}

TEST_F(LabelDrawing, PointerLineRunsFromTheObjectTowardTheLabel)
{
    ResetPlacedLabels();
    InitLabelStyles();
    SetLabelTextStyle(kLabelPlanets, 1);
    // Position 8, left: pointer from (h - r/2, v), a = r/3 to the left.
    const SInt16 h = 200, v = 150, r = 12;
    ASSERT_TRUE(DrawLabelAtPosition(h, v, 8, r, 10, true, "Io"));
    EXPECT_TRUE(Ink(h - 6, v));
    EXPECT_TRUE(Ink(h - 10, v));
    EXPECT_FALSE(Ink(h - 5, v));
    EXPECT_FALSE(Ink(h + 1, v));
    // Without the pointer, nothing at those pixels.
    Clear();
    ResetPlacedLabels();
    ASSERT_TRUE(DrawLabelAtPosition(h, v, 8, r, 10, false, "Io"));
    EXPECT_FALSE(Ink(h - 6, v));
}

TEST_F(LabelDrawing, NumberSymbolAndGridLabelsRecordTheirRectangles)
{
    InitLabelStyles();
    SetLabelTextStyle(kLabelGridNumbers, 1);
    ResetPlacedLabels();
    DrawNumberLabel(100, 50, 1, 10, 45, "\xA1");
    ASSERT_EQ(PlacedLabelCount(), 1);
    const SInt16 w = CStringWidth("45\xA1");
    EXPECT_EQ(PlacedLabelAt(0).h, 100 + w / 2);
    EXPECT_EQ(PlacedLabelAt(0).halfWidth, w / 2 + 1);
    EXPECT_GT(InkIn(100, 40, 100 + w + 1, 53), 0);

    DrawSymbolCharLabel(300, 50, 'a', 10);
    const CPlacedLabel s = PlacedLabelAt(1);
    EXPECT_EQ(s.h, 305);
    EXPECT_EQ(s.v, 45);
    EXPECT_EQ(s.halfWidth, 7);

    // A grid label is tested before it is drawn.
    EXPECT_TRUE(DrawGridCoordinateLabel(100, 200, 3, kGridLabelLatitude, 0, 10, 1, 30000000));
    const int ink = InkAll();
    EXPECT_FALSE(DrawGridCoordinateLabel(104, 202, 3, kGridLabelLatitude, 0, 10, 1, 30000000));
    EXPECT_EQ(InkAll(), ink);
    // Two lines: longitude above, latitude below.
    EXPECT_TRUE(DrawGridCoordinateLabel(250, 200, 1, kGridLabelBoth, 0, 10, 90000000, -20000000));
    EXPECT_GT(InkIn(250, 190, 400, 202), 0);
    EXPECT_GT(InkIn(250, 202, 400, 213), 0);
}

}  // namespace
