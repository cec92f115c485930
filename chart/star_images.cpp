// Star images and star colours.
#include "chart/star_images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "chart/projections.h"
#include "shell/preferences.h"
#include "toolbox/quickdraw.h"

namespace {

constexpr uint16_t C(uint32_t x) { return uint16_t(x); }

// B-V -0.5 .. +3.4 in steps of 0.1: entry k stands for (k - 5) / 10.
constexpr std::array<RGBColor, 40> kStarColours = {{
    {0x0000, 0x1111, 0xFFFF}, {0x1111, 0x2222, 0xFFFF}, {0x2222, 0x4444, 0xFFFF}, {0x4444, 0x6666, 0xFFFF},
    {0x6666, 0x8888, 0xFFFF}, {0x8888, 0xBBBB, 0xFFFF}, {0xBBBB, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF},
    {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xBBBB}, {0xFFFF, 0xFFFF, 0x7777}, {0xFFFF, 0xFFFF, 0x3333},
    {0xFFFF, 0xFFFF, 0x0000}, {0xFFFF, 0xDDDD, 0x0000}, {0xFFFF, 0xBBBB, 0x0000}, {0xFFFF, 0x9999, 0x0000},
    {0xFFFF, 0x7777, 0x0000}, {0xFFFF, 0x5800, 0x0000}, {0xFFFF, 0x5000, 0x0000}, {0xFFFF, 0x4800, 0x0000},
    {0xFFFF, 0x4000, 0x0000}, {0xFFFF, 0x3800, 0x0000}, {0xFFFF, 0x3000, 0x0000}, {0xFFFF, 0x2800, 0x0000},
    {0xFFFF, 0x2000, 0x0000}, {0xFFFF, 0x1500, 0x0000}, {0xFFFF, 0x1000, 0x0000}, {0xFFFF, 0x0500, 0x0000},
    {0xFFFF, 0x0000, 0x0000}, {0xFFFF, 0x0000, 0x0000}, {0xFFFF, 0x0000, 0x0000}, {0xEEEE, 0x0000, 0x0000},
    {0xDDDD, 0x0000, 0x0000}, {0xCCCC, 0x0000, 0x0000}, {0xBBBB, 0x0000, 0x0000}, {0xAAAA, 0x0000, 0x0000},
    {0x9999, 0x0000, 0x0000}, {0x8888, 0x0000, 0x0000}, {0x7777, 0x0000, 0x0000}, {0x6666, 0x0000, 0x0000},
}};

// Splat and MergeSmallStar read the star's colour from single here, so it must be set before an
// image is made.
CStarShades gShades;

RGBColor Grey(uint16_t g) { return {g, g, g}; }

// Moves each channel towards white: saturation 256 leaves it alone and 0 gives full white. At 128
// a channel of 32768 gains 32767 * 128 >> 8 = 16383 and becomes 49151.
RGBColor Desaturate(RGBColor c, int16_t saturation)
{
    auto raise = [saturation](uint16_t ch) -> uint16_t {
        if (ch >= 0xFFFF) return ch;
        return uint16_t(ch + (((0xFFFF - ch) * (256 - saturation)) >> 8));
    };
    return {raise(c.red), raise(c.green), raise(c.blue)};
}

// A nonzero shift takes precedence and num / den is then ignored.
RGBColor Scale(RGBColor c, int num, int den, int shift)
{
    auto f = [&](uint16_t ch) -> uint16_t { return shift ? uint16_t(ch >> shift) : uint16_t(ch * num / den); };
    return {f(c.red), f(c.green), f(c.blue)};
}

// Colours are in thousandths of B-V: 650 gives 6 + 5 = entry 11, which stands for 0.6. Division
// truncates toward zero, so -99 to 99 all share entry 5, and the pin leaves entries 31 and up
// unused here.
int16_t ColourEntry(int16_t colour) { return PinShort(int16_t(colour / 100 + 5), 0, 30); }

// Sub-pixel weights: four per sixteenth position.
std::array<std::array<uint16_t, 4>, 256> gWeights;
bool gWeightsReady = false;

// The accumulation buffer: 32 x 32 cells of three channel sums.
struct Cell {
    // Sums are wider than a 16-bit channel because overlapping parts can exceed it; they are
    // capped only when written to pixels.
    uint32_t r, g, b;
};
std::array<Cell, 32 * 32> gBuffer;

// Disc masks of the larger images (index 15 down to 0).
constexpr int kDiscSides[16] = {28, 25, 23, 21, 18, 16, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5};  // index 0..15
// Each mask holds side * side levels in row order. The side plus one spill cell must fit the
// 32-cell buffer; the largest needs 29.
std::array<std::vector<uint8_t>, 16> gDiscMasks;

// The rim levels of the masks, and the level of a pixel whose centre lies d
// pixels inside the disc's edge (negative outside): full from 0.4 inside, none
// from 0.6 outside, the nearest level between. This gives the 28-pixel mask's
// top row 85, 170, 221, 255 x 4, 221, 170, 85 between nine 0s on each side.
uint8_t MaskLevel(double d)
{
    static constexpr uint8_t levels[] = {0, 68, 85, 119, 170, 221, 255};
    // A pixel centre right on the edge has d = 0, so v is 153 and the nearest level is 170. On a
    // tie the lower level stays, as only a smaller error replaces it.
    const double v = std::clamp(d + 0.6, 0.0, 1.0) * 255.0;
    uint8_t best = 0;
    double bestErr = 1e9;
    for (uint8_t l : levels) {
        const double e = std::fabs(v - l);
        if (e < bestErr) bestErr = e, best = l;
    }
    return best;
}

void BuildDiscMasks()
{
    for (int index = 0; index < 16; ++index) {
        const int m = kDiscSides[index];
        const double r = m / 2.0;
        // Distances are taken from pixel centres. In the 28-pixel mask the tenth pixel of the top
        // row is hypot(4.5, 13.5) = 14.23 from the middle, 0.23 outside the edge, and gets 85.
        auto &mask = gDiscMasks[size_t(index)];
        mask.assign(size_t(m) * size_t(m), 0);
        for (int y = 0; y < m; ++y)
            for (int x = 0; x < m; ++x) mask[size_t(y * m + x)] = MaskLevel(r - std::hypot(x + 0.5 - r, y + 0.5 - r));
    }
}

// Clears just the n x n corner. Cells beyond it keep sums of earlier stars, so a blit must not
// read past the size FillStarBuffer returned.
void ClearCells(int n)
{
    for (int r = 0; r < n && r < 32; ++r)
        for (int c = 0; c < n && c < 32; ++c) gBuffer[r * 32 + c] = {0, 0, 0};
}

// Spreads one level over four cells: left and right of the upper row, then of the lower, the order
// in which InitSubpixelWeights makes the weights. With assign the cells are overwritten, which
// spares the clearing but suits only an image made of a single splat.
void Splat(int col, int row, uint32_t s, const std::array<uint16_t, 4> &w, bool assign)
{
    const RGBColor &colour = gShades.single;
    const int dc[4] = {0, 1, 0, 1}, dr[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        int cc = col + dc[i], rr = row + dr[i];
        if (cc < 0 || cc >= 32 || rr < 0 || rr >= 32) continue;
        Cell &cell = gBuffer[rr * 32 + cc];
        const uint64_t k = uint64_t(s) * w[i];
        // The largest case, 255 * 256 * 65535 / 65536, gives 65279, so a lone full level nearly
        // fills a 16-bit channel.
        Cell add = {uint32_t(k * colour.red / 65536), uint32_t(k * colour.green / 65536),
                    uint32_t(k * colour.blue / 65536)};
        if (assign) cell = add;
        else cell.r += add.r, cell.g += add.g, cell.b += add.b;
    }
}

// The size index for each magnitude, with the five chart values it was made from as its key. The
// 2002 entries reach past 2000, the largest divisor PrepareStarParameters sets, and the -1 divisor
// matches no chart prepared there, so the first call fills the table.
struct SizeTable {
    int16_t divisor = -1, bright = -1, faint = -1, brightness = -1;
    uint16_t curve = 0;
    std::array<int16_t, 2002> index{};
} gSizeTable;

int16_t ComputeSizeIndex(int16_t divisor, int16_t bright, int16_t faint, uint16_t curve, int16_t brightness,
                         int16_t magnitude)
{
    // Interpolates from the bright index to the faint one along the size curve. With divisor 800,
    // indexes 10 and 30 and the straight curve 200, magnitude 400 gives t = 0.5 and index 20.
    double t = double(magnitude) / (divisor > 0 ? divisor : 1);
    t = std::clamp(t, 0.0, 1.0);
    const double f = StarSizeCurve(int16_t(curve), t);
    int32_t index = RoundToLong(f * (faint - bright)) + bright;
    // A bright sky shrinks the stars: each full 1024 of brightness adds one index, and a higher
    // index is a smaller image.
    if (brightness > 0) index += brightness >> 10;
    return int16_t(PinLong(index, 0, 31));
}

// The small images (most stars of a dense field) merged straight into the
// pixels, as the buffer and its blit would merge them: index 26..31 is one
// level spread over a 2 x 2 square, 22..25 a full level and a second one to
// its right over 3 x 2 (the buffer's third row stays empty). Each cell sums
// the parts of the levels over it, each part rounded down on its own.
void MergeSmallStar(const ChartPixels &px, int32_t x, int32_t y, int16_t index, const std::array<uint16_t, 4> &w)
{
    static constexpr uint8_t faint[6] = {255, 221, 170, 119, 68, 34};  // index 26..31
    static constexpr uint8_t second[4] = {255, 170, 119, 68};          // index 22..25
    // The index must be 22 to 31, or these lookups leave their arrays. A zero b marks the
    // single-level images, which are two columns wide.
    const uint32_t a = index >= 26 ? faint[index - 26] : 255, b = index >= 26 ? 0 : second[index - 22];
    const int cols = b ? 3 : 2;
    const uint32_t red = gShades.single.red, green = gShades.single.green, blue = gShades.single.blue;
    // Levels times weights stay below 2^16 and times a channel below 2^32.
    auto part = [&](uint32_t k, uint32_t(&sum)[3]) {
        sum[0] += (k * red) >> 16, sum[1] += (k * green) >> 16, sum[2] += (k * blue) >> 16;
    };
    auto level = [](uint32_t sum) { return (sum > 0xFFFF ? 0xFFFFu : sum) >> 8; };
    // Tested once for the whole image, so a star fully inside skips the checks for each row and
    // pixel.
    const bool inside = x >= 0 && y >= 0 && x + cols <= px.width && y + 2 <= px.height;
    for (int row = 0; row < 2; ++row) {
        const uint32_t wl = w[size_t(row * 2)], wr = w[size_t(row * 2 + 1)];
        const int32_t py = y + row;
        if (!inside && (py < 0 || py >= px.height)) continue;
        uint32_t *out = reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(px.base) + size_t(py) * px.rowBytes);
        for (int col = 0; col < cols; ++col) {
            if (!inside && (x + col < 0 || x + col >= px.width)) continue;
            uint32_t sum[3] = {0, 0, 0};
            // The first level covers columns 0 and 1 with the left and right weights, the second
            // the same one pixel further on. Column 1 therefore sums a times the right weight and
            // b times the left.
            if (col < 2) part(a * (col ? wr : wl), sum);
            if (col > 0 && b) part(b * (col == 1 ? wl : wr), sum);
            // Merging by OR keeps what neighbouring stars have put there and leaves the pixel's
            // top byte alone. It relies on a dark background: on white nothing would show.
            out[x + col] |= level(sum[0]) << 16 | level(sum[1]) << 8 | level(sum[2]);
        }
    }
}

}  // namespace

const CStarShades &StarShades() { return gShades; }

RGBColor StarColorTableEntry(int k) { return kStarColours[size_t(std::clamp(k, 0, 39))]; }

void SetStarColor(int16_t saturation, int16_t colour)
{
    // Black stars on white paper: the ramp runs the other way, from a black core up to a white
    // background.
    if (colour == STAR_COLOUR_BLACK) {
        gShades.core = Grey(0);
        gShades.shade78 = Grey(0x2222), gShades.shade23 = Grey(0x4444), gShades.shade12 = Grey(0x7777);
        gShades.shade14 = Grey(0xAAAA), gShades.shade18 = Grey(0xDDDD);
        gShades.background = Grey(0xFFFF);
        gShades.single = Grey(0);
        return;
    }
    // Saturation under 16 counts as no colour at all, the same limit as in SetStarColorAlt.
    if (colour == STAR_COLOUR_WHITE || saturation < 16) {
        gShades.core = Grey(0xFFFF);
        gShades.shade78 = Grey(0xDDDD), gShades.shade23 = Grey(0xAAAA), gShades.shade12 = Grey(0x7777);
        gShades.shade14 = Grey(0x4444), gShades.shade18 = Grey(0x2222);
        gShades.background = Grey(0);
        gShades.single = Grey(0xFFFF);
        return;
    }
    // The rim shades are fractions of the core colour, fading to the black background; single is
    // not touched on this path.
    const RGBColor core = Desaturate(kStarColours[size_t(ColourEntry(colour))], saturation);
    gShades.core = core;
    gShades.shade78 = Scale(core, 7, 8, 0);
    gShades.shade78 = {C((core.red * 7) >> 3), C((core.green * 7) >> 3), C((core.blue * 7) >> 3)};
    gShades.shade23 = Scale(core, 2, 3, 0);
    gShades.shade12 = Scale(core, 1, 1, 1);
    gShades.shade14 = Scale(core, 1, 1, 2);
    gShades.shade18 = Scale(core, 1, 1, 3);
    gShades.background = Grey(0);
}

void SetStarColorAlt(int16_t saturation, int16_t colour)
{
    if (colour == STAR_COLOUR_BLACK) gShades.single = Grey(0);
    else if (saturation < 16) gShades.single = Grey(0xFFFF);
    else {
        // Called for every star: the colours of all 31 entries are kept for
        // the saturation in use and made again only when it changes.
        static int16_t tableSaturation = -1;
        // The 31 entries match the 0 to 30 that ColourEntry returns. Saturation is at least 16 on
        // this path, so the initial -1 never matches and the first call fills the table.
        static std::array<RGBColor, 31> table;
        if (saturation != tableSaturation) {
            for (size_t k = 0; k < table.size(); ++k) table[k] = Desaturate(kStarColours[k], saturation);
            tableSaturation = saturation;
        }
        gShades.single = table[size_t(ColourEntry(colour))];
    }
}

RGBColor StarColorForIndex(int16_t colour)
{
    // Blends the two entries around the colour instead of taking one. For 650, u is 1150, k is 11
    // and t is 0.5, so blue lies midway between 0x3333 and 0. The pin keeps k at 35 or less.
    const int u = PinShort(colour, -500, 3000) + 500, k = u / 100;
    const double t = u * 0.01 - k;
    const RGBColor a = kStarColours[size_t(k)], b = kStarColours[size_t(std::min(k + 1, 39))];
    auto mix = [t](uint16_t x, uint16_t y) { return uint16_t(RoundToLong(x * (1 - t) + y * t)); };
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

double StarSizeCurve(int16_t curve, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // At curve 200 the exponent is 1 and the result is t itself. At 100 it is 2, and t = 0.5 gives
    // 1 - sqrt(0.75) = 0.134; at 300 the mirrored branch gives 0.866. Both branches run from 0 to
    // 1, so the end sizes do not depend on the curve.
    const double k = 1 + std::abs(curve - 200) * 0.01;
    if (curve < 200) return 1 - std::pow(1 - std::pow(t, k), 1 / k);
    return std::pow(1 - std::pow(1 - t, k), 1 / k);
}

int16_t StarSizeBoostForField(int32_t field)
{
    static constexpr struct {
        int32_t above;
        int16_t boost;
    } steps[] = {{720, 0}, {480, 1}, {320, 2}, {240, 3}, {160, 4}, {100, 5}, {60, 6}, {40, 7}, {20, 8}, {10, 9}};
    // The first match wins, so the steps must stay in falling order. The comparison is strict: a
    // field of 100 is not above 100 and gets 6, and 10 or less gets 10.
    for (const auto &s : steps)
        if (field > s.above) return s.boost;
    return 10;
}

void PrepareStarSizeTable(const CSkyChart &c)
{
    SizeTable &t = gSizeTable;
    // The table is rebuilt only when one of the five values differs; a new input to
    // ComputeSizeIndex must join this test and the one in StarSizeIndex, or stale sizes would be
    // used.
    if (t.divisor == c.magnitudeDivisor && t.bright == c.brightSizeIndex && t.faint == c.faintSizeIndex &&
        t.curve == c.sizeCurve && t.brightness == c.skyBrightness)
        return;
    t.divisor = c.magnitudeDivisor, t.bright = c.brightSizeIndex, t.faint = c.faintSizeIndex;
    t.curve = c.sizeCurve, t.brightness = c.skyBrightness;
    for (int m = 0; m < int(t.index.size()); ++m)
        t.index[size_t(m)] = ComputeSizeIndex(t.divisor, t.bright, t.faint, t.curve, t.brightness, int16_t(m));
}

int16_t StarSizeIndex(const CSkyChart &c, int16_t magnitude)
{
    const SizeTable &t = gSizeTable;
    // A chart other than the one the table was made for is computed directly, which costs more but
    // gives the same index.
    if (t.divisor == c.magnitudeDivisor && t.bright == c.brightSizeIndex && t.faint == c.faintSizeIndex &&
        t.curve == c.sizeCurve && t.brightness == c.skyBrightness) {
        // Everything at or beyond the divisor takes the faint index, below 0 the bright one.
        int m = std::clamp<int>(magnitude, 0, t.divisor > 0 ? t.divisor : 0);
        return t.index[size_t(std::min(m, int(t.index.size()) - 1))];
    }
    return ComputeSizeIndex(c.magnitudeDivisor, c.brightSizeIndex, c.faintSizeIndex, c.sizeCurve, c.skyBrightness,
                            magnitude);
}

void PrepareStarParameters(CSkyChart &c)
{
    const CChartOptions *o = c.options;
    // Without options the chart keeps its earlier star settings and the size table is not touched.
    if (!o) return;
    int16_t reduction = 0;
    if (OptionWord(*o, OPT_STAR_OPTIONS) & 0x1000) reduction = StarSizeBoostForField(c.fieldClass);
    // Printed with "Enlarge Star Symbols" (print options, preferences offset 200, bit 0x4).
    if (c.outputKind == -1 && gPreferences && (PreferenceWord(200) & 0x4)) reduction = int16_t(reduction + 8);
    c.sizeReduction = reduction;
    // The reduction is taken off the bright end only, so bright stars grow while the faintest keep
    // their size. An option of 4 with a reduction of 6 is pinned to 0, the largest image.
    c.brightSizeIndex = PinShort(int16_t(OptionInt(*o, OPT_STAR_SIZE_BRIGHT) - reduction), 0, 31);
    c.faintSizeIndex = PinShort(int16_t(OptionInt(*o, OPT_STAR_SIZE_FAINT)), 0, 31);
    c.sizeCurve = uint16_t(OptionWord(*o, OPT_STAR_SIZE_CURVE));
    // The divisor is the magnitude at which the faint size is reached: a limit of 650 gives 800.
    // The inner pin keeps the sum within 16 bits before the cast.
    c.magnitudeDivisor = PinShort(int16_t(PinLong(int32_t(c.starLimit) + 150, -32000, 32000)), 100, 2000);
    SetStarColor(0, STAR_COLOUR_WHITE);
    SetStarColorAlt(0, STAR_COLOUR_WHITE);
    if (c.colourScheme == 4 && (OptionWord(*o, OPT_STAR_OPTIONS) & 0x400)) {
        c.starColourMode = 3;
    } else if (c.colourScheme == 1) {
        c.starColourMode = 1;
        // Replaces the white set just above; the black case also sets single, so small images turn
        // black too.
        SetStarColor(0, STAR_COLOUR_BLACK);
    } else {
        c.starColourMode = 2;
    }
    // Must come last, since the table is made from the size fields set above.
    PrepareStarSizeTable(c);
}

void InitSubpixelWeights()
{
    for (int fy = 0; fy < 16; ++fy)
        for (int fx = 0; fx < 16; ++fx) {
            // The shares of the four pixels by area, adding up to 256; the weights are their
            // square roots. At fx = 8, fy = 0 two pixels hold 128 and weigh 181 each, so a star
            // between pixels does not look dimmer than one centred on a pixel.
            const int raw[4] = {(16 - fx) * (16 - fy), fx * (16 - fy), (16 - fx) * fy, fx * fy};
            auto &w = gWeights[size_t(fy * 16 + fx)];
            for (int i = 0; i < 4; ++i)
                w[size_t(i)] = uint16_t(std::clamp<long>(std::lround(std::sqrt(raw[i] / 256.0) * 256.0), 0, 256));
        }
    BuildDiscMasks();
    // One flag stands for both the weights and the disc masks, so it is set after both are made.
    gWeightsReady = true;
}

// Builds the star's image in gBuffer and returns the side of the square that holds it, which the
// blits take as n. Positions are in sixteenths of a pixel.
int FillStarBuffer(int16_t index, int32_t h16, int32_t v16)
{
    if (!gWeightsReady) InitSubpixelWeights();
    index = PinShort(index, 0, 31);
    // The low four bits are the fraction for negative positions too: -1 gives 15, and the blits'
    // shift gives pixel -1, which together make -1/16.
    const auto &w = gWeights[size_t((v16 & 15) * 16 + (h16 & 15))];
    if (index >= 26) {
        static constexpr uint8_t levels[6] = {255, 221, 170, 119, 68, 34};  // index 26..31
        Splat(0, 0, levels[index - 26], w, true);
        return 2;
    }
    if (index >= 22) {
        static constexpr uint8_t second[4] = {255, 170, 119, 68};  // index 22..25
        // These splats overlap in the middle column and so accumulate, which needs cleared cells.
        ClearCells(3);
        Splat(0, 0, 255, w, false);
        Splat(1, 0, second[index - 22], w, false);
        return 3;
    }
    auto kernel = [&](const uint8_t *k, int side) {
        // Each splat spills one cell to the right and down, so the image is one wider than its
        // kernel.
        ClearCells(side + 1);
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                if (k[r * side + c]) Splat(c, r, k[r * side + c], w, false);
        return side + 1;
    };
    switch (index) {
    case 21: {
        static constexpr uint8_t k[4] = {255, 119, 119, 119};
        return kernel(k, 2);
    }
    case 20: {
        static constexpr uint8_t k[4] = {255, 255, 119, 119};
        return kernel(k, 2);
    }
    case 19: {
        static constexpr uint8_t k[4] = {255, 255, 255, 255};
        return kernel(k, 2);
    }
    case 18: {
        static constexpr uint8_t k[9] = {119, 255, 119, 255, 255, 255, 119, 255, 119};
        return kernel(k, 3);
    }
    case 17: {
        static constexpr uint8_t k[16] = {0, 170, 170, 0, 170, 255, 255, 170, 170, 255, 255, 170, 0, 170, 170, 0};
        return kernel(k, 4);
    }
    case 16: {
        static constexpr uint8_t k[16] = {68, 255, 255, 68, 255, 255, 255, 255, 255, 255, 255, 255, 68, 255, 255, 68};
        return kernel(k, 4);
    }
    default: {
        // The cases above take 16 to 31 and the index is pinned, so only 0 to 15, the range of the
        // masks, gets here.
        const auto &mask = gDiscMasks[size_t(index)];
        return kernel(mask.data(), kDiscSides[index]);
    }
    }
}

void BlitStarBufferDirect(const ChartPixels &px, int32_t h16, int32_t v16, int n)
{
    if (!px.base) return;
    // Puts the image's middle on the star's pixel: a 3 x 3 kernel has n = 4 and r = 1, so its
    // centre cell falls there. For n of 2 or 3 r is 0, the placement MergeSmallStar uses.
    const int r = (n - 2) >> 1;
    const int32_t x0 = (h16 >> 4) - r, y0 = (v16 >> 4) - r;
    // The image's rows and columns inside the pixels, found once per star.
    const int rowFirst = int(std::max<int32_t>(0, -y0)),
              rowEnd = int(std::clamp<int64_t>(int64_t(px.height) - y0, 0, n));
    // An image starting at x0 = -2 skips its first two columns. One wholly outside has its end at
    // or before its start, and nothing is written.
    const int colFirst = int(std::max<int32_t>(0, -x0)),
              colEnd = int(std::clamp<int64_t>(int64_t(px.width) - x0, 0, n));
    auto level = [](uint32_t sum) { return (sum > 0xFFFF ? 0xFFFFu : sum) >> 8; };
    for (int row = rowFirst; row < rowEnd; ++row) {
        uint32_t *out =
            reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(px.base) + size_t(y0 + row) * px.rowBytes) +
            (x0 + colFirst);
        const Cell *cell = &gBuffer[size_t(row) * 32 + size_t(colFirst)];
        for (int k = 0; k < colEnd - colFirst; ++k, ++cell)
            out[k] |= level(cell->r) << 16 | level(cell->g) << 8 | level(cell->b);
    }
}

void BlitStarBufferPixels(int32_t h16, int32_t v16, int n)
{
    // Same placement as the direct blit, but each cell of the square is set through SetCPixel,
    // zero ones included, and not ORed with what is there.
    const int r = (n - 2) >> 1;
    const int32_t x0 = (h16 >> 4) - r, y0 = (v16 >> 4) - r;
    for (int row = 0; row < n && row < 32; ++row)
        for (int col = 0; col < n && col < 32; ++col) {
            const Cell &cell = gBuffer[size_t(row * 32 + col)];
            const RGBColor colour = {uint16_t(std::min<uint32_t>(cell.r, 0xFFFF)),
                                     uint16_t(std::min<uint32_t>(cell.g, 0xFFFF)),
                                     uint16_t(std::min<uint32_t>(cell.b, 0xFFFF))};
            SetCPixel(SInt16(x0 + col), SInt16(y0 + row), &colour);
        }
}

namespace {

// Starts the fetch of the two pixel rows a small star at (h16, v16) goes into.
void PrefetchStarPixels(const CSkyChart &c, int32_t h16, int32_t v16)
{
    const ChartPixels &px = c.pixels;
    const int32_t x = h16 >> 4, y = v16 >> 4;
    // Only depths over 8 write pixels directly, and the full 3 x 2 area must lie inside, so no
    // address outside the pixels is formed.
    if (c.drawingDepth > 8 && px.base && x >= 0 && x + 2 < px.width && y >= 0 && y + 1 < px.height) {
        const uint8_t *at = reinterpret_cast<const uint8_t *>(px.base) + size_t(y) * px.rowBytes + size_t(x) * 4;
        __builtin_prefetch(at, 1);
        // The third pixel of the row starts 8 bytes on and may lie in the next cache line.
        __builtin_prefetch(at + 8, 1);
        __builtin_prefetch(at + px.rowBytes, 1);
        __builtin_prefetch(at + px.rowBytes + 8, 1);
    }
}

void DrawStarAltFetched(CSkyChart &c, int32_t h16, int32_t v16, int16_t magnitude, int16_t colour)
{
    const int16_t index = StarSizeIndex(c, magnitude);
    const ChartPixels &px = c.pixels;
    const int32_t x = h16 >> 4, y = v16 >> 4;
    SetStarColorAlt(c.starSaturation, colour);
    // The quick path does not build the weights, so until they are ready a small star goes through
    // FillStarBuffer, which makes them.
    if (c.drawingDepth > 8 && index >= 22 && index <= 31 && px.base && gWeightsReady) {
        MergeSmallStar(px, x, y, index, gWeights[size_t((v16 & 15) * 16 + (h16 & 15))]);
        return;
    }
    const int n = FillStarBuffer(index, h16, v16);
    if (c.drawingDepth > 8) {
        BlitStarBufferDirect(c.pixels, h16, v16, n);
    } else if (c.drawingDepth == 0 || c.drawingDepth == -1) {
        // Printing: a disc at the nearest whole pixel (division truncating toward zero).
        DrawStarDisc((h16 + 8) / 16, (v16 + 8) / 16, index, c.outputScale);
    } else {
        BlitStarBufferPixels(h16, v16, n);
    }
}

}  // namespace

void DrawStarAlt(CSkyChart &c, int32_t h16, int32_t v16, int16_t magnitude, int16_t colour)
{
    // The pixels a small star goes into are rarely in the cache: their fetch
    // runs while the image is made.
    PrefetchStarPixels(c, h16, v16);
    DrawStarAltFetched(c, h16, v16, magnitude, colour);
}

void CStarBlock::Flush()
{
    const int n = count_;
    // Emptied before anything is drawn, so the block is ready for new records whichever way the
    // function returns.
    count_ = 0;
    if (n == 0) return;
    CSkyChart &c = c_;
    int32_t h[kBlock], v[kBlock];
    bool shown[kBlock];
    if (c.starColourMode == 3) {
        // The whole block is projected first, so the positions of stars further on are known in
        // time to fetch their pixels. h and v are used only where shown is true.
        for (int i = 0; i < n; ++i) shown[i] = ProjectStarRecordFine(c, records_[i], h[i], v[i]) != 0;
        // The pixels of the star some places on are on their way while this one is merged.
        constexpr int ahead = 16;
        // The main loop fetches only for the star 16 places ahead, so the first 16 are fetched
        // here.
        for (int i = 0; i < n && i < ahead; ++i)
            if (shown[i]) PrefetchStarPixels(c, h[i], v[i]);
        for (int i = 0; i < n; ++i) {
            if (i + ahead < n && shown[i + ahead]) PrefetchStarPixels(c, h[i + ahead], v[i + ahead]);
            if (shown[i]) DrawStarAltFetched(c, h[i], v[i], records_[i].magnitude, records_[i].colorIndex);
        }
        return;
    }
    // Outside mode 3 the records' own colours are ignored: all stars are black in mode 1 and white
    // otherwise.
    const int16_t colour = c.starColourMode == 1 ? STAR_COLOUR_BLACK : STAR_COLOUR_WHITE;
    for (int i = 0; i < n; ++i) shown[i] = ProjectStarRecord(c, records_[i], h[i], v[i]) != 0;
    for (int i = 0; i < n; ++i)
        if (shown[i]) DrawStar(c, h[i], v[i], records_[i].magnitude, colour);
}

int StarDiscMask(int16_t index, const uint8_t **mask)
{
    // The masks are made on first use, so this may be called before any star is drawn.
    if (!gWeightsReady) InitSubpixelWeights();
    // Indexes above 15 have no disc mask; the caller gets a null mask and side 0.
    if (index < 0 || index > 15) {
        *mask = nullptr;
        return 0;
    }
    *mask = gDiscMasks[size_t(index)].data();
    // The mask remains owned here, side * side levels in row order, and the caller must not free
    // it.
    return kDiscSides[index];
}
