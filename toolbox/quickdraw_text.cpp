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
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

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

int CharAdvance(TextStrike *s, Style face, Fixed spExtra, unsigned char c)
{
    StrikeLookup(s, c);
    int w = s->width[c];
    if (w > 0) w = std::max(0, w + FaceExtra(face));
    if (c == ' ') w += int(spExtra >> 16);
    return w;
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
    TextStrike *s = PortStrike(port);
    int32_t w = 0;
    for (int i = 0; i < count; ++i) w += CharAdvance(s, port->txFace, port->spExtra, text[i]);
    return w;
}

// Coverage masks of texts drawn whole, by strike, face, space extra and
// bytes (strikes are kept for the run). A few thousand are kept; beyond that
// the cache starts again.
struct TextMask {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> coverage;  // rows of `width` bytes
};

std::unordered_map<std::string, TextMask> &Masks()
{
    static thread_local std::unordered_map<std::string, TextMask> masks;
    return masks;
}

void MaskKey(std::string &key, const TextStrike *s, Style face, Fixed spExtra, const unsigned char *text, int count)
{
    key.assign(sizeof s + sizeof face + sizeof spExtra, '\0');
    std::memcpy(&key[0], &s, sizeof s);
    std::memcpy(&key[sizeof s], &face, sizeof face);
    std::memcpy(&key[sizeof s + sizeof face], &spExtra, sizeof spExtra);
    key.append(reinterpret_cast<const char *>(text), size_t(count));
}

TextMask *FindMask(const std::string &key, int32_t width, int32_t height)
{
    auto it = Masks().find(key);
    if (it == Masks().end() || it->second.width != width || it->second.height != height) return nullptr;
    return &it->second;
}

void KeepMask(const std::string &key, int32_t width, int32_t height, const uint8_t *data, int stride)
{
    constexpr size_t kMasksKept = 2048;
    auto &masks = Masks();
    if (masks.size() >= kMasksKept) masks.clear();
    TextMask m;
    m.width = width;
    m.height = height;
    m.coverage.resize(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(&m.coverage[size_t(y) * size_t(width)], data + size_t(y) * size_t(stride), size_t(width));
    masks[key] = std::move(m);
}

// Blends a colour into one row of pixels by the mask's coverage, as
// ApplyCoverage does pixel by pixel: a full coverage takes the colour as it
// is, a partial one mixes each channel (and leaves the top byte clear). Most
// of a text's box is bare: eight bare pixels are passed over at once.
void MixCoverageRow(uint32_t colour, uint32_t *px, const uint8_t *coverage, int32_t n)
{
    const uint32_t c0 = colour & 0xFF, c1 = (colour >> 8) & 0xFF, c2 = (colour >> 16) & 0xFF;
    for (int32_t i = 0; i < n;) {
        if (i + 8 <= n) {
            uint64_t eight;
            std::memcpy(&eight, coverage + i, sizeof eight);
            if (eight == 0) {
                i += 8;
                continue;
            }
        }
        for (const int32_t end = std::min(n, i + 8); i < end; ++i) {
            const uint32_t a = coverage[i];
            if (a == 0) continue;
            if (a == 255) {
                px[i] = colour;
                continue;
            }
            const uint32_t d = px[i], b = 255 - a;
            px[i] = ((c0 * a + (d & 0xFF) * b + 127) / 255) | (((c1 * a + ((d >> 8) & 0xFF) * b + 127) / 255) << 8) |
                    (((c2 * a + ((d >> 16) & 0xFF) * b + 127) / 255) << 16);
        }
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
    int32_t x = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char c = text[i];
        const int adv = CharAdvance(s, port->txFace, port->spExtra, c);
        if (s->glyph[c] != 0 || s->width[c] > 0) glyphs.push_back(cairo_glyph_t{s->glyph[c], double(x), 0.0});
        x += adv;
    }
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
    const int32_t h0 = port->pnLoc.h, base = port->pnLoc.v;

    // The glyph list and the mask's key are kept between texts: a chart
    // draws hundreds of labels.
    static thread_local std::vector<cairo_glyph_t> glyphs;
    static thread_local std::string key;
    glyphs.clear();
    int32_t x = 0;
    for (int i = 0; i < count; ++i) {
        unsigned char c = text[i];
        int adv = CharAdvance(s, face, port->spExtra, c);
        if (s->glyph[c] != 0 || s->width[c] > 0) glyphs.push_back(cairo_glyph_t{s->glyph[c], double(x), 0.0});
        x += adv;
    }
    const int32_t width = x;
    port->pnLoc.h = SInt16(std::clamp<int32_t>(h0 + width, -32768, 32767));
    if (port->pnVis < 0) return;
    const PixMap &pm = **port->portPixMap;
    if (!pm.baseAddr) return;

    // srcCopy clears the text's box to the back colour first.
    if (port->txMode == srcCopy) {
        std::vector<pixman_box32_t> box{{h0, base - s->ascent, h0 + width, base + s->descent}};
        PaintBoxes(port, box, PortTransfer(port, patCopy, qd.white));
    }

    // The coverage mask, with room for italic overhang and decorations; only
    // the part the port shows is rendered (with two pixels more on each side
    // for the outline's neighbours), so long or huge text costs no more than
    // what can be seen of it.
    const int32_t pad = 2 + s->ascent / 3;
    int32_t mx0 = h0 - pad, my0 = base - s->ascent - 2;
    int32_t mw = width + 2 * pad, mh = s->ascent + s->descent + 5;
    pixman_box32_t visible;
    if (mw > 0 && mh > 0 && !glyphs.empty() && PortVisibleBox(port, &visible)) {
        const int32_t margin = 2;
        int32_t x1 = std::max(mx0, visible.x1 - margin), y1 = std::max(my0, visible.y1 - margin);
        int32_t x2 = std::min(mx0 + mw, visible.x2 + margin), y2 = std::min(my0 + mh, visible.y2 + margin);
        for (auto &g : glyphs) {
            g.x += pad - (x1 - mx0);
            g.y = double(base - y1);
        }
        mx0 = x1;
        my0 = y1;
        mw = x2 - x1;
        mh = y2 - y1;
    } else {
        mw = mh = 0;
    }
    if (mw > 0 && mh > 0) {
        // A text shown whole has the same mask wherever it stands (the glyphs
        // sit on whole pixels): charts draw the same labels frame after frame.
        const bool whole =
            mx0 == h0 - pad && my0 == base - s->ascent - 2 && mw == width + 2 * pad && mh == s->ascent + s->descent + 5;
        TextMask *kept = nullptr;
        if (whole) {
            MaskKey(key, s, face, port->spExtra, text, count);
            kept = FindMask(key, mw, mh);
        }
        cairo_surface_t *mask = nullptr;
        uint8_t *mdata = kept ? kept->coverage.data() : nullptr;
        int mstride = mw;
        if (!kept) {
            mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
            cairo_t *cr = cairo_create(mask);
            cairo_set_scaled_font(cr, s->font);
            cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
            cairo_destroy(cr);
            cairo_surface_flush(mask);
            mdata = cairo_image_surface_get_data(mask);
            mstride = cairo_image_surface_get_stride(mask);
        }
        if (!kept && (face & (outline | shadow))) {
            // Outlined letters are hollow: the pixels just outside each letter's
            // shape, with its inside left alone; a shadow adds the outside shifted
            // one pixel right and down, as the classic faces look.
            std::vector<uint8_t> ink(size_t(mw) * size_t(mh));
            for (int32_t y = 0; y < mh; ++y)
                for (int32_t x = 0; x < mw; ++x) ink[size_t(y) * mw + x] = mdata[size_t(y) * mstride + x] >= 100;
            auto on = [&](int32_t x, int32_t y) {
                return x >= 0 && y >= 0 && x < mw && y < mh && ink[size_t(y) * mw + x];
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
                    mdata[size_t(y) * mstride + x] = edge ? 255 : 0;
                }
        }
        if (whole && !kept) KeepMask(key, mw, mh, mdata, mstride);

        Transfer t = PortTransfer(port, port->txMode == srcCopy ? SInt16(srcOr) : port->txMode, qd.black);
        pixman_region32_t *clip = PortClipPixels(port);
        // The mask's place in pixel coordinates.
        const int32_t px0 = mx0 - pm.bounds.left, py0 = my0 - pm.bounds.top;
        pixman_region32_t area;
        pixman_region32_init_rect(&area, px0, py0, unsigned(mw), unsigned(mh));
        pixman_region32_intersect(&area, &area, clip);
        int n = 0;
        const pixman_box32_t *boxes = pixman_region32_rectangles(&area, &n);
        uint32_t colour = 0;
        const bool mixOnly = CoverageColour(t, &colour);
        // The rows under a label are far apart in the frame: ask for all of
        // them at once, so that their loads overlap.
        for (int i = 0; i < n; ++i)
            for (int32_t y = boxes[i].y1; y < boxes[i].y2; ++y) {
                const uint32_t *row = PixelRow(pm, y);
                for (int32_t xx = boxes[i].x1; xx < boxes[i].x2; xx += 16) __builtin_prefetch(row + xx, 1);
                __builtin_prefetch(row + boxes[i].x2 - 1, 1);
            }
        for (int i = 0; i < n; ++i) {
            const pixman_box32_t &b = boxes[i];
            for (int32_t y = b.y1; y < b.y2; ++y) {
                uint32_t *row = PixelRow(pm, y);
                const uint8_t *mrow = mdata + size_t(y - py0) * size_t(mstride);
                if (mixOnly) {
                    MixCoverageRow(colour, row + b.x1, mrow + (b.x1 - px0), b.x2 - b.x1);
                    continue;
                }
                for (int32_t xx = b.x1; xx < b.x2; ++xx)
                    if (const uint8_t a = mrow[xx - px0]) ApplyCoverage(t, row + xx, a);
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
