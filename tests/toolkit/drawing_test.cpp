// Pixel boxes of the shape primitives, the justification rule, the draw-state
// bracket, colour indices and the colour ramp, on an offscreen world.
#include <gtest/gtest.h>

#include <climits>

#include "../toolbox/qd_test_support.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/drawstate.h"
#include "toolkit/offscreen.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

// Draws with the toolkit's shape, text and colour helpers and checks either the pixels left behind
// or the port's font, pen and colours. For shapes, Ink scans a 64 by 64 area and reduces it to the
// box around everything that is not white, which is compared with the expected box. Ink adds up
// between calls, so pixel checks clear the world before each new drawing. The shared offscreen
// test stands apart from the fixture and sets up QuickDraw for itself.
struct InkBox {
    // The extremes are starting values that the first inked pixel replaces on all four sides. A
    // blank world keeps left above right and so cannot equal a real box.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    bool operator==(const InkBox &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

class ToolkitDrawing : public QDWorld {
protected:
    InkBox Ink() const
    {
        InkBox b;
        for (int v = 0; v < 64; v++)
            for (int h = 0; h < 64; h++)
                if (Pixel(h, v) != 0xFFFFFF) {
                    b.left = std::min(b.left, h);
                    b.right = std::max(b.right, h);
                    b.top = std::min(b.top, v);
                    b.bottom = std::max(b.bottom, v);
                }
        return b;
    }
};

TEST_F(ToolkitDrawing, ShapeBoxes)
{
    const struct {
        const char *name;
        // A lambda without captures converts to this plain function pointer; one that captured a
        // variable would not compile here.
        void (*draw)();
        InkBox box;
    } cases[] = {
        {"PaintDisc r5", [] { PaintDisc(30, 20, 5); }, {25, 15, 35, 25}},
        {"FrameDisc r5", [] { FrameDisc(30, 20, 5); }, {25, 15, 35, 25}},
        {"PaintDisc r0", [] { PaintDisc(30, 20, 0); }, {30, 20, 30, 20}},
        {"PaintCircle r5", [] { PaintCircle(30, 20, 5); }, {25, 15, 34, 24}},
        {"FrameCircle r5", [] { FrameCircle(30, 20, 5); }, {25, 15, 34, 24}},
        {"PaintSquare r3", [] { PaintSquare(10, 10, 3); }, {7, 7, 13, 13}},
        {"FrameSquare r3", [] { FrameSquare(10, 10, 3); }, {7, 7, 13, 13}},
        {"PaintDot3", [] { PaintDot3(10, 10); }, {9, 9, 11, 11}},
        {"PlotSquare2", [] { PlotSquare2(10, 10); }, {10, 10, 11, 11}},
        {"PlotDot2H", [] { PlotDot2H(10, 10); }, {10, 10, 11, 10}},
        {"PlotPoint", [] { PlotPoint(10, 10); }, {10, 10, 10, 10}},
        {"FrameRectOutside",
         [] {
             Rect r{10, 10, 20, 20};
             FrameRectOutside(&r);
         },
         {9, 9, 20, 20}},
        {"PaintRectLTRB", [] { PaintRectLTRB(5, 6, 9, 8); }, {5, 6, 8, 7}},
        {"DrawLineRel", [] { DrawLineRel(5, 5, 10, 0); }, {5, 5, 15, 5}},
    };
    // A disc includes both ends, so radius 5 around 30 covers 25 to 35. A circle fills the
    // half-open box from 25 to 35 and stops at 34. That is why radius 0 gives a disc of one pixel
    // but an empty circle.
    for (const auto &c : cases) {
        Clear();
        c.draw();
        InkBox b = Ink();
        // The box is printed side by side with the case name because the comparison alone would
        // report only false.
        EXPECT_TRUE(b == c.box) << c.name << ": " << b.left << "," << b.top << " - " << b.right << "," << b.bottom;
    }
    Clear();
    PaintCircle(30, 20, 0);  // an empty box paints nothing
    EXPECT_EQ(CountInk(), 0);
    Clear();
    PaintDisc(30, 20, 5);
    // The count falls to zero only if the inversion covers exactly the pixels that were painted;
    // one pixel more or less would leave ink.
    InvertDisc(30, 20, 5);
    EXPECT_EQ(CountInk(), 0);
}

TEST_F(ToolkitDrawing, TinyNumerals)
{
    Clear();
    DrawTinyNumeral(1, 10, 10);
    // The picture runs from column 8 to 12 and row 7 to 13. Its blank first and last rows show
    // that the digit stays within rows 8 to 12.
    EXPECT_EQ(Picture(8, 7, 13, 14), Rows({".....", "..#..", "..#..", "..#..", "..#..", "..#..", "....."}));
    Clear();
    DrawTinyNumeral(7, 10, 10);
    EXPECT_EQ(Picture(8, 7, 13, 14), Rows({".....", ".####", "....#", "...#.", "..#..", "..#..", "....."}));
    Clear();
    DrawTinyNumeral(12, 10, 10);
    EXPECT_EQ(Picture(7, 7, 15, 14),
              Rows({"........", "..#..##.", "..#.#..#", "..#...#.", "..#..#..", "..#.####", "........"}));
    Clear();
    // 13 and -1 lie outside the range of the numerals and draw nothing, while 12 above is still
    // drawn.
    DrawTinyNumeral(13, 10, 10);
    DrawTinyNumeral(-1, 10, 10);
    EXPECT_EQ(CountInk(), 0);
}

TEST_F(ToolkitDrawing, PatternedLinesAreTwoPixelDashes)
{
    Clear();
    DrawPatternedLine(0, 10, 31, 10);
    EXPECT_EQ(Picture(0, 10, 16, 11), "##..##..##..##..\n");
    Clear();
    DrawPatternedLine(10, 0, 10, 15);
    // The vertical line covers 16 pixels, 0 to 15, and half of them are inked.
    EXPECT_EQ(CountInk(), 8);
}

TEST_F(ToolkitDrawing, GroupFrameLeavesTheCaptionGap)
{
    Clear();
    // The last two arguments are the gap's offset and width. Both line ends are inked, at columns
    // 10 and 20, so the gap shows nine blank pixels rather than ten.
    DrawGroupFrame(4, 4, 40, 30, 6, 10);
    // Top line: from the left corner to left + 6, then from left + 16 on.
    EXPECT_EQ(Picture(4, 4, 40, 5), "#######.........####################\n");
    EXPECT_NE(Pixel(39, 29), 0xFFFFFFu);
    EXPECT_NE(Pixel(4, 29), 0xFFFFFFu);
}

TEST_F(ToolkitDrawing, ColorRampBar)
{
    // A bar needs room inside its frame; widths 0 to 3 cover the cases where a divisor taken from
    // the width could reach zero.
    for (SInt16 width : {0, 1, 2, 3}) {
        Clear();
        Rect r{10, 10, 20, SInt16(10 + width)};
        DrawColorRampBar(&r, 128);  // narrow bars draw nothing, and never divide by zero
        EXPECT_EQ(CountInk(), 0) << width;
    }
    Clear();
    Rect r{10, 10, 20, 50};
    DrawColorRampBar(&r, 0);
    // Two rows of 40 and two columns of 8, since the corners already belong to the rows: 96
    // pixels. Strength 0 adds no ramp inside.
    EXPECT_EQ(CountInk(), 2 * 40 + 2 * 8);  // a framed, erased box only
    Clear();
    DrawColorRampBar(&r, 256);
    // Column i = 2 at left + 1: (0, 65535 * 2 / 10, 65535); the last, w - 1: red.
    EXPECT_EQ(Pixel(11, 11), 0x0033FFu);
    EXPECT_EQ(Pixel(48, 11), 0xFF1900u);
    EXPECT_EQ(Pixel(11, 10), 0xFFFFFFu);  // rows top + 1 to bottom - 2
    EXPECT_NE(Pixel(11, 18), 0xFFFFFFu);  // the line ends on bottom - 2
    EXPECT_EQ(Pixel(11, 19), 0xFFFFFFu);
    Clear();
    DrawColorRampBar(&r, 128);  // half strength lifts every channel halfway to white
    // Red goes from 0 to 0x7F, green from 0x33 to 0x99, and blue is already full.
    EXPECT_EQ(Pixel(11, 11), 0x7F99FFu);
}

TEST_F(ToolkitDrawing, JustificationRule)
{
    UseGeneva12();
    const char *text = "Vega";  // short enough to stay inside the world at every justification
    SInt16 w = CStringWidth(text);
    // A width near zero would let the differences below pass without proving anything, so the test
    // stops here in that case.
    ASSERT_GT(w, 10);
    int left[3];
    // 1 starts the text at the given point, 0 centres it there and -1 ends it there.
    const SInt16 justs[3] = {1, 0, -1};
    for (int i = 0; i < 3; i++) {
        Clear();
        UseGeneva12();
        EXPECT_EQ(DrawCStringJustified(32, 40, justs[i], text), w);
        left[i] = Ink().left;
    }
    // Comparing two left edges cancels the blank space before the first letter, so the difference
    // is purely the shift: half the width here, the full width below.
    EXPECT_EQ(left[0] - left[1], w / 2);
    EXPECT_EQ(left[0] - left[2], w);
    // The pen ends after the text.
    Clear();
    DrawCStringJustified(5, 40, 1, text);
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 5 + w);
    EXPECT_EQ(DrawCStringJustified(5, 40, 1, ""), 0);
    EXPECT_EQ(DrawCStringJustified(5, 40, 1, nullptr), 0);
    // The two parts are placed as one text, so their joint width equals that of the undivided
    // word.
    EXPECT_EQ(DrawTwoStringsJustified(5, 40, 1, "Ve", "ga"), w);
}

TEST_F(ToolkitDrawing, NumbersAsText)
{
    // The helpers return the width they drew. Comparing it with the width of the expected text in
    // the same font checks the formatting without looking at pixels.
    UseGeneva12();
    EXPECT_EQ(DrawLongJustified(0, 40, 1, -42), CStringWidth("-42"));
    EXPECT_EQ(DrawStringLongStringJustified(0, 40, 1, "a", 7, "b"), CStringWidth("a7b"));
    EXPECT_EQ(DrawShortJustified(0, 40, 1, -32768), CStringWidth("-32768"));
    // Negative decimals round to the left of the point: -1 means tens, so 1234.6 becomes 1230.
    EXPECT_EQ(DrawRealJustified(0, 40, 1, 1234.6, -1), CStringWidth("1230"));
    EXPECT_EQ(DrawRealSuffixJustified(0, 40, 1, 2.0, 3, " AU"), CStringWidth("2.000 AU"));
    EXPECT_EQ(DrawPrefixRealSuffixJustified(0, 40, 1, "x", 1.5, 1, "y"), CStringWidth("x1.5y"));
    EXPECT_EQ(DrawRealSigDigitsSuffixJustified(0, 40, 1, 1234.5, 2, ""), CStringWidth("1.2E+03"));
}

TEST_F(ToolkitDrawing, DrawStateBracket)
{
    // A copy that was never saved restores a plain, readable state.
    TextFont(geneva);
    TextSize(9);
    RGBColor red{0xFFFF, 0, 0};
    // Red on red is deliberately unreadable, so the restore must change both colours to pass.
    RGBForeColor(&red);
    RGBBackColor(&red);
    SaveRestoreDrawState7(0);
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_EQ(qd.thePort->txFont, systemFont);
    EXPECT_EQ(qd.thePort->txSize, 12);
    // The channels are chosen to tell the result from red: its red is full where black has 0, and
    // its green is 0 where white is full.
    EXPECT_EQ(fore.red, 0);
    EXPECT_EQ(back.green, 0xFFFF);

    // Save, a second save ignored, restore to the first.
    TextFont(monaco);
    TextSize(9);
    PenSize(3, 3);
    // 1 saves and 0 restores.
    SaveRestoreDrawState(1);
    PenState pen;
    GetPenState(&pen);
    EXPECT_EQ(pen.pnSize.h, 1);  // the save sets the normal pen
    TextFont(geneva);
    TextSize(14);
    // The first record is still open, so Monaco 9 must survive this call; taking the new state
    // would bring back Geneva 14 at the restore.
    SaveRestoreDrawState(1);
    // A second copy keeps its own record.
    SaveRestoreDrawState2(1);
    TextSize(20);
    SaveRestoreDrawState2(0);
    // 14 is what the second copy saved. A record shared with the first copy would have given 9.
    EXPECT_EQ(qd.thePort->txSize, 14);
    SaveRestoreDrawState(0);
    EXPECT_EQ(qd.thePort->txFont, monaco);
    EXPECT_EQ(qd.thePort->txSize, 9);
    GetPenState(&pen);
    EXPECT_EQ(pen.pnSize.h, 3);
    PenNormal();

    // Colours only.
    RGBColor green{0, 0xFFFF, 0};
    RGBForeColor(&green);
    SaveRestoreColors(1);
    RGBForeColor(&red);
    PenSize(2, 2);
    SaveRestoreColors(0);
    GetForeColor(&fore);
    EXPECT_EQ(fore.green, 0xFFFF);
    GetPenState(&pen);
    // The pen was widened after the save and stays at 2, since this bracket covers colours alone.
    EXPECT_EQ(pen.pnSize.h, 2);
}

TEST_F(ToolkitDrawing, ColourIndicesAndOneBitScreens)
{
    RGBColor fore, back;
    SetForeBackColorIndex(15, 17, 1);
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_EQ(fore.red, 0xFFFF);
    EXPECT_EQ(back.blue, 0xFFFF);
    EXPECT_EQ(back.red, 0);

    SInt16 depth = GetCurrentScreenDepth();
    // The black and white rules depend on the recorded depth, so the test sets that to 1 instead
    // of needing such a screen. It is put back after the loop, which runs to its end even if a
    // check fails.
    SetCurrentScreenDepth(1);
    for (SInt16 i : {0, 15, 100, 239}) {
        SetForeBackColorIndex(i, i, 1);
        GetForeColor(&fore);
        GetBackColor(&back);
        // Joining the channels with OR gives 0 only if all are 0; the AND on the next line gives
        // 0xFFFF only if all are full.
        EXPECT_EQ(fore.red | fore.green | fore.blue, 0) << i;
        EXPECT_EQ(back.red & back.green & back.blue, 0xFFFF) << i;
        SetForeBackColorIndex(i, i, 0);
        GetForeColor(&fore);
        EXPECT_EQ(fore.red & fore.green & fore.blue, 0xFFFF) << i;
        SetForeColorIndex(i, 2);
        GetForeColor(&fore);
        EXPECT_EQ(fore.red, 0xFFFF) << i;  // only flag 1 asks for black
        SetBackColorIndex(i, 2);
        GetBackColor(&back);
        EXPECT_EQ(back.red, 0) << i;  // any non-zero flag asks for black
    }
    SetCurrentScreenDepth(depth);

    // The inverse goes first, so the plain reset has a white foreground to turn black again.
    ResetPenAndColorsInverse();
    GetForeColor(&fore);
    EXPECT_EQ(fore.red, 0xFFFF);
    ResetPenAndColors();
    GetForeColor(&fore);
    EXPECT_EQ(fore.red, 0);
}

TEST_F(ToolkitDrawing, ColourArithmetic)
{
    RGBColor c{0x8000, 0x4000, 0x2000};
    // Doubling 0x8000 gives 0x10000, one more than a channel holds, so it is pinned at 0xFFFF
    // instead of wrapping to 0.
    ScaleColorValue(&c, 2.0);
    EXPECT_EQ(c.red, 0xFFFF);
    RGBColor d{0xFFFF, 0, 0};
    ScaleColorValue(&d, -3.0);
    EXPECT_EQ(d.red | d.green | d.blue, 0);
    RGBColor e{0xFFFF, 0x0000, 0x0000};
    // Mode 0 rewrites the colour passed in, unlike mode 1 further down, which leaves it alone and
    // sets the foreground.
    ApplyGrayColor(&e, 0);
    EXPECT_EQ(e.red, e.green);
    EXPECT_EQ(e.green, e.blue);
    RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    ApplyInvertedValueColor(&white, 0);
    EXPECT_EQ(white.red, 0);
    RGBColor blue{0, 0, 0xFFFF}, fore;
    ApplyGrayColor(&blue, 1);  // mode > 0: the grey becomes the foreground
    GetForeColor(&fore);
    EXPECT_EQ(fore.red, fore.blue);
    EXPECT_EQ(blue.blue, 0xFFFF);  // the argument stays
}

TEST(SharedOffscreen, MadeOnFirstUseWithItsUserRecord)
{
    // Without the fixture nothing has prepared a port yet, so this must come before the offscreen
    // calls.
    InitGraf(&qd.thePort);
    ASSERT_TRUE(CreateSharedOffscreen());
    GWorldPtr world = GetSharedOffscreen();
    ASSERT_NE(world, nullptr);
    Rect bounds;
    GetPortBounds(world, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 2048);
    EXPECT_EQ(bounds.bottom - bounds.top, 1536);
    // A second create succeeds but keeps the existing world, as the unchanged pointer shows.
    EXPECT_TRUE(CreateSharedOffscreen());
    EXPECT_EQ(GetSharedOffscreen(), world);
    EXPECT_EQ(GetSharedOffscreenDepth(), GetCurrentScreenDepth());
    SetSharedOffscreenUser(kSharedUserSatelliteMap);
    EXPECT_EQ(GetSharedOffscreenUser(), 17);
    DisposeSharedOffscreen();
    // Disposing also clears the user record, so a world made later does not inherit the old owner.
    EXPECT_EQ(GetSharedOffscreenUser(), 0);
    // Made again on its next use.
    EXPECT_NE(GetSharedOffscreen(), nullptr);
    // Disposes of the world that the previous check has just made.
    DisposeSharedOffscreen();
    Rect screen;
    GetMainScreenRect(&screen);
    EXPECT_EQ(GetScreenArea(), (screen.right - screen.left) * (screen.bottom - screen.top));
    EXPECT_GE(GetDeepestScreenDepth(), 2);
}

}  // namespace
