// Glow discs: sparse dotted circles merged into the offscreen pixels.
#include "chart/glow_disc.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/angles.h"
#include "toolbox/quickdraw.h"
#include "toolkit/shapes.h"

namespace {

// Draws a halo as rings of small square dots whose colours come from a ramp between the glow's
// colour and the sky's. DrawGlowDisc rebuilds the shared ramp, paints a solid core when the glow
// starts near its centre, then steps outward ring by ring, merging dots into the offscreen pixels.
// The ramp is one file-wide table, so GlowRampColor and GlowRampPixel answer for the latest build.
std::array<RGBColor, 257> gRamp{};
std::array<uint32_t, 257> gRampPixel{};

uint32_t Pack(const RGBColor &c)
{
    return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

// Every channel the larger of the pixel's and the glow's.
uint32_t MaxMerge(uint32_t a, uint32_t b)
{
    uint32_t out = 0;
    // Taking the larger channel makes repeated or overlapping dots harmless and lets a dim outer
    // ring leave brighter pixels alone. The top byte of the result is zero.
    for (int shift = 0; shift <= 16; shift += 8) out |= std::max((a >> shift) & 0xFF, (b >> shift) & 0xFF) << shift;
    return out;
}

void MergeBlock(const ChartPixels &px, int32_t usableW, int32_t usableH, int32_t x, int32_t y, uint32_t colour)
{
    // A block that does not fit whole is dropped, not clipped.
    if (x < 0 || y < 0 || x + 2 >= usableW || y + 2 >= usableH) return;
    for (int32_t j = 0; j < 3; ++j) {
        uint32_t *row =
            reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(px.base) + size_t(y + j) * size_t(px.rowBytes));
        for (int32_t i = 0; i < 3; ++i) row[x + i] = MaxMerge(row[x + i], colour);
    }
}

void DottedGlowCircle(const ChartPixels &px, int32_t usableW, int32_t usableH, int32_t h, int32_t v, int32_t r,
                      uint32_t colour)
{
    auto eight = [&](int32_t x, int32_t y) {
        const int32_t pts[8][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y}, {y, x}, {-y, x}, {y, -x}, {-y, -x}};
        for (auto &p : pts) MergeBlock(px, usableW, usableH, h + p[0] - 1, v + p[1] - 1, colour);
    };
    int32_t x = 0, y = r, d = 1 - r, step = 0;
    eight(0, r);
    while (x < y) {
        if (d < 0) d += 2 * x + 3;
        else {
            d += 2 * (x - y) + 5;
            --y;
        }
        ++x;
        // Midpoint circle over one octant, mirrored eight ways. Plotting each third step suits
        // blocks 3 pixels wide. At r = 3 the loop ends after two steps, so only the four axis dots
        // appear.
        if (++step % 3 == 0) eight(x, y);
    }
}

}  // namespace

bool ChartDrawsDirectPixels(const CSkyChart &c)
{
    return c.outputKind == 1 && c.drawingDepth > 8 && c.offscreenDepth > 8 && c.pixels.base && c.pixels.rowBytes > 0;
}

void BuildGlowRamp(const RGBColor &edge, const RGBColor &centre, double gamma)
{
    for (int i = 0; i <= 256; ++i) {
        int32_t w = i;
        if (gamma <= 0.5) {
            // At 0.5 the exponent is 1, a straight ramp; at 0 it is 3.5, so entry 128 has weight
            // 23 of 256 and stays near the centre colour. Negative values restart from 1 and fall:
            // -0.5 gives 0.5 and weight 181.
            const double e = gamma >= 0 ? (0.5 - gamma) * 5 + 1 : gamma + 1;
            w = RoundToLong(std::pow(i / 256.0, e) * 256);
        }
        auto mix = [&](uint16_t b, uint16_t a) {
            const uint32_t v = ((uint32_t(b) * uint32_t(256 - w)) >> 8) + ((uint32_t(a) * uint32_t(w)) >> 8);
            return uint16_t(std::min<uint32_t>(v, 0xFFFF));
        };
        gRamp[size_t(i)] = {mix(centre.red, edge.red), mix(centre.green, edge.green), mix(centre.blue, edge.blue)};
        gRampPixel[size_t(i)] = Pack(gRamp[size_t(i)]);
    }
}

RGBColor GlowRampColor(int i) { return gRamp[size_t(std::clamp(i, 0, 256))]; }
uint32_t GlowRampPixel(int i) { return gRampPixel[size_t(std::clamp(i, 0, 256))]; }

void DrawGlowDisc(CSkyChart &c, int32_t h, int32_t v, int32_t r0, int32_t r1, const RGBColor &colour, double gamma)
{
    BuildGlowRamp(c.skyColour, colour, gamma);
    int32_t span = std::max(r1 - r0, 1), start = 0;
    if (r0 < 3) {
        RGBForeColor(&colour);
        PaintDisc(SInt16(PinLong(h, -32000, 32000)), SInt16(PinLong(v, -32000, 32000)), 2);
        span = std::max(r1, 1);
        start = 3;
    }
    if (!ChartDrawsDirectPixels(c)) return;
    const int32_t usableW = c.pixels.width - 4, usableH = c.pixels.height - 4;
    // With r0 = 0 and r1 = 20 the rings lie at radii 3, 5, up to 19 and use ramp entries 38, 64,
    // up to 243. The step of 2 is less than a block's width, so neighbouring rings overlap.
    for (int32_t i = start; i < span; i += 2)
        DottedGlowCircle(c.pixels, usableW, usableH, h, v, r0 + i, GlowRampPixel(int(256 * i / span)));
}
