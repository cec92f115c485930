// The first table of star images: a core in the core colour with single rim
// pixels in the shades where the outline steps, written into the chart's pixels.
#include <cstdlib>

#include "chart/star_images.h"

namespace {

uint32_t Pixel(const RGBColor &c) { return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | (c.blue >> 8); }

struct Target {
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

// A rim offset stands for its eight reflections about the image's centre
// (four on a diagonal); ovals have their centre at (h + 1/2, v + 1/2).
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

}  // namespace

void DrawStarPixels(const ChartPixels &px, int32_t h, int32_t v, int16_t index)
{
    const CStarShades &s = StarShades();
    const Target t{px};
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
    case 21: t.Set(h, v, s.core), t.Set(h + 1, v, s.shade12), t.Set(h, v + 1, s.shade12), t.Set(h + 1, v + 1, s.shade12); break;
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

void DrawStar(CSkyChart &c, int32_t h, int32_t v, int16_t magnitude, int16_t colour)
{
    const int16_t index = StarSizeIndex(c, magnitude);
    if (colour != STAR_COLOUR_BLACK && colour != STAR_COLOUR_WHITE) SetStarColor(c.starSaturation, colour);
    DrawStarPixels(c.pixels, h, v, index);
}
