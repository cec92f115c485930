// The first table of star images: a core in the core colour with single rim
// pixels in the shades where the outline steps, written into the chart's pixels.
#include <algorithm>
#include <cstdlib>

#include "chart/star_images.h"
#include "toolbox/quickdraw.h"

namespace {

uint32_t Pixel(const RGBColor &c) { return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | (c.blue >> 8); }

// Straight into 32-bit pixel memory (the chart's offscreen world).
struct PixelTarget {
    const ChartPixels &px;
    void Set(int32_t x, int32_t y, const RGBColor &c) const
    {
        if (!px.base || x < 0 || y < 0 || x >= px.width || y >= px.height) return;
        reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(px.base) + size_t(y) * px.rowBytes)[x] = Pixel(c);
    }
    void Rect(int32_t l, int32_t t, int32_t r, int32_t b, const RGBColor &c) const
    {
        for (int32_t y = t; y < b; ++y)
            for (int32_t x = l; x < r; ++x) Set(x, y, c);
    }
    // An oval inscribed in the box left..right, top..bottom (exclusive).
    void Oval(int32_t l, int32_t t, int32_t r, int32_t b, const RGBColor &c) const
    {
        const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, ax = (r - l) / 2.0, ay = (b - t) / 2.0;
        for (int32_t y = t; y < b; ++y)
            for (int32_t x = l; x < r; ++x) {
                const double dx = (x + 0.5 - cx) / ax, dy = (y + 0.5 - cy) / ay;
                if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
            }
    }
};

// Through QuickDraw into the current port (previews, shallow worlds).
struct PortTarget {
    void Set(int32_t x, int32_t y, const RGBColor &c) const { SetCPixel(SInt16(x), SInt16(y), &c); }
    void Rect(int32_t l, int32_t t, int32_t r, int32_t b, const RGBColor &c) const
    {
        ::Rect box;
        SetRect(&box, SInt16(l), SInt16(t), SInt16(r), SInt16(b));
        RGBForeColor(&c);
        PaintRect(&box);
    }
    void Oval(int32_t l, int32_t t, int32_t r, int32_t b, const RGBColor &c) const
    {
        ::Rect box;
        SetRect(&box, SInt16(l), SInt16(t), SInt16(r), SInt16(b));
        RGBForeColor(&c);
        PaintOval(&box);
    }
};

// A rim offset stands for its eight reflections about the image's centre
// (four on a diagonal); ovals have their centre at (h + 1/2, v + 1/2).
template <class Target>
void Rim(const Target &t, int32_t h, int32_t v, bool oval, int dx, int dy, const RGBColor &c)
{
    const int e = oval ? 1 : 0;  // mirror x -> e - x about the half-pixel centre
    const int pts[8][2] = {{dx, dy}, {e - dx, dy}, {dx, e - dy}, {e - dx, e - dy},
                           {dy, dx}, {e - dy, dx}, {dy, e - dx}, {e - dy, e - dx}};
    for (const auto &p : pts) t.Set(h + p[0], v + p[1], c);
}

struct RimEntry {
    int shade;  // 0: 7/8, 1: 2/3, 2: 1/2, 3: 1/4
    int dx, dy;
};

struct Image {
    bool oval;
    int a, b;  // disc: radius a; oval: box h-a .. h+b
    RimEntry rim[3];
    int rims;
};

constexpr Image kImages[16] = {
    {true, 13, 15, {{1, 4, -13}, {2, 5, -13}, {2, 7, -12}}, 3},  // 0 (and (10,-10) below)
    {false, 12, 0, {{1, 3, -12}, {2, 4, -12}, {2, 6, -11}}, 3},
    {false, 11, 0, {{2, 3, -11}, {2, 4, -11}, {2, 6, -10}}, 3},
    {false, 10, 0, {{1, 3, -10}, {3, 4, -10}, {2, 7, -8}}, 3},
    {true, 8, 10, {{1, 3, -8}, {2, 4, -8}, {2, 7, -6}}, 3},
    {true, 7, 9, {{1, 3, -7}, {3, 4, -7}}, 2},
    {true, 6, 8, {{0, 2, -6}, {1, 3, -6}, {2, 5, -5}}, 3},
    {false, 6, 0, {{1, 2, -6}, {2, 3, -6}}, 2},
    {true, 5, 7, {{2, 3, -5}}, 1},
    {false, 5, 0, {{1, 2, -5}, {3, 4, -4}}, 2},
    {true, 4, 6, {{1, 4, -3}, {3, 3, -4}}, 2},
    {false, 4, 0, {{2, 2, -4}}, 1},
    {true, 3, 5, {{2, 2, -3}}, 1},
    {false, 3, 0, {{2, 2, -3}}, 1},
    {true, 2, 4, {{1, 2, -2}}, 1},
    {false, 2, 0, {{1, 1, -2}}, 1},
};

template <class Target>
void DrawStarImage(const Target &t, int32_t h, int32_t v, int16_t index)
{
    const CStarShades &s = StarShades();
    const RGBColor *shade[4] = {&s.shade78, &s.shade23, &s.shade12, &s.shade14};
    if (index < 0) index = 0;
    if (index > 31) index = 31;
    if (index < 16) {
        const Image &im = kImages[index];
        if (im.oval) t.Oval(h - im.a, v - im.a, h + im.b, v + im.b, s.core);
        else t.Oval(h - im.a, v - im.a, h + im.a + 1, v + im.a + 1, s.core);
        for (int i = 0; i < im.rims; ++i) Rim(t, h, v, im.oval, im.rim[i].dx, im.rim[i].dy, *shade[im.rim[i].shade]);
        if (index == 0) Rim(t, h, v, true, 10, -10, s.shade12);
        return;
    }
    switch (index) {
    case 16:
        t.Rect(h - 1, v, h + 3, v + 2, s.core), t.Rect(h, v - 1, h + 2, v + 3, s.core);
        t.Set(h - 1, v - 1, s.shade14), t.Set(h + 2, v - 1, s.shade14);
        t.Set(h - 1, v + 2, s.shade14), t.Set(h + 2, v + 2, s.shade14);
        break;
    case 17:
        t.Rect(h - 1, v, h + 3, v + 2, s.shade23), t.Rect(h, v - 1, h + 2, v + 3, s.shade23);
        t.Rect(h, v, h + 2, v + 2, s.core);
        break;
    case 18:
        t.Rect(h - 1, v - 1, h + 2, v + 2, s.shade12);
        t.Rect(h - 1, v, h + 2, v + 1, s.core), t.Rect(h, v - 1, h + 1, v + 2, s.core);
        break;
    case 19: t.Rect(h, v, h + 2, v + 2, s.core); break;
    case 20: t.Rect(h, v, h + 2, v + 1, s.core), t.Rect(h, v + 1, h + 2, v + 2, s.shade12); break;
    case 21:
        t.Set(h, v, s.core), t.Set(h + 1, v, s.shade12), t.Set(h, v + 1, s.shade12), t.Set(h + 1, v + 1, s.shade12);
        break;
    case 22: t.Rect(h, v, h + 2, v + 1, s.core); break;
    case 23: t.Set(h, v, s.core), t.Set(h + 1, v, s.shade23); break;
    case 24: t.Set(h, v, s.core), t.Set(h + 1, v, s.shade12); break;
    case 25: t.Set(h, v, s.core), t.Set(h + 1, v, s.shade14); break;
    case 26: t.Set(h, v, s.core); break;
    case 27: t.Set(h, v, s.shade78); break;
    case 28: t.Set(h, v, s.shade23); break;
    case 29: t.Set(h, v, s.shade12); break;
    case 30: t.Set(h, v, s.shade14); break;
    default: t.Set(h, v, s.shade18); break;
    }
}

}  // namespace

void DrawStarPixels(const ChartPixels &px, int32_t h, int32_t v, int16_t index)
{
    DrawStarImage(PixelTarget{px}, h, v, index);
}

void DrawStarPixels(int32_t h, int32_t v, int16_t index)
{
    RGBColor saved;
    GetForeColor(&saved);
    DrawStarImage(PortTarget{}, h, v, index);
    RGBForeColor(&saved);
}

void DrawStarDisc(int32_t h, int32_t v, int16_t index, int32_t scale)
{
    static constexpr int16_t diameters[32] = {1000, 875, 766, 670, 586, 512, 449, 392, 344, 301, 263,
                                              230,  201, 176, 154, 135, 118, 103, 90,  79,  69,  61,
                                              53,   46,  41,  36,  31,  27,  24,  21,  18,  16};
    index = std::clamp<int16_t>(index, 0, 31);
    // Departs: at 1/48 pixel per unit of scale the printed discs came out at about
    // 60% of the star's size on the screen and the faint ones below a printer dot.
    // Here a disc is 5/3 of that (index 16, a 4-pixel image on the screen, prints
    // 4 pixels at scale 1, 1 mm at 600 dpi) and never smaller than one screen
    // pixel at the scale, so a printed chart looks like the screen.
    scale = std::max<int32_t>(1, scale);
    const int32_t d = std::max<int32_t>(scale, diameters[index] * scale * 5 / 144);
    const int32_t half = d / 2;
    Rect box;
    if (d % 2) SetRect(&box, SInt16(h - half), SInt16(v - half), SInt16(h + half + 1), SInt16(v + half + 1));
    else SetRect(&box, SInt16(h - half), SInt16(v - half), SInt16(h + half), SInt16(v + half));
    RGBForeColor(&StarShades().single);
    PaintOval(&box);
}

void DrawStarCircle(int32_t h, int32_t v, int16_t index)
{
    auto rect = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        Rect box;
        SetRect(&box, SInt16(l), SInt16(t), SInt16(r), SInt16(b));
        PaintRect(&box);
    };
    auto oval = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        Rect box;
        SetRect(&box, SInt16(l), SInt16(t), SInt16(r), SInt16(b));
        PaintOval(&box);
    };
    switch (index) {
    case 15: rect(h, v, h + 1, v + 1); break;
    case 14: rect(h, v, h + 2, v + 1); break;
    case 13: rect(h, v, h + 2, v + 2); break;
    case 12: rect(h - 1, v, h + 2, v + 1), rect(h, v - 1, h + 1, v + 2); break;
    case 11: rect(h - 1, v - 1, h + 2, v + 1); break;
    case 10: rect(h - 1, v - 1, h + 1, v + 2), rect(h - 2, v, h + 2, v + 1); break;
    case 9: rect(h - 1, v - 1, h + 2, v + 2); break;
    case 8: oval(h - 2, v - 2, h + 2, v + 2); break;
    case 6: oval(h - 3, v - 3, h + 3, v + 3); break;
    case 5: oval(h - 4, v - 4, h + 4, v + 4); break;
    case 3: oval(h - 5, v - 5, h + 5, v + 5); break;
    case 2: oval(h - 6, v - 6, h + 6, v + 6); break;
    case 7: oval(h - 2, v - 2, h + 3, v + 3); break;
    case 4: oval(h - 4, v - 4, h + 5, v + 5); break;
    case 1: oval(h - 6, v - 6, h + 7, v + 7); break;
    default: oval(h - 7, v - 7, h + 8, v + 8); break;
    }
}

void DrawStar(CSkyChart &c, int32_t h, int32_t v, int16_t magnitude, int16_t colour)
{
    const int16_t index = StarSizeIndex(c, magnitude);
    if (c.outputKind < 1) {
        SetStarColor(c.starSaturation, colour);
        DrawStarDisc(h, v, index, c.outputScale);
        return;
    }
    if (colour != STAR_COLOUR_BLACK && colour != STAR_COLOUR_WHITE) SetStarColor(c.starSaturation, colour);
    // The chart's own 32-bit world is written directly; any other port through QuickDraw.
    if (c.pixels.base && c.drawingDepth > 8) DrawStarPixels(c.pixels, h, v, index);
    else DrawStarPixels(h, v, index);
}
