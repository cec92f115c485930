// The colour table, its defaults, the edit copies and palette matching.
#include <gtest/gtest.h>

#include "toolkit/colortable.h"

namespace {

// Exercises the colour table by writing, blending and matching entries, then reading them back and
// comparing all three channels with Same. The fixture copies the whole global table before a test
// and puts it back afterwards, so a test may overwrite entries without disturbing the next one.
// The legibility test needs no fixture, since it works on colours of its own and never writes to
// the table.
bool Same(const RGBColor &a, const RGBColor &b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

class ColorTableTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = gColorTable; }
    void TearDown() override { gColorTable = saved_; }
    CColorTable saved_;
};

TEST_F(ColorTableTest, PaletteAndDefaults)
{
    RGBColor c;
    const struct {
        SInt16 index;
        RGBColor rgb;
    } cases[] = {
        {0, {0, 0, 0}},
        {1, {0xFFFF, 0xFFFF, 0xFFFF}},
        {4, {0xD000, 0xD000, 0xD000}},
        {29, {0x3333, 0xAAAA, 0xDDDD}},
        {64, {0, 0, 0x1900}},
        {85, {0x8888, 0x8888, 0x7777}},
        {86, {0, 0, 0}},
        {99, {0, 0, 0}},
        {100, {0xAAAA, 0xEEEE, 0xFFFF}},  // palette 32
        {101, {0, 0, 0x2000}},            // 73
        {110, {0xFFFF, 0, 0}},            // 15
        {115, {0xFFFF, 0xFFFF, 0xFFFF}},  // unnamed, white
        {161, {0, 0, 0}},                 // 0
        {239, {0xFFFF, 0xFFFF, 0xFFFF}},
    };
    // Same yields only true or false, so the index is streamed out to tell which entry failed.
    for (const auto &e : cases) {
        GetColorEntry(&c, e.index);
        EXPECT_TRUE(Same(c, e.rgb)) << e.index;
    }
    RGBColor defaults[kObjectColorCount];
    SetDefaultObjectColors(defaults);
    // The object colours begin at table index 100, so the default for table entry 233 sits at
    // position 133 of the array.
    EXPECT_TRUE(Same(defaults[233 - 100], PaletteColor(16)));
}

TEST_F(ColorTableTest, AccessOutsideTheTableIsHarmless)
{
    // c starts as 1, 2, 3 so that the read of entry 500 must really store black; a call that left
    // c alone would fail.
    RGBColor red{0xFFFF, 0, 0}, c{1, 2, 3};
    SetColorEntry(240, &red);
    SetColorEntry(-1, &red);
    CopyColorEntry(300, 1);
    // The destination comes first. Here the source is out of range, and entry 5 must keep its
    // palette colour, which is checked below.
    CopyColorEntry(5, -7);
    GetColorEntry(&c, 500);
    EXPECT_TRUE(Same(c, RGBColor{0, 0, 0}));
    GetColorEntry(&c, 5);
    EXPECT_TRUE(Same(c, PaletteColor(5)));
    CopyColorEntry(93, 15);
    GetColorEntry(&c, 93);
    EXPECT_TRUE(Same(c, red));
}

TEST_F(ColorTableTest, Blending)
{
    RGBColor a{0, 100, 65535}, b{65535, 101, 0}, out;
    BlendColors(&out, &a, &b, 0.5);
    EXPECT_TRUE(Same(out, RGBColor{32768, 101, 32768}));  // halves away from zero
    BlendColors(&out, &a, &b, 0.0);
    EXPECT_TRUE(Same(out, a));
    BlendColors(&out, &a, &b, 2.0);  // beyond the ends the channels stay in range
    // Red would be 131070 and is held at 65535, green is 100 + 2 * 1 = 102, and blue would be
    // -65535 and is held at 0.
    EXPECT_TRUE(Same(out, RGBColor{65535, 102, 0}));
    BlendColorEntries(&out, 0, 1, 0.25);
    // Entry 0 is black and entry 1 white, so each channel is 65535 * 0.25 = 16383.75, rounded to
    // 16384.
    EXPECT_TRUE(Same(out, RGBColor{16384, 16384, 16384}));
    BlendColorEntryWith(&out, 1, &a, 1.0);
    EXPECT_TRUE(Same(out, a));
}

TEST_F(ColorTableTest, EditCopiesAndCancelAfterApply)
{
    ResetObjectColors();
    RGBColor before;
    GetColorEntry(&before, 150);
    // Position 50 of the working copy is table entry 150. The table itself changes with
    // ApplyColorEdit.
    gColorEdit.working[50] = RGBColor{1, 2, 3};
    ApplyColorEdit();
    RGBColor c;
    GetColorEntry(&c, 150);
    EXPECT_TRUE(Same(c, RGBColor{1, 2, 3}));
    // The edit has already reached the table, so reverting has to restore the table entry as well.
    RevertColorEdit();
    GetColorEntry(&c, 150);
    EXPECT_TRUE(Same(c, before));
}

TEST_F(ColorTableTest, PaletteMatch)
{
    RGBColor c = PaletteColor(40);
    EXPECT_EQ(FindPaletteMatch(&c), 40);
    c = PaletteColor(70);
    // A colour taken from the palette can still go unmatched: entry 70 answers -1.
    EXPECT_EQ(FindPaletteMatch(&c), -1);
    c = PaletteColor(0);
    EXPECT_EQ(FindPaletteMatch(&c), 0);
    // Entry 79 is black too: the first match wins.
    c = PaletteColor(79);
    EXPECT_EQ(FindPaletteMatch(&c), 0);
    RGBColor near{0x8888 + 255, 0, 0};  // 255 from entry 38
    EXPECT_EQ(FindPaletteMatch(&near), 38);
    // Off by 300 in one channel is too far, while 255 above still matches.
    RGBColor far{0x8888 + 300, 0, 0};
    EXPECT_EQ(FindPaletteMatch(&far), -1);
}

// Text and symbols are moved to 3:1 against the sky behind them, the least
// way and towards the end that stands out; legible colours stay as they are.
TEST(Legibility, ColoursReachThreeToOneTheLeastWay)
{
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    // The largest ratio is (1 + 0.05) / (0 + 0.05) = 21; equal colours give 1.
    EXPECT_NEAR(ContrastRatio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(white, white), 1.0, 1e-9);
    const RGBColor yellow{0xFFFF, 0xFFFF, 0}, paleBlue{0x9999, 0xCCCC, 0xFFFF}, darkBlue{0, 0, 0x8888},
        brown{0x6666, 0x3333, 0}, cyan{0x6666, 0xFFFF, 0xFFFF}, night{0, 0, 0x1111};
    struct Case {
        const char *what;
        RGBColor fore, back;
        // darker is read only when changes is true, so its value in the cyan case has no effect.
        bool changes, darker;
    } cases[] = {
        {"yellow label on a daytime sky", yellow, paleBlue, true, true},
        {"dark blue symbol on black", darkBlue, black, true, false},
        {"dark nebula brown on a night sky", brown, night, true, false},
        {"cyan label on a night sky", cyan, night, false, false},
        {"yellow on white paper", yellow, white, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const double before = ContrastRatio(c.fore, c.back);
        const RGBColor out = LegibleColor(c.fore, c.back);
        EXPECT_GE(ContrastRatio(out, c.back), 3.0);
        if (!c.changes) {
            EXPECT_GE(before, 3.0);
            EXPECT_EQ(out.red, c.fore.red);
            EXPECT_EQ(out.green, c.fore.green);
            EXPECT_EQ(out.blue, c.fore.blue);
            continue;
        }
        EXPECT_LT(before, 3.0);
        // The upper bound is what pins the least way: plain black on the pale sky would pass the
        // 3.0 check but fail here.
        EXPECT_LT(ContrastRatio(out, c.back), 3.2) << "moved further than needed";
        EXPECT_EQ(RelativeLuminance(out) < RelativeLuminance(c.fore), c.darker);
    }
}

}  // namespace
