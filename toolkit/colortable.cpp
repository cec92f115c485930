/*
 * Holds the live colour table, its built-in defaults and the arithmetic for blending and
 * legibility. The table is filled from the constant palette at start-up, and drawing code then
 * reads it through the entry functions, which check the index. Colour editing goes through
 * gColorEdit: BeginColorEdit takes two snapshots of the object colours, ApplyColorEdit writes the
 * working one to the table and RevertColorEdit the backup. BeginColorEdit has to come first, since
 * both others overwrite all the object colours.
 */
#include "toolkit/colortable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/angles.h"

namespace {

constexpr RGBColor C(UInt16 r, UInt16 g, UInt16 b) { return RGBColor{r, g, b}; }

// Positions matter: kObjectDefaults and the ColorEntry names refer to these colours by index, and
// FindPaletteMatch searches the first 64 in this order.
constexpr std::array<RGBColor, 86> kPalette = {
    C(0x0000, 0x0000, 0x0000), C(0xFFFF, 0xFFFF, 0xFFFF), C(0xEEEE, 0xEEEE, 0xEEEE), C(0xDDDD, 0xDDDD, 0xDDDD),
    C(0xD000, 0xD000, 0xD000), C(0xBBBB, 0xBBBB, 0xBBBB), C(0xAAAA, 0xAAAA, 0xAAAA), C(0x9999, 0x9999, 0x9999),
    C(0x8888, 0x8888, 0x8888), C(0x7777, 0x7777, 0x7777), C(0x6666, 0x6666, 0x6666), C(0x5555, 0x5555, 0x5555),
    C(0x4444, 0x4444, 0x4444), C(0x2222, 0x2222, 0x2222), C(0x1111, 0x1111, 0x1111), C(0xFFFF, 0x0000, 0x0000),
    C(0x0000, 0xFFFF, 0x0000), C(0x0000, 0x0000, 0xFFFF), C(0x0000, 0xFFFF, 0xFFFF), C(0xFFFF, 0x0000, 0xFFFF),
    C(0xFFFF, 0xFFFF, 0x0000), C(0xFFFF, 0xFFFF, 0x8888), C(0xEEEE, 0xFFFF, 0x4444), C(0xCCCC, 0xFFFF, 0x0000),
    C(0x9999, 0xFFFF, 0x9999), C(0x6666, 0xEEEE, 0x6666), C(0x0000, 0xAAAA, 0x4444), C(0x0000, 0x6666, 0x2222),
    C(0x3333, 0x9999, 0x9999), C(0x3333, 0xAAAA, 0xDDDD), C(0x0000, 0xBBBB, 0xFFFF), C(0x6666, 0xCCCC, 0xFFFF),
    C(0xAAAA, 0xEEEE, 0xFFFF), C(0x9999, 0xEEEE, 0xCCCC), C(0x9999, 0xCCCC, 0x9999), C(0x9999, 0x9999, 0x6666),
    C(0x9999, 0x6666, 0x0000), C(0x5555, 0x0000, 0x0000), C(0x8888, 0x0000, 0x0000), C(0xAAAA, 0x0000, 0x0000),
    C(0xCCCC, 0x0000, 0x3333), C(0xFFFF, 0x4444, 0x4444), C(0xFFFF, 0x7777, 0x5555), C(0xFFFF, 0x9999, 0x5555),
    C(0xFFFF, 0xAAAA, 0x4444), C(0xFFFF, 0xBBBB, 0x3333), C(0xFFFF, 0xCCCC, 0x5555), C(0xFFFF, 0xDDDD, 0x6666),
    C(0xEEEE, 0xBBBB, 0x8888), C(0xEEEE, 0xAAAA, 0x9999), C(0xEEEE, 0x9999, 0xAAAA), C(0xEEEE, 0x9999, 0xEEEE),
    C(0xEEEE, 0x8888, 0xDDDD), C(0xEEEE, 0x6666, 0xAAAA), C(0xDDDD, 0x5555, 0x9999), C(0xCCCC, 0x3333, 0x8888),
    C(0xAAAA, 0x2222, 0x6666), C(0x8888, 0x1111, 0x8888), C(0x6666, 0x0000, 0x9999), C(0x3333, 0x0000, 0x9999),
    C(0x0000, 0x0000, 0x9999), C(0x0000, 0x0000, 0x6666), C(0x0000, 0x0000, 0x4444), C(0x0000, 0x0000, 0x2222),
    C(0x0000, 0x0000, 0x1900), C(0x0000, 0x1900, 0x0000), C(0x1900, 0x0000, 0x0000), C(0x0000, 0x1900, 0x1900),
    C(0x1900, 0x1900, 0x0000), C(0x1900, 0x0000, 0x1900), C(0xCCCC, 0xCCCC, 0xFFFF), C(0x1800, 0x1800, 0x2800),
    C(0x1000, 0x1000, 0x2400), C(0x0000, 0x0000, 0x2000), C(0x0000, 0x5555, 0x9999), C(0x0000, 0x0000, 0x3333),
    C(0x0000, 0x5555, 0x0000), C(0x0000, 0x3333, 0x0000), C(0xFFFF, 0xFFFF, 0xCCCC), C(0x0000, 0x0000, 0x0000),
    C(0x6666, 0x6666, 0x5555), C(0x7777, 0x7777, 0x5555), C(0xAAAA, 0xAAAA, 0x8888), C(0xCCCC, 0xCCCC, 0xAAAA),
    C(0x9999, 0x9999, 0x8888), C(0x8888, 0x8888, 0x7777),
};

// Palette index of each object colour's default, entries 100..239.
constexpr std::array<UInt8, kObjectColorCount> kObjectDefaults = {
    32, 73, 26, 76, 27, 12, 31, 62, 9,  16,  // 100..109
    15, 20, 30, 42, 16, 1,  1,  1,  1,  1,   // 110..119
    22, 46, 53, 26, 41, 43, 48, 25, 29, 33,  // 120..129
    5,  54, 39, 58, 3,  40, 16, 57, 16, 15,  // 130..139
    9,  1,  1,  1,  1,  1,  1,  1,  1,  1,   // 140..149
    28, 27, 29, 17, 58, 56, 31, 28, 57, 29,  // 150..159
    74, 0,  58, 75, 60, 29, 28, 19, 1,  1,   // 160..169
    1,  1,  1,  1,  1,  1,  1,  1,  1,  1,   // 170..179
    19, 71, 72, 55, 19, 16, 62, 9,  20, 15,  // 180..189
    44, 40, 30, 42, 18, 17, 57, 60, 1,  1,   // 190..199
    1,  1,  1,  1,  1,  1,  1,  1,  1,  1,   // 200..209
    20, 31, 41, 41, 24, 1,  19, 23, 31, 33,  // 210..219
    30, 18, 40, 55, 54, 54, 20, 18, 16, 28,  // 220..229
    42, 23, 30, 16, 1,  1,  1,  1,  1,  1,   // 230..239
};

CColorTable MakeInitialTable()
{
    CColorTable t{};
    // This pass covers the whole table, and PaletteColor gives black beyond the palette, so
    // entries 86..99 stay black. The second pass then replaces 100 and up with the object
    // defaults.
    for (SInt16 i = 0; i < kColorTableSize; i++) t.entry[size_t(i)] = PaletteColor(i);
    for (SInt16 k = 0; k < kObjectColorCount; k++)
        t.entry[size_t(kFirstObjectColor + k)] = kPalette[kObjectDefaults[size_t(k)]];
    return t;
}

bool ValidIndex(SInt16 i) { return i >= 0 && i < kColorTableSize; }

UInt16 BlendChannel(UInt16 a, UInt16 b, double t)
{
    double v = a * (1.0 - t) + b * t;
    // Limiting v before rounding keeps a t far outside 0..1 from overflowing SInt32; the limits
    // lie one step beyond the channel range, and the next line pins the result. Halfway from 0 to
    // 65535 is 32767.5, which gives 32768.
    SInt32 r = RoundToLong(v < -1.0 ? -1.0 : (v > 65536.0 ? 65536.0 : v));
    return UInt16(r < 0 ? 0 : (r > 65535 ? 65535 : r));
}

}  // namespace

RGBColor PaletteColor(SInt16 i)
{
    // Reads the constant palette, so changes made with SetColorEntry do not show here.
    if (i >= 0 && i < SInt16(kPalette.size())) return kPalette[size_t(i)];
    return RGBColor{0, 0, 0};
}

CColorTable gColorTable = MakeInitialTable();
// All black until BeginColorEdit fills it.
CColorEdit gColorEdit{};

void SetColorEntry(SInt16 i, const RGBColor *rgb)
{
    if (ValidIndex(i) && rgb != nullptr) gColorTable.entry[size_t(i)] = *rgb;
}

void GetColorEntry(RGBColor *rgb, SInt16 i)
{
    if (rgb == nullptr) return;
    *rgb = ValidIndex(i) ? gColorTable.entry[size_t(i)] : RGBColor{0, 0, 0};
}

RGBColor ColorEntry(SInt16 i)
{
    RGBColor c;
    GetColorEntry(&c, i);
    return c;
}

void CopyColorEntry(SInt16 i, SInt16 j)
{
    if (ValidIndex(i) && ValidIndex(j)) gColorTable.entry[size_t(i)] = gColorTable.entry[size_t(j)];
}

void BlendColors(RGBColor *out, const RGBColor *a, const RGBColor *b, double t)
{
    // Collected in a local first, so out may point to the same colour as a or b.
    RGBColor r;
    r.red = BlendChannel(a->red, b->red, t);
    r.green = BlendChannel(a->green, b->green, t);
    r.blue = BlendChannel(a->blue, b->blue, t);
    *out = r;
}

double RelativeLuminance(const RGBColor &c)
{
    auto linear = [](UInt16 v) {
        const double s = v / 65535.0;
        // The sRGB transfer curve undone: a straight line near black, a power curve above it.
        // Luminance has to be summed from linear light, not from the stored channel values.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double ContrastRatio(const RGBColor &a, const RGBColor &b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black and sets the top of the scale: white on
    // black gives 1.05 / 0.05 = 21. Taking the larger luminance first makes the order of the
    // arguments irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

RGBColor LegibleColor(const RGBColor &fore, const RGBColor &back, double minRatio)
{
    // Layers ask for one colour on one sky thousands of times in a row.
    static RGBColor lastFore{1, 2, 3}, lastBack{4, 5, 6}, lastOut{};
    // A ratio of -1 marks the one-result cache as empty, so the starting colours above cannot be
    // taken for a real answer.
    static double lastRatio = -1;
    auto same = [](const RGBColor &a, const RGBColor &b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    };
    if (minRatio == lastRatio && same(fore, lastFore) && same(back, lastBack)) return lastOut;
    // The key is stored before the result is known, so every return below must also set lastOut;
    // otherwise the next identical call would get a stale colour.
    lastFore = fore, lastBack = back, lastRatio = minRatio;
    if (ContrastRatio(fore, back) >= minRatio) return lastOut = fore;
    // Towards whichever end stands further from the background; the smallest
    // step of the blend that reaches the ratio keeps most of the colour's hue.
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    // On the grey 0x4444 white reaches about 9.7 and black about 2.2, so the blend goes to white.
    // A tie also goes to white.
    const RGBColor &end = ContrastRatio(white, back) >= ContrastRatio(black, back) ? white : black;
    double lo = 0, hi = 1;
    // Halving works because the blend moves luminance in one direction: starting below the ratio,
    // it may pass the background's own luminance, but once it reaches the ratio it stays there.
    // Twenty halvings narrow t to about a millionth, finer than one step of a 16-bit channel.
    for (int i = 0; i < 20; ++i) {
        const double t = (lo + hi) / 2;
        RGBColor m;
        BlendColors(&m, &fore, &end, t);
        if (ContrastRatio(m, back) >= minRatio) hi = t;
        else lo = t;
    }
    // hi is the last t that passed the test, whereas lo falls short. If no blend passed, hi is
    // still 1 and the result is plain black or white.
    BlendColors(&lastOut, &fore, &end, hi);
    return lastOut;
}

void BlendColorEntries(RGBColor *out, SInt16 i, SInt16 j, double t)
{
    RGBColor a, b;
    GetColorEntry(&a, i);
    GetColorEntry(&b, j);
    BlendColors(out, &a, &b, t);
}

void BlendColorEntryWith(RGBColor *out, SInt16 i, const RGBColor *rgb, double t)
{
    RGBColor a;
    GetColorEntry(&a, i);
    BlendColors(out, &a, rgb, t);
}

void SetDefaultObjectColors(RGBColor *dest)
{
    for (SInt16 k = 0; k < kObjectColorCount; k++) dest[k] = kPalette[kObjectDefaults[size_t(k)]];
}

void ResetObjectColors()
{
    SetDefaultObjectColors(&gColorTable.entry[kFirstObjectColor]);
    // This renews the backup too, so a later RevertColorEdit brings back the defaults and not the
    // colours from before the reset.
    BeginColorEdit();
}

void BeginColorEdit()
{
    for (SInt16 k = 0; k < kObjectColorCount; k++) {
        gColorEdit.working[size_t(k)] = gColorTable.entry[size_t(kFirstObjectColor + k)];
        gColorEdit.backup[size_t(k)] = gColorTable.entry[size_t(kFirstObjectColor + k)];
    }
}

// Leaves both the working copy and the backup as they are, so it can be repeated after further
// edits and still be undone by RevertColorEdit.
void ApplyColorEdit()
{
    for (SInt16 k = 0; k < kObjectColorCount; k++)
        gColorTable.entry[size_t(kFirstObjectColor + k)] = gColorEdit.working[size_t(k)];
}

void RevertColorEdit()
{
    // Only the table goes back; the working copy keeps its edits until the next BeginColorEdit.
    for (SInt16 k = 0; k < kObjectColorCount; k++)
        gColorTable.entry[size_t(kFirstObjectColor + k)] = gColorEdit.backup[size_t(k)];
}

SInt16 FindPaletteMatch(const RGBColor *rgb)
{
    if (rgb == nullptr) return -1;
    for (SInt16 i = 0; i < kSwatchCount; i++) {
        const RGBColor &p = kPalette[size_t(i)];
        // Widened to SInt32 so that the differences can go negative. The three are summed: a red
        // of 255 with no green or blue still matches black, a red of 256 does not. The first entry
        // close enough wins, even if a later one is closer.
        SInt32 d = std::abs(SInt32(p.red) - rgb->red) + std::abs(SInt32(p.green) - rgb->green) +
                   std::abs(SInt32(p.blue) - rgb->blue);
        if (d < 256) return i;
    }
    return -1;
}
