// Text: the font map, whole-pixel metrics, and drawing through the text modes.
#include "qd_test_support.h"
#include "toolbox/fonts.h"
#include "toolbox/fonts_macroman.h"
#include "toolbox/quickdraw_internal.h"

#include <cstring>

using TextTest = QDWorld;

namespace {
const unsigned char *P(const char *s)
{
    static unsigned char buf[8][256];
    static int next = 0;
    unsigned char *b = buf[next++ % 8];
    b[0] = UInt8(std::strlen(s));
    std::memcpy(b + 1, s, b[0]);
    return b;
}
}  // namespace

TEST_F(TextTest, WidthsAreWholePixelsAndAddUp)
{
    for (SInt16 font : {systemFont, geneva, monaco, times, helvetica, courier, symbol}) {
        TextFont(font);
        for (SInt16 size : {9, 10, 12, 18}) {
            TextSize(size);
            const char *s = "Jupiter 12h 34m \xA1";
            int sum = 0;
            for (const char *c = s; *c; ++c) sum += CharWidth(*c);
            EXPECT_EQ(StringWidth(P(s)), sum) << font << "/" << size;
            EXPECT_EQ(TextWidth(s, 0, SInt16(std::strlen(s))), sum);
            EXPECT_EQ(TextWidth(s, 8, 3), CharWidth('1') + CharWidth('2') + CharWidth('h'));
            EXPECT_GT(sum, int(std::strlen(s)) * size / 4) << font << "/" << size;
            FontInfo fi;
            GetFontInfo(&fi);
            EXPECT_GE(fi.ascent + fi.descent, size - 1);
            EXPECT_LE(fi.ascent + fi.descent, size * 2);
        }
    }
    TextFont(monaco);
    TextSize(9);
    EXPECT_EQ(CharWidth('i'), CharWidth('W')) << "Monaco is monospaced";
    TextFont(geneva);
    TextFace(bold);
    int boldW = StringWidth(P("Saturn"));
    TextFace(normal);
    EXPECT_GE(boldW, StringWidth(P("Saturn")));
    int plain = StringWidth(P("Mars"));
    TextFace(extend);
    EXPECT_EQ(StringWidth(P("Mars")), plain + 4);
    TextFace(normal);
    EXPECT_EQ(CharWidth('\r'), 0);
}

TEST_F(TextTest, FontNumbersNamesAndTheSymbolFont)
{
    SInt16 n = -1;
    GetFNum(P("times"), &n);
    EXPECT_EQ(n, times);
    GetFNum(P("Nonesuch"), &n);
    EXPECT_EQ(n, 0);
    Str255 name;
    GetFontName(monaco, name);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(name + 1), name[0]), "Monaco");
    EXPECT_EQ(CountFontFamilies(), 8);
    GetIndFontName(1, name);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(name + 1), name[0]), "Chicago");
    EXPECT_EQ(FontCharacter(symbol, 'a'), 0x3B1u);
    EXPECT_EQ(FontCharacter(symbol, 'W'), 0x3A9u);
    EXPECT_EQ(FontCharacter(geneva, 'a'), uint32_t('a'));
    EXPECT_EQ(FontCharacter(geneva, 0xA1), 0xB0u) << "Mac Roman degree sign";
    EXPECT_EQ(FontHostFamily(helvetica), "Liberation Sans");
    EXPECT_EQ(Utf8ToMacRoman("12\xC2\xB0 \xE2\x80\x94"), "12\xA1 \xD1");
    unsigned char mr[] = {'A', 0xA1, 0x8E};
    EXPECT_EQ(MacRomanToUtf8(mr, 3), "A\xC2\xB0\xC3\xA9");
    EXPECT_EQ(Utf8ToMacRoman("\xE4\xB8\xAD\xFF"), "??");
}

TEST_F(TextTest, DrawingAdvancesThePenAndStaysNearTheBaseline)
{
    TextFont(geneva);
    TextSize(12);
    MoveTo(5, 30);
    DrawString(P("Vega"));
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 5 + StringWidth(P("Vega")));
    EXPECT_EQ(pen.v, 30);
    FontInfo fi;
    GetFontInfo(&fi);
    int ink = CountInk();
    EXPECT_GT(ink, 20);
    EXPECT_EQ(CountInk(0, 30 - fi.ascent - 1, 64, 30 + fi.descent + 1), ink) << "ink between ascent and descent";
    EXPECT_EQ(CountInk(0, 0, 4, 64), 0);

    // Drawing the same text again in srcXor removes it exactly where it was opaque;
    // srcCopy paints the back colour behind the glyphs.
    Clear();
    TextMode(srcCopy);
    RGBColor blue{0, 0, 0xFFFF};
    RGBBackColor(&blue);
    MoveTo(5, 30);
    DrawString(P("  "));
    EXPECT_EQ(Pixel(6, 28), 0x0000FFu);
    // A hidden pen draws nothing but still moves.
    Clear();
    HidePen();
    MoveTo(5, 30);
    DrawChar('X');
    ShowPen();
    EXPECT_EQ(CountInk(), 0);
    GetPen(&pen);
    EXPECT_EQ(pen.h, 5 + CharWidth('X'));
    // Underline draws a line the width of the text.
    Clear();
    TextMode(srcOr);
    TextFace(underline);
    MoveTo(5, 30);
    DrawString(P("   "));
    int w = StringWidth(P("   "));
    EXPECT_EQ(CountInk(), w);
    // Text is clipped like everything else.
    Clear();
    TextFace(normal);
    Rect clip{0, 0, 64, 10};
    ClipRect(&clip);
    MoveTo(12, 30);
    DrawString(P("WWW"));
    EXPECT_EQ(CountInk(), 0);
}

TEST_F(TextTest, SameTextGivesTheSamePixels)
{
    TextFont(times);
    TextSize(14);
    MoveTo(2, 20);
    DrawString(P("Orion 5\xA1"));
    std::string first = Picture(0, 0, 64, 30);
    Clear();
    TextFont(times);
    TextSize(14);
    MoveTo(2, 20);
    DrawString(P("Orion 5\xA1"));
    EXPECT_EQ(Picture(0, 0, 64, 30), first);
}

// A text is drawn from its kept mask the next time: the same pixels wherever
// it stands, each face its own, whether the port's edge cut it or not.
TEST_F(TextTest, RepeatedTextKeepsItsPixelsAndFace)
{
    auto pixels = [this](int left, int top) {
        std::vector<uint32_t> p;
        for (int v = top; v < top + 24; ++v)
            for (int h = left; h < left + 56; ++h) p.push_back(Pixel(h, v));
        return p;
    };
    auto draw = [this](int h, int v, Style face) {
        Clear();
        TextFont(times);
        TextSize(12);
        TextFace(face);
        MoveTo(SInt16(h), SInt16(v));
        DrawString(P("Deneb 7\xA5"));
        TextFace(normal);
    };
    draw(-20, 40, normal);  // cut by the left edge
    draw(3, 18, normal);
    const std::vector<uint32_t> plain = pixels(0, 0);
    draw(3, 18, outline);
    const std::vector<uint32_t> hollow = pixels(0, 0);
    EXPECT_NE(plain, hollow);
    draw(5, 38, normal);
    EXPECT_EQ(pixels(2, 20), plain);
    draw(5, 38, outline);
    EXPECT_EQ(pixels(2, 20), hollow);
    draw(-20, 40, normal);  // cut again
    draw(3, 18, normal);
    EXPECT_EQ(pixels(0, 0), plain);
    // Cut by the left edge, the part shown is that of the text drawn whole,
    // hollow letters' edges too.
    for (Style face : {normal, outline}) {
        draw(3, 18, face);
        const std::vector<uint32_t> whole = pixels(0, 0);
        draw(-20, 40, face);
        int wrong = 0, ink = 0;
        for (int v = 0; v < 24; ++v)
            for (int h = 23; h < 56; ++h) {
                wrong += Pixel(h - 23, v + 22) != whole[size_t(v) * 56 + size_t(h)];
                ink += whole[size_t(v) * 56 + size_t(h)] != 0xFFFFFFu;
            }
        EXPECT_EQ(wrong, 0) << "face " << int(face);
        EXPECT_GT(ink, 40);
    }
}

// Text blends its colour into each pixel by the glyphs' coverage through the
// port's text mode. The coverage is read back from the text drawn black on
// white; then, over a ground of differing pixels (the top byte set too), each
// mode must leave every pixel as the pixel-by-pixel transfer does.
TEST_F(TextTest, EveryModeBlendsLikeThePixelTransfer)
{
    PixMapHandle pm = GetGWorldPixMap(world_);
    auto raw = [&](int h, int v) -> uint32_t & {
        return reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h];
    };
    auto ground = [](int h, int v) { return 0xA5000000u | (uint32_t(h * 37 + v * 91) * 0x010203u & 0xFFFFFF); };
    auto draw = [] {
        TextFont(times);
        TextSize(14);
        MoveTo(3, 30);
        DrawString(P("Wega 7\xA1"));
    };
    draw();
    uint8_t coverage[64][64];
    int partial = 0;
    for (int v = 0; v < 64; ++v)
        for (int h = 0; h < 64; ++h) {
            coverage[v][h] = uint8_t(255 - (raw(h, v) & 0xFF));
            partial += coverage[v][h] > 0 && coverage[v][h] < 255;
        }
    ASSERT_GT(partial, 20) << "the glyphs' edges are antialiased";

    const RGBColor fore{0x1234, 0x9A00, 0xE7FF}, back{0x4000, 0x80FF, 0xC011}, op{0x8000, 0x4000, 0xC000};
    for (SInt16 mode : {srcOr, srcXor, srcBic, notSrcCopy, notSrcOr, notSrcXor, notSrcBic, patOr, patBic,
                        grayishTextOr, blend, addMax, transparent, hilite}) {
        for (int v = 0; v < 64; ++v)
            for (int h = 0; h < 64; ++h) raw(h, v) = ground(h, v);
        RGBForeColor(&fore);
        RGBBackColor(&back);
        OpColor(&op);
        TextMode(mode);
        draw();
        const Transfer t = PortTransfer(reinterpret_cast<GrafPtr>(world_), mode, qd.black);
        int wrong = 0;
        for (int v = 0; v < 64; ++v)
            for (int h = 0; h < 64; ++h) {
                uint32_t want = ground(h, v);
                ApplyCoverage(t, &want, coverage[v][h]);
                wrong += raw(h, v) != want;
            }
        EXPECT_EQ(wrong, 0) << "mode " << mode;
    }
    TextMode(srcOr);
}

// The run blend (two pixels at a time, one for an odd end) against the
// pixel-by-pixel transfer: every coverage from 1 to 255 over grounds whose
// three channels and top byte differ, for colours at the channels' ends too.
TEST_F(TextTest, CoverageRunsMixLikeThePixelTransfer)
{
    uint8_t coverage[255];
    for (int i = 0; i < 255; ++i) coverage[i] = uint8_t(i + 1);
    Transfer t = PortTransfer(reinterpret_cast<GrafPtr>(world_), srcOr, qd.black);
    for (uint32_t colour : {0x000000u, 0xFFFFFFu, 0x00FF00u, 0xFF00FFu, 0x123456u, 0x80FF7Fu, 0xC0017Eu, 0xA5FE0102u}) {
        t.fg = colour;
        int wrong = 0;
        for (uint32_t d = 0; d < 256; ++d) {
            uint32_t row[256], want[256];
            for (int i = 0; i < 256; ++i) {
                const uint32_t g = (d + uint32_t(i) * 7) & 0xFF;
                row[i] = want[i] = (g * 0x3Bu & 0xFF) | (((255 - g) & 0xFF) << 8) | (d << 16) | (uint32_t(i) << 24);
            }
            // From an odd start too: runs begin anywhere in a row.
            MixCoverageRun(colour, row + (d & 1), coverage, 255);
            for (int i = 0; i < 255; ++i) ApplyCoverage(t, &want[i + (d & 1)], coverage[i]);
            for (int i = 0; i < 256; ++i) wrong += row[i] != want[i];
        }
        EXPECT_EQ(wrong, 0) << std::hex << colour;
    }
}

// The same bytes in another font, size, face or space extra are another
// text: each is drawn with its own pixels, first and again. A mode changes
// only how the same glyphs are blended.
TEST_F(TextTest, KeptTextsAreKeptApartByTheirFontState)
{
    struct State {
        SInt16 font, size;
        Style face;
        Fixed spExtra;
        SInt16 mode;
    };
    const State states[] = {
        {times, 12, normal, 0, srcOr},        {geneva, 12, normal, 0, srcOr},    {times, 10, normal, 0, srcOr},
        {times, 12, bold, 0, srcOr},          {times, 12, italic, 0, srcOr},     {times, 12, outline, 0, srcOr},
        {times, 12, normal, 0x30000, srcOr},  {times, 12, normal, 0, notSrcOr},  {times, 12, normal, 0, srcXor},
    };
    auto draw = [this](const State &s) {
        Clear();
        TextFont(s.font);
        TextSize(s.size);
        TextFace(s.face);
        SpaceExtra(s.spExtra);
        TextMode(s.mode);
        MoveTo(4, 30);
        DrawString(P("Algol b Per"));
        Point pen;
        GetPen(&pen);
        std::string p = Picture(0, 0, 64, 64) + std::to_string(pen.h);
        TextFace(normal);
        SpaceExtra(0);
        TextMode(srcOr);
        return p;
    };
    std::vector<std::string> first;
    for (const State &s : states) first.push_back(draw(s));
    for (size_t i = 0; i < first.size(); ++i) {
        for (size_t j = 0; j < i; ++j) EXPECT_NE(first[i], first[j]) << "states " << j << " and " << i;
        EXPECT_EQ(draw(states[i]), first[i]) << "state " << i << " drawn again";
    }
}

// Past a few thousand texts the kept ones are let go and kept afresh: every
// text still comes out as it did the first time.
TEST_F(TextTest, ManyTextsStillDrawAsBefore)
{
    TextFont(geneva);
    TextSize(9);
    auto draw = [this](int i) {
        Clear();
        const std::string text = "NGC " + std::to_string(i);
        MoveTo(2, 20);
        DrawText(text.data(), 0, SInt16(text.size()));
        return Picture(0, 8, 64, 24);
    };
    std::vector<std::string> first;
    for (int i = 0; i < 5000; ++i) {
        std::string p = draw(i);
        if (i % 500 == 0) first.push_back(p);
    }
    for (int i = 0; i < 5000; i += 500) EXPECT_EQ(draw(i), first[size_t(i / 500)]) << i;
}

// A text longer than a Pascal string is kept and drawn whole like a short
// one; one longer than the port is cut each time and still comes out the
// same; an empty text draws nothing and leaves the pen.
TEST_F(TextTest, LongAndEmptyTexts)
{
    constexpr int kWide = 2400, kTop = 15, kBottom = 36;
    GWorldPtr wide = nullptr;
    Rect r{0, 0, 40, kWide};
    ASSERT_EQ(NewGWorld(&wide, 32, &r, nullptr, nullptr, 0), noErr);
    CGrafPtr saved;
    GDHandle device;
    GetGWorld(&saved, &device);
    SetGWorld(wide, nullptr);
    // The rows around the baseline, each from column `from` on, as long as
    // the port less 40.
    auto rows = [&](int from) {
        std::vector<uint32_t> p;
        PixMapHandle pm = GetGWorldPixMap(wide);
        for (int v = kTop; v < kBottom; ++v) {
            const uint32_t *row = reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm));
            p.insert(p.end(), row + from, row + from + kWide - 40);
        }
        return p;
    };
    auto ink = [](const std::vector<uint32_t> &p) { return p.size() - size_t(std::count(p.begin(), p.end(), 0xFFFFFFu)); };
    std::string text;
    while (text.size() < 300) text += "Sirius 9\xA1 ";
    auto drawAt = [&](int h, int count) {
        EraseRect(&r);
        MoveTo(SInt16(h), 30);
        DrawText(text.data(), 0, SInt16(count));
        Point pen;
        GetPen(&pen);
        return pen.h - h;
    };
    TextFont(geneva);
    TextSize(10);
    const int n = int(text.size());
    const int width = TextWidth(text.data(), 0, SInt16(n));
    ASSERT_LT(width, kWide - 100);
    EXPECT_EQ(drawAt(10, n), width);
    const std::vector<uint32_t> at10 = rows(0);
    EXPECT_GT(ink(at10), size_t(n));
    EXPECT_EQ(drawAt(30, n), width);
    EXPECT_EQ(rows(20), at10) << "the kept text, 20 pixels on";

    // Cut by the port's right edge: drawn afresh, the same twice, inked to the edge.
    while (text.size() < 2000) text += text;
    drawAt(5, 1800);
    const std::vector<uint32_t> cut = rows(40);
    EXPECT_GT(ink(cut), ink(at10) / 2);
    drawAt(5, 1800);
    EXPECT_EQ(rows(40), cut);

    EraseRect(&r);
    MoveTo(7, 30);
    DrawText(text.data(), 0, 0);
    DrawString(P(""));
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 7);
    EXPECT_EQ(ink(rows(0)), 0u);
    SetGWorld(saved, device);
    DisposeGWorld(wide);
}
