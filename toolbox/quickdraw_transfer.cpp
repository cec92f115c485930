// The transfer modes: how a shape's pixels combine with what the port holds.
//
// Pattern modes (pens and fills). b is the pattern's bit at the pixel, the
// pattern being aligned to the port's local origin (row v & 7, column h & 7):
//   patCopy     b ? fore : back
//   patOr       b ? fore : unchanged
//   patXor      b ? inverted (every colour bit flipped, so it shows on any colour
//               and drawing twice restores the pixel) : unchanged
//   patBic      b ? back : unchanged
//   notPatCopy, notPatOr, notPatXor, notPatBic: the same with the bit negated.
// Arithmetic modes, per channel, with the pattern's colour s (b ? fore : back)
// and the destination d; the pattern forms are the source forms plus 8:
//   blend  (32/40)  s * w + d * (1 - w), w the op colour's channel / 65535
//   addPin (33/41)  min(s + d, op colour's channel)
//   addOver(34/42)  (s + d) mod 256
//   subPin (35/43)  max(d - s, op colour's channel)
//   transparent (36/44)  s where s is not the back colour, else unchanged
//   addMax (37/45)  max(s, d)
//   subOver(38/46)  (d - s) mod 256
//   adMin  (39/47)  min(s, d)
//   hilite (50)     inverted, like patXor
// Source modes (CopyBits from 32-bit pixels, s the source pixel):
//   srcCopy s; srcOr s where s is not white (white is paper), else unchanged;
//   srcXor d inverted where s is not white; srcBic back colour where s is not white;
//   notSrcCopy s inverted; notSrcOr/notSrcXor/notSrcBic act where s is not black.
// Text uses the source modes with the glyphs' coverage (ApplyCoverage).
#include "toolbox/quickdraw_internal.h"

#include <algorithm>
#include <cstring>

namespace {

inline uint32_t Ch(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

inline uint32_t PerChannel(uint32_t s, uint32_t d, const RGBColor &op, int mode)
{
    const uint32_t opc[3] = {uint32_t(op.red >> 8), uint32_t(op.green >> 8), uint32_t(op.blue >> 8)};
    const uint32_t opw[3] = {op.red, op.green, op.blue};
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        int shift = 16 - 8 * i;
        uint32_t a = Ch(s, shift), b = Ch(d, shift), r = b;
        switch (mode) {
        case blend: r = uint32_t((uint64_t(a) * opw[i] + uint64_t(b) * (65535 - opw[i]) + 32767) / 65535); break;
        case addPin: r = std::min(a + b, opc[i]); break;
        case addOver: r = (a + b) & 0xFF; break;
        case subPin: r = uint32_t(std::max(int(b) - int(a), int(opc[i]))); break;
        case addMax: r = std::max(a, b); break;
        case subOver: r = (b - a) & 0xFF; break;
        case adMin: r = std::min(a, b); break;
        default: break;
        }
        out |= r << shift;
    }
    return out;
}

}  // namespace

uint32_t TransferPixel(const Transfer &t, bool bit, uint32_t d)
{
    int mode = t.mode;
    if (mode >= patCopy && mode <= notPatBic) {
        if (mode >= notPatCopy) {
            bit = !bit;
            mode -= 4;
        }
        switch (mode) {
        case patCopy: return bit ? t.fg : t.bg;
        case patOr: return bit ? t.fg : d;
        case patXor: return bit ? (d ^ 0xFFFFFF) : d;
        case patBic: return bit ? t.bg : d;
        }
        return d;
    }
    if (mode == hilite) return d ^ 0xFFFFFF;
    if (mode >= blend + 8 && mode <= adMin + 8) mode -= 8;
    uint32_t s = bit ? t.fg : t.bg;
    if (mode == transparent) return s == t.bg ? d : s;
    if (mode >= blend && mode <= adMin) return PerChannel(s, d, t.op, mode);
    // A source mode used with a pattern: the pattern's colour is the source.
    switch (mode) {
    case srcCopy: return s;
    case srcOr:
    case grayishTextOr: return bit ? t.fg : d;
    case srcXor: return bit ? (d ^ 0xFFFFFF) : d;
    case srcBic: return bit ? t.bg : d;
    case notSrcCopy: return s ^ 0xFFFFFF;
    default: return bit ? t.fg : d;
    }
}

void ApplyCoverage(const Transfer &t, uint32_t *px, uint8_t a)
{
    if (a == 0) return;
    auto mix = [&](uint32_t c) {
        if (a == 255) {
            *px = c;
            return;
        }
        uint32_t d = *px, out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            uint32_t cs = (c >> shift) & 0xFF, ds = (d >> shift) & 0xFF;
            out |= ((cs * a + ds * (255 - a) + 127) / 255) << shift;
        }
        *px = out;
    };
    int mode = t.mode;
    if (mode >= patCopy && mode <= notPatBic) mode -= patCopy;  // text given a pattern mode behaves as the source form
    switch (mode) {
    case srcXor:
    case hilite:
        if (a >= 128) *px ^= 0xFFFFFF;
        break;
    case srcBic: mix(t.bg); break;
    case notSrcCopy:
    case notSrcOr: mix(t.bg); break;
    default:
        if (mode >= blend && mode <= adMin + 8) {
            uint32_t full = TransferPixel(t, true, *px);
            mix(full);
        } else {
            mix(t.fg);
        }
        break;
    }
}

Transfer PortTransfer(GrafPtr port, SInt16 mode, const Pattern &pat)
{
    Transfer t;
    t.mode = mode;
    t.pat = pat;
    t.fg = PixelOf(port->rgbFgColor);
    t.bg = PixelOf(port->rgbBkColor);
    t.op = port->rgbOpColor;
    const PixMap &pm = **port->portPixMap;
    t.patOriginH = pm.bounds.left;
    t.patOriginV = pm.bounds.top;
    return t;
}

namespace {

bool IsSolid(const Pattern &p, UInt8 value)
{
    uint64_t bits;
    std::memcpy(&bits, p.pat, 8);
    return bits == (value ? ~uint64_t(0) : uint64_t(0));
}

// The one colour a transfer paints every pixel with, for a solid copy.
bool SolidColour(const Transfer &t, uint32_t &colour)
{
    const bool allOn = IsSolid(t.pat, 0xFF), allOff = IsSolid(t.pat, 0x00);
    if ((t.mode != patCopy && t.mode != notPatCopy) || !(allOn || allOff)) return false;
    colour = (allOn != (t.mode == notPatCopy)) ? t.fg : t.bg;
    return true;
}

// Fills one box of pixel coordinates (already clipped).
void ApplyBox(const PixMap &pm, const pixman_box32_t &b, const Transfer &t)
{
    const int mode = t.mode;
    const bool allOn = IsSolid(t.pat, 0xFF), allOff = IsSolid(t.pat, 0x00);
    // Fast paths for what charts draw most: solid copies and inversions.
    if ((mode == patCopy && (allOn || allOff)) || (mode == notPatCopy && (allOn || allOff))) {
        bool bit = allOn != (mode == notPatCopy);
        uint32_t c = bit ? t.fg : t.bg;
        // pixman's fill writes whole vectors: large areas (a chart's sky) go
        // several times faster than pixel by pixel; small ones are not worth the call.
        const int64_t stride = pm.rowBytes;
        if (int64_t(b.x2 - b.x1) * (b.y2 - b.y1) >= 64 && stride % 4 == 0 &&
            pixman_fill(reinterpret_cast<uint32_t *>(pm.baseAddr), int(stride / 4), 32, b.x1, b.y1, b.x2 - b.x1,
                        b.y2 - b.y1, c))
            return;
        for (int32_t y = b.y1; y < b.y2; ++y) std::fill(PixelRow(pm, y) + b.x1, PixelRow(pm, y) + b.x2, c);
        return;
    }
    if ((mode == patXor && allOn) || (mode == notPatXor && allOff) || mode == hilite) {
        for (int32_t y = b.y1; y < b.y2; ++y) {
            uint32_t *row = PixelRow(pm, y);
            for (int32_t x = b.x1; x < b.x2; ++x) row[x] ^= 0xFFFFFF;
        }
        return;
    }
    // Patterned copy, or and bic (the dotted and dashed lines of a chart):
    // each row's pattern byte turned to the box's first column once, then the
    // pixels written from its bits without a transfer per pixel.
    if (mode >= patCopy && mode <= notPatBic && mode != patXor && mode != notPatXor) {
        const bool invert = mode >= notPatCopy;
        const int base = invert ? mode - 4 : mode;
        for (int32_t y = b.y1; y < b.y2; ++y) {
            uint32_t *row = PixelRow(pm, y);
            uint32_t bits = t.pat.pat[(y + t.patOriginV) & 7];
            if (invert) bits ^= 0xFF;
            const int turn = (b.x1 + t.patOriginH) & 7;
            bits = ((bits << turn) | (bits >> (8 - turn))) & 0xFF;  // bit 7 is column b.x1
            for (int32_t x = b.x1; x < b.x2; ++x) {
                const bool on = bits & 0x80;
                bits = ((bits << 1) | (bits >> 7)) & 0xFF;
                if (base == patCopy) row[x] = on ? t.fg : t.bg;
                else if (on) row[x] = base == patOr ? t.fg : t.bg;
            }
        }
        return;
    }
    for (int32_t y = b.y1; y < b.y2; ++y) {
        uint32_t *row = PixelRow(pm, y);
        UInt8 bits = t.pat.pat[(y + t.patOriginV) & 7];
        for (int32_t x = b.x1; x < b.x2; ++x) {
            bool bit = (bits >> (7 - ((x + t.patOriginH) & 7))) & 1;
            row[x] = TransferPixel(t, bit, row[x]);
        }
    }
}

// Paints boxes of pixel coordinates clipped to clip boxes, and notes once
// the bounds of all it painted.
struct ClippedPainter {
    const PixMap &pm;
    const Transfer &t;
    pixman_box32_t drawn{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};

    void Paint(const pixman_box32_t &b, const pixman_box32_t &clip)
    {
        const pixman_box32_t s{std::max(b.x1, clip.x1), std::max(b.y1, clip.y1), std::min(b.x2, clip.x2),
                               std::min(b.y2, clip.y2)};
        if (s.x1 >= s.x2 || s.y1 >= s.y2) return;
        ApplyBox(pm, s, t);
        drawn = {std::min(drawn.x1, s.x1), std::min(drawn.y1, s.y1), std::max(drawn.x2, s.x2),
                 std::max(drawn.y2, s.y2)};
    }
    void NoteDrawnTo(GrafPtr port) const
    {
        if (drawn.x1 < drawn.x2) NoteDrawn(port, drawn);
    }
};

}  // namespace

void PaintLocalRegion(GrafPtr port, pixman_region32_t *local, const Transfer &t)
{
    if (port->pnVis < 0) return;
    const PixMap &pm = **port->portPixMap;
    if (!pm.baseAddr) return;
    pixman_region32_t *clip = PortClipPixels(port);
    pixman_region32_t pix;
    pixman_region32_init(&pix);
    pixman_region32_copy(&pix, local);
    pixman_region32_translate(&pix, -pm.bounds.left, -pm.bounds.top);
    pixman_region32_intersect(&pix, &pix, clip);
    int n = 0;
    const pixman_box32_t *boxes = pixman_region32_rectangles(&pix, &n);
    for (int i = 0; i < n; ++i) ApplyBox(pm, boxes[i], t);
    if (n > 0) NoteDrawn(port, *pixman_region32_extents(&pix));
    pixman_region32_fini(&pix);
}

void BoxesToRegion(const std::vector<pixman_box32_t> &boxes, pixman_region32_t *dst)
{
    pixman_region32_fini(dst);
    // pixman wants non-empty boxes; the builders never make others, but be sure.
    std::vector<pixman_box32_t> good;
    good.reserve(boxes.size());
    for (const auto &b : boxes)
        if (b.x1 < b.x2 && b.y1 < b.y2) good.push_back(b);
    if (good.empty()) pixman_region32_init(dst);
    else pixman_region32_init_rects(dst, good.data(), int(good.size()));
}

void PaintBoxes(GrafPtr port, const std::vector<pixman_box32_t> &localBoxes, const Transfer &t)
{
    if (port->pnVis < 0 || localBoxes.empty()) return;
    // A single box needs no union: clip it against the clip's boxes directly.
    if (localBoxes.size() == 1) {
        const PixMap &pm = **port->portPixMap;
        if (!pm.baseAddr) return;
        pixman_box32_t b = localBoxes[0];
        b.x1 -= pm.bounds.left;
        b.x2 -= pm.bounds.left;
        b.y1 -= pm.bounds.top;
        b.y2 -= pm.bounds.top;
        pixman_region32_t *clip = PortClipPixels(port);
        int n = 0;
        const pixman_box32_t *cb = pixman_region32_rectangles(clip, &n);
        ClippedPainter painter{pm, t};
        for (int i = 0; i < n; ++i) {
            if (cb[i].y1 >= b.y2) break;  // clip boxes are sorted by rows
            painter.Paint(b, cb[i]);
        }
        painter.NoteDrawnTo(port);
        return;
    }
    // The boxes of a line overlap only where the pen is wider than a pixel;
    // where painting a pixel twice changes nothing and the clip is one
    // rectangle, each box is clipped and painted without building a region.
    const int m = t.mode;
    const bool idempotent =
        m == patCopy || m == patOr || m == patBic || m == notPatCopy || m == notPatOr || m == notPatBic;
    if (idempotent) {
        const PixMap &pm = **port->portPixMap;
        if (!pm.baseAddr) return;
        pixman_region32_t *clip = PortClipPixels(port);
        int n = 0;
        const pixman_box32_t *cb = pixman_region32_rectangles(clip, &n);
        if (n == 1) {
            const pixman_box32_t clipBox = *cb;
            uint32_t colour;
            if (SolidColour(t, colour)) {
                // A solid pen (what charts draw their lines with): each box's
                // rows filled straight, without asking the box what to do.
                pixman_box32_t drawn{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
                const int32_t dx = pm.bounds.left, dy = pm.bounds.top;
                for (const pixman_box32_t &b : localBoxes) {
                    const pixman_box32_t s{std::max(b.x1 - dx, clipBox.x1), std::max(b.y1 - dy, clipBox.y1),
                                           std::min(b.x2 - dx, clipBox.x2), std::min(b.y2 - dy, clipBox.y2)};
                    if (s.x1 >= s.x2 || s.y1 >= s.y2) continue;
                    for (int32_t y = s.y1; y < s.y2; ++y) FillPixels(PixelRow(pm, y) + s.x1, s.x2 - s.x1, colour);
                    drawn = {std::min(drawn.x1, s.x1), std::min(drawn.y1, s.y1), std::max(drawn.x2, s.x2),
                             std::max(drawn.y2, s.y2)};
                }
                if (drawn.x1 < drawn.x2) NoteDrawn(port, drawn);
                return;
            }
            ClippedPainter painter{pm, t};
            for (const pixman_box32_t &b : localBoxes)
                painter.Paint(
                    {b.x1 - pm.bounds.left, b.y1 - pm.bounds.top, b.x2 - pm.bounds.left, b.y2 - pm.bounds.top}, *cb);
            painter.NoteDrawnTo(port);
            return;
        }
    }
    pixman_region32_t r;
    pixman_region32_init(&r);
    BoxesToRegion(localBoxes, &r);
    PaintLocalRegion(port, &r, t);
    pixman_region32_fini(&r);
}
