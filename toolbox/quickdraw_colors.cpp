// Colour conversions: pixel values, HSV, and the colour indices of a direct
// device (the index of a colour is its 32-bit pixel value).
#include "toolbox/quickdraw_internal.h"

#include <algorithm>
#include <cmath>

SInt32 Color2Index(const RGBColor *c) { return SInt32(PixelOf(*c)); }

void Index2Color(SInt32 index, RGBColor *c) { *c = ColorOf(uint32_t(index)); }

void InvertColor(RGBColor *c)
{
    c->red = UInt16(0xFFFF - c->red);
    c->green = UInt16(0xFFFF - c->green);
    c->blue = UInt16(0xFFFF - c->blue);
}

Boolean RealColor(const RGBColor *) { return TRUE; }

void RGB2HSV(const RGBColor *rgb, HSVColor *hsv)
{
    double r = rgb->red / 65535.0, g = rgb->green / 65535.0, b = rgb->blue / 65535.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = 0;
    if (d > 0) {
        if (mx == r) h = std::fmod((g - b) / d, 6.0);
        else if (mx == g) h = (b - r) / d + 2.0;
        else h = (r - g) / d + 4.0;
        h /= 6.0;
        if (h < 0) h += 1.0;
    }
    double s = mx > 0 ? d / mx : 0;
    auto frac = [](double x) { return UInt16(std::clamp<long>(std::lround(x * 65535.0), 0, 65535)); };
    hsv->hue = frac(h);
    hsv->saturation = frac(s);
    hsv->value = frac(mx);
}

void HSV2RGB(const HSVColor *hsv, RGBColor *rgb)
{
    double h = hsv->hue / 65535.0 * 6.0, s = hsv->saturation / 65535.0, v = hsv->value / 65535.0;
    if (h >= 6.0) h = 0;
    int i = int(h);
    double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r, g, b;
    switch (i) {
    case 0:
        r = v;
        g = t;
        b = p;
        break;
    case 1:
        r = q;
        g = v;
        b = p;
        break;
    case 2:
        r = p;
        g = v;
        b = t;
        break;
    case 3:
        r = p;
        g = q;
        b = v;
        break;
    case 4:
        r = t;
        g = p;
        b = v;
        break;
    default:
        r = v;
        g = p;
        b = q;
        break;
    }
    auto w = [](double x) { return UInt16(std::clamp<long>(std::lround(x * 65535.0), 0, 65535)); };
    *rgb = RGBColor{w(r), w(g), w(b)};
}
