// Pen and transfer modes on coloured backgrounds, and patterns.
#include "qd_test_support.h"

using ModesTest = QDWorld;

namespace {
// Multiplying a byte by 0x101 repeats it in both halves of the 16-bit channel, so 0x20 becomes
// 0x2020 and 0xFF the full 0xFFFF.
RGBColor Rgb(uint32_t p)
{
    auto w = [](uint32_t b) { return UInt16((b & 0xFF) * 0x101); };
    return RGBColor{w(p >> 16), w(p >> 8), w(p)};
}
}  // namespace

TEST_F(ModesTest, EveryPatternModeOnAColouredBackground)
{
    const uint32_t dst = 0x3060C0, fg = 0xC02010, bg = 0x10E040;
    // Pattern with the left half of each row set: columns 0-3 on, 4-7 off.
    Pattern half{{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}};
    // The arithmetic modes work channel by channel: addMax of 0x3060C0 with the fore colour
    // 0xC02010 keeps the larger bytes, 0xC060C0, and adMin the smaller, 0x302010. Under
    // transparent the clear bits leave the destination alone.
    struct Case {
        SInt16 mode;
        uint32_t on, off;  // expected result where the pattern bit is set / clear
    } cases[] = {
        {patCopy, fg, bg},
        {patOr, fg, dst},
        {patXor, dst ^ 0xFFFFFF, dst},
        {patBic, bg, dst},
        {notPatCopy, bg, fg},
        {notPatOr, dst, fg},
        {notPatXor, dst, dst ^ 0xFFFFFF},
        {notPatBic, dst, bg},
        {addMax + 8, 0xC060C0, 0x30E0C0},
        {adMin + 8, 0x302010, 0x106040},
        {transparent + 8, fg, dst},
    };
    for (const Case &c : cases) {
        RGBColor d = Rgb(dst), f = Rgb(fg), b = Rgb(bg);
        // Each case lays the destination colour afresh. This paint relies on the PenNormal that
        // ended the previous case; otherwise the last mode and pattern would shape the background
        // too.
        RGBForeColor(&d);
        Rect r{0, 0, 8, 8};
        PaintRect(&r);
        RGBForeColor(&f);
        RGBBackColor(&b);
        PenMode(c.mode);
        PenPat(&half);
        PaintRect(&r);
        EXPECT_EQ(Pixel(1, 3), c.on) << "mode " << c.mode;
        EXPECT_EQ(Pixel(6, 3), c.off) << "mode " << c.mode;
        PenNormal();
    }
}

TEST_F(ModesTest, XorIsSelfInverseAndBlendWeighsByTheOpColour)
{
    RGBColor base = Rgb(0x808080);
    RGBForeColor(&base);
    Rect r{0, 0, 10, 10};
    PaintRect(&r);
    PenMode(patXor);
    Rect inner{2, 2, 8, 8};
    PaintRect(&inner);
    // The fore colour is still 0x808080, yet patXor inverts: 0x80 ^ 0xFF is 0x7F in each channel.
    EXPECT_EQ(Pixel(4, 4), 0x7F7F7Fu) << "visible even on mid grey";
    PaintRect(&inner);
    EXPECT_EQ(Pixel(4, 4), 0x808080u);
    InvertRect(&inner);
    InvertRect(&inner);
    EXPECT_EQ(Pixel(4, 4), 0x808080u);

    // Leaving xor here makes the next paint lay solid black for the blend to work on.
    PenNormal();
    RGBColor black = Rgb(0);
    RGBForeColor(&black);
    PaintRect(&r);
    RGBColor white = Rgb(0xFFFFFF), quarter{0x4000, 0x8000, 0xC000};
    RGBForeColor(&white);
    OpColor(&quarter);
    PenMode(blend + 8);
    PaintRect(&inner);
    // Over black only the fore colour's share remains: 255 times a quarter, a half and three
    // quarters is 63.75, 127.5 and 191.25, rounded to 0x40, 0x80 and 0xBF.
    EXPECT_EQ(Pixel(4, 4), 0x4080BFu);
    EXPECT_EQ(Pixel(0, 0), 0u);
}

TEST_F(ModesTest, PatternsAlignToThePortOrigin)
{
    Pattern checker{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    Rect r{0, 0, 4, 8};
    FillRect(&r, &checker);
    EXPECT_EQ(Picture(0, 0, 8, 4), Rows({"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"}));
    // A rectangle starting at an odd column keeps the same phase.
    Clear();
    // Row 1 takes the 0x55 byte, which sets odd columns, so 3 and 5 are inked; row 2 takes 0xAA
    // and inks 4 and 6.
    Rect odd{1, 3, 3, 7};
    FillRect(&odd, &checker);
    EXPECT_EQ(Picture(0, 0, 8, 4), Rows({"........", "...#.#..", "....#.#.", "........"}));
    // Dashes two on, two off, as the patterned chart lines use.
    Clear();
    Pattern dash{{0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}};
    PenPat(&dash);
    MoveTo(0, 5);
    // The end point is inked too, so columns 0 to 11 hold three whole dash periods.
    LineTo(11, 5);
    EXPECT_EQ(Picture(0, 5, 12, 6), Rows({"##..##..##.."}));
    // Two-colour patterns use the fore and back colours.
    Clear();
    RGBColor red = Rgb(0xFF0000), blue = Rgb(0x0000FF);
    RGBForeColor(&red);
    RGBBackColor(&blue);
    FillRect(&r, &checker);
    EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(1, 0), 0x0000FFu);
}

TEST_F(ModesTest, EraseUsesTheBackColour)
{
    RGBColor sky = Rgb(0x102040);
    RGBBackColor(&sky);
    Rect r{0, 0, 3, 3};
    EraseRect(&r);
    EXPECT_EQ(Pixel(2, 2), 0x102040u);
    EXPECT_EQ(Pixel(3, 3), 0xFFFFFFu);
    RGBColor back;
    GetBackColor(&back);
    EXPECT_EQ(back.blue, sky.blue);
    // The index here is the colour itself, packed as 0xRRGGBB.
    EXPECT_EQ(Color2Index(&sky), 0x102040);
    RGBColor out;
    Index2Color(0xFF8000, &out);
    EXPECT_EQ(out.red, 0xFFFF);
    EXPECT_EQ(out.green, 0x8080);
}

TEST(Colors, HsvRoundTripsAndKnownValues)
{
    RGBColor red{0xFFFF, 0, 0};
    HSVColor hsv;
    RGB2HSV(&red, &hsv);
    EXPECT_EQ(hsv.hue, 0);
    EXPECT_EQ(hsv.saturation, 65535);
    EXPECT_EQ(hsv.value, 65535);
    for (RGBColor c : {RGBColor{0x1234, 0xABCD, 0x7777}, RGBColor{0xFFFF, 0xFFFF, 0}, RGBColor{0, 0, 0x4000}}) {
        RGB2HSV(&c, &hsv);
        RGBColor back;
        HSV2RGB(&hsv, &back);
        // The trip goes through 16-bit hue, saturation and value, so a channel may return up to 3
        // units off.
        EXPECT_NEAR(back.red, c.red, 3);
        EXPECT_NEAR(back.green, c.green, 3);
        EXPECT_NEAR(back.blue, c.blue, 3);
    }
}
