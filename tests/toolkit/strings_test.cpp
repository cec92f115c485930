// Parsing, string conversion, case-blind matching, flag words and rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "toolkit/cstrings.h"
#include "toolkit/flagwords.h"
#include "toolkit/parsing.h"
#include "toolkit/rectpoints.h"

namespace {

TEST(Parsing, RealAcceptsNumbersAndRejectsTheRest)
{
    // Parsing stops at the first character that can't continue the number, so "1,000" gives 1 and
    // "7 km" gives 7. The last row is refused for its size, yet its value is still stored.
    const struct {
        const char *text;
        bool ok;
        double value;
    } cases[] = {
        {"12.5", true, 12.5}, {" -.5", true, -0.5},   {"+3e2", true, 300.0}, {"1,000", true, 1.0},
        {"7 km", true, 7.0},  {"-1e20", true, -1e20}, {"2e20", false, 2e20},
    };
    for (const auto &c : cases) {
        // No row expects -99, so an output left unwritten would show.
        double out = -99.0;
        EXPECT_EQ(ParseReal(c.text, &out) != 0, c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
    // Here no number is found, and the output must keep its 42. The C library's strtod would
    // accept "inf", "nan" and the leading tab, so it can't stand in for this parser unguarded.
    for (const char *bad : {"", "+", ".", "abc", " -x", "inf", "nan", "\t5", "+-1", "-.x"}) {
        double out = 42.0;
        EXPECT_FALSE(ParseReal(bad, &out)) << bad;
        EXPECT_EQ(out, 42.0) << bad;
    }
}

TEST(Parsing, LongRoundsAndStopsShortOfTheLimits)
{
    // Halves round away from zero: 12.5 gives 13 and -0.5 gives -1. The largest magnitude accepted
    // is 2147483646, one short of the positive limit.
    const struct {
        const char *text;
        bool ok;
        SInt32 value;
    } cases[] = {
        {"12.5", true, 13},
        {"-0.5", true, -1},
        {"3e2", true, 300},
        {"1,000", true, 1},
        {"2147483646", true, 2147483646},
        {"-2147483646", true, -2147483646},
        {"2147483647", false, 7},
        {"-2147483647", false, 7},
        {"x", false, 7},
    };
    for (const auto &c : cases) {
        // Unlike ParseReal, a value out of range leaves the output alone, so the refused rows
        // expect this 7.
        SInt32 out = 7;
        EXPECT_EQ(ParseLong(c.text, &out) != 0, c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(StringConversion, RoundTripAndLongTexts)
{
    char buffer[400] = "Sirius";
    EXPECT_EQ(CToPStringInPlace(buffer), buffer);
    // The length byte takes the first place and the text moves up by one, into the room of the
    // terminator; "Sirius" fills seven bytes in both forms.
    EXPECT_EQ(buffer[0], 6);
    EXPECT_EQ(std::memcmp(buffer + 1, "Sirius", 6), 0);
    PToCStringInPlace(buffer);
    EXPECT_STREQ(buffer, "Sirius");

    // 300 characters: the length-prefixed form keeps the first 255.
    std::memset(buffer, 'a', 300);
    buffer[300] = 0;
    // Marks the first character, so the checks below can tell that the start of the text was kept
    // and the tail dropped.
    buffer[0] = 'b';
    CToPStringInPlace(buffer);
    // The cast is needed where char is signed, since the length byte would otherwise read as -1.
    EXPECT_EQ(UInt8(buffer[0]), 255);
    EXPECT_EQ(buffer[1], 'b');
    PToCStringInPlace(buffer);
    EXPECT_EQ(std::strlen(buffer), 255u);
    EXPECT_EQ(buffer[0], 'b');

    char empty[4] = "";
    CToPStringInPlace(empty);
    EXPECT_EQ(empty[0], 0);
}

TEST(Matching, PrefixIgnoresLetterCaseAndStopsAtTheEnd)
{
    EXPECT_TRUE(MatchPrefixNoCase("betelgeuse", "BETELGEUSE and more"));
    EXPECT_TRUE(MatchPrefixNoCase("", "anything"));
    EXPECT_TRUE(MatchPrefixNoCase("", ""));
    // The whole pattern has to be found, so a text that ends first is no match.
    EXPECT_FALSE(MatchPrefixNoCase("betelgeuse", "BETEL"));
    // A space must not pass for the terminator (they differ only in 0x20).
    EXPECT_FALSE(MatchPrefixNoCase("M ", "M"));
    EXPECT_FALSE(MatchPrefixNoCase("Vega", "Vegb"));
}

TEST(Matching, SubstringsAndWholeWords)
{
    const char *text = "Alpha Centauri, the \"nearest\" star";
    EXPECT_TRUE(ContainsSubstring("centaur", text, 30));
    EXPECT_FALSE(ContainsSubstring("centaur", text, 5));  // starts at offset 6
    // The number is the last offset at which a match may start, itself included: 5 misses and 6
    // finds.
    EXPECT_TRUE(ContainsSubstring("centaur", text, 6));
    EXPECT_TRUE(ContainsWholeWord("centauri", text, 30));
    // The "i" that follows makes this only part of a word; below, the quotation marks count as
    // word boundaries, and "tar" fails because of the "s" before it.
    EXPECT_FALSE(ContainsWholeWord("centaur", text, 30));
    EXPECT_TRUE(ContainsWholeWord("NEAREST", text, 30));
    EXPECT_TRUE(ContainsWholeWord("star", text, 40));
    EXPECT_FALSE(ContainsWholeWord("tar", text, 40));
    // Offsets past the text's end are not read, whatever n says.
    EXPECT_FALSE(ContainsSubstring("x", "ab", 1000));
    EXPECT_TRUE(ContainsSubstring("", "ab", 1000));
    EXPECT_FALSE(ContainsWholeWord(" ", "ab", 1000));
    // A negative limit leaves no offset to try.
    EXPECT_FALSE(ContainsSubstring("a", "ab", -1));
}

TEST(Strings, TrimCopyCompare)
{
    char s[16] = "Mars   ";
    TrimTrailingBlanks(s);
    EXPECT_STREQ(s, "Mars");
    char t[16] = "ab  cd  ";
    // Only the first four characters, "ab" and two blanks, are looked at. The terminator then
    // lands at offset 2, which also cuts off "cd".
    TrimTrailingBlanksN(t, 4);
    EXPECT_STREQ(t, "ab");
    // The 'x' lies beyond the length of 3. The destination starts as zeros, so a copy that ran too
    // far would show in the fifth byte compared below.
    unsigned char from[8] = {3, 'S', 'u', 'n', 'x'};
    unsigned char to[8] = {};
    CopyPString(to, from);
    EXPECT_EQ(std::memcmp(to, "\x03Sun\0", 5), 0);
    EXPECT_TRUE(EqualCStrings("Moon", "Moon"));
    EXPECT_FALSE(EqualCStrings("Moon", "moon"));
}

TEST(FlagWords, BitsMasksAndSwaps)
{
    SInt32 w = 0;
    SetFlagBit(&w, 31);
    SetFlagBit(&w, 0);
    EXPECT_EQ(UInt32(w), 0x80000001u);
    EXPECT_TRUE(TestFlagBit(w, 31));
    ToggleFlagBit(&w, 0);
    ClearFlagBit(&w, 31);
    EXPECT_EQ(w, 0);
    // Bit numbers outside 0 to 31 must be ignored and not wrap round to bits 0 and 31. The test of
    // bit 40 uses a word with all bits set, so only the range check can make it false.
    SetFlagBit(&w, 32);
    SetFlagBit(&w, -1);
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(TestFlagBit(-1, 40));
    SetFlagMask(&w, true, 0x30);
    EXPECT_EQ(w, 0x30);
    ToggleFlagMask(&w, 0x11);  // one of them set: clear both
    EXPECT_EQ(w, 0x20);
    ToggleFlagMask(&w, 0x05);  // none set: set both
    EXPECT_EQ(w, 0x25);

    UInt16 a = 0x1234;
    UInt32 b = 0x12345678;
    UInt64 c = 0x0102030405060708ull;
    SwapBytes16(&a);
    SwapBytes32(&b);
    SwapBytes64(&c);
    EXPECT_EQ(a, 0x3412);
    EXPECT_EQ(b, 0x78563412u);
    EXPECT_EQ(c, 0x0807060504030201ull);
}

TEST(Rectangles, Arithmetic)
{
    Rect r{10, 20, 40, 60};  // top, left, bottom, right
    EXPECT_EQ(RectWidth(&r), 40);
    EXPECT_EQ(RectHeight(&r), 30);
    // Sides of 40 and 30 give exactly 50, so no rounding enters.
    EXPECT_EQ(RectDiagonal(&r), 50);
    EXPECT_EQ(RectCenterH(&r), 40);
    EXPECT_EQ(RectCenterV(&r), 25);
    // The sum of the two distances, 4 and 3, not the straight line.
    EXPECT_EQ(PointDistanceL1(Point{1, 2}, Point{-3, 5}), 7);
    // The top left corner stays put: 40 by 30 becomes 60 by 45, so right is 80 and bottom 55.
    ScaleRectSize(&r, 1.5);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 80);
    EXPECT_EQ(r.bottom, 55);
    Rect bounds{0, 0, 50, 50};
    // Right and bottom are cut back to the bounds, and the result is true because an area remains;
    // the rectangle below shares none and gives false.
    EXPECT_TRUE(PinRectToRect(&r, &bounds));
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 50);
    Rect outside{60, 60, 70, 70};
    EXPECT_FALSE(PinRectToRect(&outside, &bounds));
}

}  // namespace
