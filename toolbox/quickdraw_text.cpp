// Text in ports: the port's font, size, face and mode; measuring and drawing
// Mac Roman bytes. Glyphs are rendered antialiased into a coverage mask by
// cairo and combined with the port's pixels through the text mode, inside the
// port's clip. Every character advances the pen by its whole-pixel width, so
// the same text always measures and lines up the same.
#include "toolbox/fonts.h"
#include "toolbox/fonts_strike.h"
#include "toolbox/quickdraw_internal.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One pixel of MixCoverageRun.
inline uint32_t MixInk(uint32_t colour, uint32_t pixel, uint32_t a)
{
    if (a == 255) return colour;
    // Red and blue side by side in one word: each half holds at most
    // 255 * 255 + 128 + 255, so nothing carries across; (t + t / 256) / 256
    // with t = x + 128 is x / 255 rounded, for every x up to 255 * 255.
    const uint32_t b = 255 - a;
    uint32_t rb = (colour & 0x00FF00FF) * a + (pixel & 0x00FF00FF) * b + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t g = ((colour >> 8) & 0xFF) * a + ((pixel >> 8) & 0xFF) * b + 0x80;
    g = (g + (g >> 8)) >> 8;
    return rb | (g << 8);
}

typedef uint8_t Bytes8 __attribute__((vector_size(8)));
typedef uint16_t Words8 __attribute__((vector_size(16)));

// Two pixels at once, each channel in its own 16-bit lane (a pixel's bytes
// lie blue first in memory), by the same rounding as MixInk. The top byte's
// lane takes coverage 255 of a zero colour, which leaves it clear.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel bytes read blue first");
inline void MixInkTwo(uint32_t colour, Words8 colour16, uint32_t *px, const uint8_t *coverage)
{
    const uint16_t a0 = coverage[0], a1 = coverage[1];
    Bytes8 d8;
    std::memcpy(&d8, px, sizeof d8);
    const Words8 a = {a0, a0, a0, 255, a1, a1, a1, 255};
    Words8 t = colour16 * a + __builtin_convertvector(d8, Words8) * (255 - a) + 128;
    t = (t + (t >> 8)) >> 8;
    const Bytes8 out = __builtin_convertvector(t, Bytes8);
    std::memcpy(px, &out, sizeof out);
    if (a0 == 255) px[0] = colour;
    if (a1 == 255) px[1] = colour;
}

Words8 Colour16(uint32_t colour)
{
    const uint16_t c0 = colour & 0xFF, c1 = (colour >> 8) & 0xFF, c2 = (colour >> 16) & 0xFF;
    return Words8{c0, c1, c2, 0, c0, c1, c2, 0};
}

inline void MixInkRun(uint32_t colour, Words8 colour16, uint32_t *px, const uint8_t *coverage, int32_t n)
{
    int32_t i = 0;
    for (; i + 2 <= n; i += 2) MixInkTwo(colour, colour16, px + i, coverage + i);
    if (i < n) px[i] = MixInk(colour, px[i], coverage[i]);
}

}  // namespace

void MixCoverageRun(uint32_t colour, uint32_t *px, const uint8_t *coverage, int32_t n)
{
    MixInkRun(colour, Colour16(colour), px, coverage, n);
}

namespace {

// Extra pixels each character gets from the face's decorations.
int FaceExtra(Style face)
{
    int extra = 0;
    if (face & condense) extra -= 1;
    if (face & extend) extra += 1;
    if (face & (outline | shadow)) extra += 1;
    if (face & shadow) extra += 1;
    return extra;
}

// The advance of each byte in one font state: the strike's whole-pixel width,
// the face's extra pixels and, for a space, the space extra.
struct Advances {
    TextStrike *s;
    int extra, space;
    Advances(TextStrike *strike, Style face, Fixed spExtra)
        : s(strike), extra(FaceExtra(face)), space(int(spExtra >> 16))
    {
    }
    int operator()(unsigned char c) const
    {
        if (!s->known[c]) StrikeLookup(s, c);
        int w = s->width[c];
        if (w > 0) w = std::max(0, w + extra);
        if (c == ' ') w += space;
        return w;
    }
};

// The glyphs of a text from x 0 on the baseline; returns its advance.
int32_t GlyphRun(const Advances &advance, const unsigned char *text, int count, std::vector<cairo_glyph_t> &glyphs)
{
    const TextStrike *s = advance.s;
    int32_t x = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char c = text[i];
        const int adv = advance(c);
        if (s->glyph[c] != 0 || s->width[c] > 0) glyphs.push_back(cairo_glyph_t{s->glyph[c], double(x), 0.0});
        x += adv;
    }
    return x;
}

// The strike of the port's font, size and face. Strikes are kept for the run,
// so the last few found are remembered here by those three: finding one by
// its family costs more than measuring a label.
TextStrike *PortStrike(GrafPtr port)
{
    struct Found {
        SInt16 font = 0, size = 0;
        Style face = 0;
        TextStrike *strike = nullptr;
    };
    static thread_local std::array<Found, 4> found;
    static thread_local size_t next = 0;
    for (const Found &f : found)
        if (f.strike && f.font == port->txFont && f.size == port->txSize && f.face == port->txFace) return f.strike;
    TextStrike *s = GetStrike(port->txFont, port->txSize, port->txFace);
    found[next] = Found{port->txFont, port->txSize, port->txFace, s};
    next = (next + 1) % found.size();
    return s;
}

int32_t MeasureBytes(GrafPtr port, const unsigned char *text, int count)
{
    const Advances advance(PortStrike(port), port->txFace, port->spExtra);
    int32_t w = 0;
    for (int i = 0; i < count; ++i) w += advance(text[i]);
    return w;
}

// Where a mask has ink: per row, the runs of pixels whose coverage is not
// zero. Most of a text's box is bare, and only the runs are visited.
struct InkRuns {
    struct Run {
        int32_t x, n;
    };
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;  // height + 1 offsets into runs

    void Find(const uint8_t *coverage, int stride, int32_t width, int32_t height)
    {
        runs.clear();
        rowStart.assign(size_t(height) + 1, 0);
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t *row = coverage + size_t(y) * size_t(stride);
            for (int32_t x = 0; x < width;) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                const int32_t x0 = x;
                while (x < width && row[x]) ++x;
                runs.push_back(Run{x0, x - x0});
            }
            rowStart[size_t(y) + 1] = uint32_t(runs.size());
        }
    }
};

// Texts drawn whole, by strike, face, space extra and bytes (strikes are kept
// for the run): the advance and the coverage mask with its ink. The table is
// open-addressed on a hash of the key; a few thousand texts are kept, and
// beyond that it starts again.
struct KeptText {
    uint64_t hash = 0;
    const TextStrike *strike = nullptr;
    Style face = 0;
    Fixed spExtra = 0;
    std::string bytes;
    int32_t advance = 0;
    bool hasGlyphs = false;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> coverage;  // rows of `width` bytes
    InkRuns ink;
};

class KeptTexts {
public:
    static constexpr size_t kKept = 2048, kSlots = 2 * kKept;  // a power of two

    static uint64_t Hash(const TextStrike *s, Style face, Fixed spExtra, const unsigned char *text, int count)
    {
        // FNV-1a over the bytes, begun from the rest of the key.
        uint64_t h = 0xcbf29ce484222325ull ^ uint64_t(reinterpret_cast<uintptr_t>(s));
        h = (h ^ (uint64_t(face) << 32) ^ uint64_t(uint32_t(spExtra))) * 0x100000001b3ull;
        for (int i = 0; i < count; ++i) h = (h ^ text[i]) * 0x100000001b3ull;
        return h ^ (h >> 29);
    }

    KeptText *Find(uint64_t hash, const TextStrike *s, Style face, Fixed spExtra, const unsigned char *text,
                   int count)
    {
        for (size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            const int32_t at = slots_[i];
            if (at < 0) return nullptr;
            KeptText &k = kept_[size_t(at)];
            if (k.hash == hash && k.strike == s && k.face == face && k.spExtra == spExtra &&
                k.bytes.size() == size_t(count) && std::memcmp(k.bytes.data(), text, size_t(count)) == 0)
                return &k;
        }
    }

    // A new entry for a key not yet kept (entries found before may move).
    KeptText &Add(uint64_t hash, const TextStrike *s, Style face, Fixed spExtra, const unsigned char *text, int count)
    {
        if (kept_.size() >= kKept) {
            kept_.clear();
            slots_.fill(-1);
        }
        size_t i = hash & (kSlots - 1);
        while (slots_[i] >= 0) i = (i + 1) & (kSlots - 1);
        slots_[i] = int32_t(kept_.size());
        KeptText &k = kept_.emplace_back();
        k.hash = hash;
        k.strike = s;
        k.face = face;
        k.spExtra = spExtra;
        k.bytes.assign(reinterpret_cast<const char *>(text), size_t(count));
        return k;
    }

private:
    std::vector<KeptText> kept_;
    std::array<int32_t, kSlots> slots_ = Empty();

    static std::array<int32_t, kSlots> Empty()
    {
        std::array<int32_t, kSlots> a;
        a.fill(-1);
        return a;
    }
};

KeptTexts &Kept()
{
    static thread_local KeptTexts kept;
    return kept;
}

// Blends a colour into the runs of a mask's row that lie in [x1, x2) (pixel
// columns; the mask's column 0 is at px0).
void MixRuns(uint32_t colour, Words8 colour16, uint32_t *row, const uint8_t *mrow, const InkRuns::Run *run,
             const InkRuns::Run *end, int32_t px0, int32_t x1, int32_t x2)
{
    for (; run != end; ++run) {
        const int32_t a0 = std::max(x1, px0 + run->x), a1 = std::min(x2, px0 + run->x + run->n);
        if (a0 < a1) MixInkRun(colour, colour16, row + a0, mrow + (a0 - px0), a1 - a0);
    }
}

// The colour a text mode mixes in with the coverage, or false where the mode
// does more than mix one colour (inversion, the arithmetic modes).
bool CoverageColour(const Transfer &t, uint32_t *colour)
{
    int mode = t.mode;
    if (mode >= patCopy && mode <= notPatBic) mode -= patCopy;
    if (mode == srcXor || mode == hilite || (mode >= blend && mode <= adMin + 8)) return false;
    *colour = (mode == srcBic || mode == notSrcCopy || mode == notSrcOr) ? t.bg : t.fg;
    return true;
}

// The pattern form of a text mode, for the parts of text that are filled
// (underlines, the background of srcCopy).
SInt16 PatternFormOf(SInt16 mode)
{
    if (mode >= srcCopy && mode <= notSrcBic) return SInt16(mode + patCopy);
    if (mode == grayishTextOr) return patOr;
    return mode;
}

}  // namespace

void TextFont(SInt16 font) { CurrentPort()->txFont = font; }
void TextFace(Style face) { CurrentPort()->txFace = face; }
void TextMode(SInt16 mode) { CurrentPort()->txMode = mode; }
void TextSize(SInt16 size) { CurrentPort()->txSize = size; }
void SpaceExtra(Fixed extra) { CurrentPort()->spExtra = extra; }

SInt16 CharWidth(CharParameter ch)
{
    unsigned char c = static_cast<unsigned char>(ch);
    return SInt16(MeasureBytes(CurrentPort(), &c, 1));
}

SInt16 StringWidth(ConstStr255Param s)
{
    if (!s) return 0;
    return SInt16(std::min<int32_t>(MeasureBytes(CurrentPort(), s + 1, s[0]), 32767));
}

SInt16 TextWidth(const void *text, SInt16 firstByte, SInt16 byteCount)
{
    if (!text || byteCount <= 0 || firstByte < 0) return 0;
    const unsigned char *p = static_cast<const unsigned char *>(text) + firstByte;
    return SInt16(std::min<int32_t>(MeasureBytes(CurrentPort(), p, byteCount), 32767));
}

void GetFontInfo(FontInfo *info)
{
    GrafPtr port = CurrentPort();
    TextStrike *s = PortStrike(port);
    int extra = (port->txFace & (outline | shadow)) ? 1 : 0;
    info->ascent = SInt16(s->ascent + extra);
    info->descent = SInt16(s->descent + ((port->txFace & shadow) ? 1 : 0));
    info->widMax = SInt16(s->widMax + std::max(0, FaceExtra(port->txFace)));
    info->leading = s->leading;
}

int32_t TextGlyphRun(GrafPtr port, const unsigned char *text, int count, std::vector<cairo_glyph_t> &glyphs,
                     cairo_scaled_font_t **font, int32_t *ascent, int32_t *descent)
{
    TextStrike *s = PortStrike(port);
    glyphs.clear();
    const int32_t x = GlyphRun(Advances(s, port->txFace, port->spExtra), text, count, glyphs);
    *font = s->font;
    *ascent = s->ascent;
    *descent = s->descent;
    return x;
}

void DrawTextBytes(GrafPtr port, const unsigned char *text, int count)
{
    if (count <= 0) return;
    PicRecordText(port, port->pnLoc, text, count);
    VecText(port, port->pnLoc, text, count);
    TextStrike *s = PortStrike(port);
    const Style face = port->txFace;
    const Fixed spExtra = port->spExtra;
    const int32_t h0 = port->pnLoc.h, base = port->pnLoc.v;

    // A text drawn whole before is known with its advance and mask: a chart
    // draws the same hundreds of labels frame after frame. The glyph list is
    // made only for a text not known, and kept between texts.
    const uint64_t hash = KeptTexts::Hash(s, face, spExtra, text, count);
    KeptText *known = Kept().Find(hash, s, face, spExtra, text, count);
    if (known) {
        // Its ink is read soon: start the loads while the port is looked at.
        __builtin_prefetch(known->ink.rowStart.data());
        __builtin_prefetch(known->ink.runs.data());
        __builtin_prefetch(known->coverage.data());
    }
    static thread_local std::vector<cairo_glyph_t> glyphs;
    glyphs.clear();
    const Advances advance(s, face, spExtra);
    const int32_t width = known ? known->advance : GlyphRun(advance, text, count, glyphs);
    port->pnLoc.h = SInt16(std::clamp<int32_t>(h0 + width, -32768, 32767));
    if (port->pnVis < 0) return;
    const PixMap &pm = **port->portPixMap;
    if (!pm.baseAddr) return;

    // srcCopy clears the text's box to the back colour first.
    if (port->txMode == srcCopy) {
        std::vector<pixman_box32_t> box{{h0, base - s->ascent, h0 + width, base + s->descent}};
        PaintBoxes(port, box, PortTransfer(port, patCopy, qd.white));
    }

    // The coverage mask, with room for italic overhang and decorations. Of a
    // large one only the part the port shows is rendered (with two pixels more
    // on each side for the outline's neighbours), so long or huge text costs
    // no more than what can be seen of it; a label's is rendered whole even
    // where the port's edge cuts it, and kept: the pixels shown are the same.
    constexpr int32_t kWholeMaskArea = 1 << 15;
    const int32_t pad = 2 + s->ascent / 3;
    int32_t mx0 = h0 - pad, my0 = base - s->ascent - 2;
    int32_t mw = width + 2 * pad, mh = s->ascent + s->descent + 5;
    const bool hasGlyphs = known ? known->hasGlyphs : !glyphs.empty();
    pixman_box32_t visible;
    if (mw > 0 && mh > 0 && hasGlyphs && PortVisibleBox(port, &visible)) {
        const int32_t margin = 2;
        int32_t x1 = std::max(mx0, visible.x1 - margin), y1 = std::max(my0, visible.y1 - margin);
        int32_t x2 = std::min(mx0 + mw, visible.x2 + margin), y2 = std::min(my0 + mh, visible.y2 + margin);
        if (x1 >= x2 || y1 >= y2) {
            mw = mh = 0;
        } else if (int64_t(mw) * mh > kWholeMaskArea) {
            mx0 = x1;
            my0 = y1;
            mw = x2 - x1;
            mh = y2 - y1;
        }
    } else {
        mw = mh = 0;
    }
    if (mw > 0 && mh > 0) {
        // A text shown whole has the same mask wherever it stands (the glyphs
        // sit on whole pixels).
        const bool whole =
            mx0 == h0 - pad && my0 == base - s->ascent - 2 && mw == width + 2 * pad && mh == s->ascent + s->descent + 5;
        const KeptText *kept = whole && known && known->width == mw && known->height == mh ? known : nullptr;
        if (!kept && known) GlyphRun(advance, text, count, glyphs);  // cut by the port's edge
        cairo_surface_t *mask = nullptr;
        const uint8_t *mdata = nullptr;
        int mstride = mw;
        const InkRuns *ink = nullptr;
        if (kept) {
            mdata = kept->coverage.data();
            ink = &kept->ink;
        } else {
            for (auto &g : glyphs) {
                g.x += pad - (mx0 - (h0 - pad));
                g.y = double(base - my0);
            }
            mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
            cairo_t *cr = cairo_create(mask);
            cairo_set_scaled_font(cr, s->font);
            cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
            cairo_destroy(cr);
            cairo_surface_flush(mask);
            uint8_t *data = cairo_image_surface_get_data(mask);
            mstride = cairo_image_surface_get_stride(mask);
            if (face & (outline | shadow)) {
                // Outlined letters are hollow: the pixels just outside each letter's
                // shape, with its inside left alone; a shadow adds the outside shifted
                // one pixel right and down, as the classic faces look.
                std::vector<uint8_t> solid(size_t(mw) * size_t(mh));
                for (int32_t y = 0; y < mh; ++y)
                    for (int32_t x = 0; x < mw; ++x) solid[size_t(y) * mw + x] = data[size_t(y) * mstride + x] >= 100;
                auto on = [&](int32_t x, int32_t y) {
                    return x >= 0 && y >= 0 && x < mw && y < mh && solid[size_t(y) * mw + x];
                };
                auto near = [&](int32_t x, int32_t y) {
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (on(x + dx, y + dy)) return true;
                    return false;
                };
                for (int32_t y = 0; y < mh; ++y)
                    for (int32_t x = 0; x < mw; ++x) {
                        bool edge = !on(x, y) && (near(x, y) || ((face & shadow) && near(x - 1, y - 1)));
                        data[size_t(y) * mstride + x] = edge ? 255 : 0;
                    }
            }
            mdata = data;
            if (whole) {
                KeptText &k = known ? *known : Kept().Add(hash, s, face, spExtra, text, count);
                k.advance = width;
                k.hasGlyphs = true;
                k.width = mw;
                k.height = mh;
                k.coverage.resize(size_t(mw) * size_t(mh));
                for (int32_t y = 0; y < mh; ++y)
                    std::memcpy(&k.coverage[size_t(y) * size_t(mw)], data + size_t(y) * size_t(mstride), size_t(mw));
                k.ink.Find(k.coverage.data(), mw, mw, mh);
                ink = &k.ink;
            } else {
                static thread_local InkRuns cut;
                cut.Find(data, mstride, mw, mh);
                ink = &cut;
            }
        }

        // The mask's place in pixel coordinates.
        const int32_t px0 = mx0 - pm.bounds.left, py0 = my0 - pm.bounds.top;
        const InkRuns::Run *runs = ink->runs.data();
        const uint32_t *rowStart = ink->rowStart.data();
        // The rows under a label are far apart in the frame: ask for the inked
        // part of all of them (inside the pixel map) at once, before the clip
        // is worked out, so that their loads overlap.
        {
            const int32_t rows = pm.bounds.bottom - pm.bounds.top, columns = pm.bounds.right - pm.bounds.left;
            for (int32_t y = std::max(py0, 0); y < std::min(py0 + mh, rows); ++y) {
                const uint32_t r0 = rowStart[y - py0], r1 = rowStart[y - py0 + 1];
                if (r0 == r1) continue;
                const int32_t x1 = std::max(0, px0 + runs[r0].x);
                const int32_t x2 = std::min(columns, px0 + runs[r1 - 1].x + runs[r1 - 1].n);
                if (x1 >= x2) continue;
                const uint32_t *row = PixelRow(pm, y);
                for (int32_t xx = x1; xx < x2; xx += 16) __builtin_prefetch(row + xx, 1);
                __builtin_prefetch(row + x2 - 1, 1);
            }
        }
        Transfer t = PortTransfer(port, port->txMode == srcCopy ? SInt16(srcOr) : port->txMode, qd.black);
        pixman_region32_t *clip = PortClipPixels(port);
        pixman_region32_t area;
        pixman_region32_init_rect(&area, px0, py0, unsigned(mw), unsigned(mh));
        pixman_region32_intersect(&area, &area, clip);
        int n = 0;
        const pixman_box32_t *boxes = pixman_region32_rectangles(&area, &n);
        uint32_t colour = 0;
        const bool mixOnly = CoverageColour(t, &colour);
        const Words8 colour16 = Colour16(colour);
        for (int i = 0; i < n; ++i) {
            const pixman_box32_t &b = boxes[i];
            for (int32_t y = b.y1; y < b.y2; ++y) {
                const uint32_t r0 = rowStart[y - py0], r1 = rowStart[y - py0 + 1];
                if (r0 == r1) continue;
                uint32_t *row = PixelRow(pm, y);
                const uint8_t *mrow = mdata + size_t(y - py0) * size_t(mstride);
                if (mixOnly) {
                    MixRuns(colour, colour16, row, mrow, runs + r0, runs + r1, px0, b.x1, b.x2);
                    continue;
                }
                for (uint32_t r = r0; r < r1; ++r) {
                    const int32_t a0 = std::max(b.x1, px0 + runs[r].x);
                    const int32_t a1 = std::min(b.x2, px0 + runs[r].x + runs[r].n);
                    for (int32_t xx = a0; xx < a1; ++xx) ApplyCoverage(t, row + xx, mrow[xx - px0]);
                }
            }
        }
        if (n > 0) NoteDrawn(port, *pixman_region32_extents(&area));
        pixman_region32_fini(&area);
        if (mask) cairo_surface_destroy(mask);
    }
    if (face & underline) {
        int32_t uy = base + 1 + (s->descent > 3 ? 1 : 0);
        std::vector<pixman_box32_t> line{{h0, uy, h0 + width, uy + 1}};
        PaintBoxes(port, line, PortTransfer(port, PatternFormOf(port->txMode), qd.black));
    }
}

void DrawChar(CharParameter ch)
{
    unsigned char c = static_cast<unsigned char>(ch);
    DrawTextBytes(CurrentPort(), &c, 1);
}

void DrawString(ConstStr255Param s)
{
    if (s) DrawTextBytes(CurrentPort(), s + 1, s[0]);
}

void DrawText(const void *text, SInt16 firstByte, SInt16 byteCount)
{
    if (!text || byteCount <= 0 || firstByte < 0) return;
    DrawTextBytes(CurrentPort(), static_cast<const unsigned char *>(text) + firstByte, byteCount);
}
