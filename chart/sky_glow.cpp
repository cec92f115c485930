// Sun glow and horizon glow. Both write the chart's offscreen pixels
// directly, so they draw only on a screen render into direct colour; printing
// and exporting get the plain Sun disc and a flat sky.
#include "chart/sky_glow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/chart_layers.h"
#include "chart/coordinate_systems.h"
#include "chart/glow_disc.h"
#include "chart/projections.h"
#include "engine/angles.h"
#include "engine/int_trig.h"
#include "engine/vectors.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"
#include "toolkit/shapes.h"

namespace {

// Paints two natural-sky effects into the offscreen image: a halo round the Sun, and a band of
// light that starts at the horizon and changes row by row with height. The halo takes its size and
// downward shift from SunHaloDegrees, is adjusted for zoom and eclipse, and then gets a plain disc
// on top. The band projects points from HorizonPoint to find its rows, asks GlowBlend for a colour
// per row and has MergeRow write it. Both read the chart's per-render values, so these must be set
// first.
uint32_t Pack(const RGBColor &c)
{
    return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

// One pixel row of the view merged (bitwise or) with the colour.
void MergeRow(CSkyChart &c, int32_t y, int32_t left, int32_t right, const RGBColor &colour)
{
    const ChartPixels &px = c.pixels;
    if (y < 0 || y >= px.height) return;
    left = std::max(left, int32_t(0));
    right = std::min(right, px.width);
    uint32_t *row =
        reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(px.base) + size_t(y) * size_t(px.rowBytes));
    const uint32_t p = Pack(colour);
    // OR only sets bits, so no channel gets darker, and merging the same colour twice changes
    // nothing.
    for (int32_t x = left; x < right; ++x) row[x] |= p;
}

RGBColor GlowBlend(const CSkyChart &c, double t)
{
    RGBColor out;
    BlendColors(&out, &c.horizonGlowColour, &c.skyColour, t);
    return out;
}

// Both angles are in tenths of a degree: alt 100 is 10 degrees up.
Vec16 HorizonPoint(const CSkyChart &c, int32_t az, int32_t alt)
{
    Vec3 d = VectorFromRadians(az * M_PI / 1800, alt * M_PI / 1800);
    FromChartSystem(c, COORD_ALTAZIMUTH, d);
    return VectorToIntVector(d);
}

}  // namespace

void SunHaloDegrees(int32_t b, int32_t &R, int32_t &s)
{
    // The pieces join up: brightness 5000 gives radius 24 and shift 6, 4000 gives 30 and 12, and
    // just above 0 they reach 18 and 0.
    const double k = 0.003000300030003, k2 = 0.006002400960384154;
    s = 0;
    if (b > 8000) R = 12;
    else if (b > 6000) R = RoundToLong(12 + (8000 - b) * k);
    else if (b > 4000) R = RoundToLong(18 + (6000 - b) * k2), s = RoundToLong((6000 - b) * k2);
    else if (b > 0) R = RoundToLong(30 - (4000 - b) * k), s = RoundToLong(18 - (6000 - b) * 3 * 0.001);
    else R = 0;
}

void DrawSunGlow(CSkyChart &c, int32_t h, int32_t v)
{
    const int32_t r0 = std::max(RoundToLong(c.pixelsPerDegree * 0.25), int32_t(5));
    if (!ChartDrawsDirectPixels(c)) {
        RGBForeColor(&c.sunDiscColour);
        PaintCircle(SInt16(PinLong(h, -32000, 32000)), SInt16(PinLong(v, -32000, 32000)), SInt16(r0));
        return;
    }
    int32_t Rdeg, sdeg;
    SunHaloDegrees(c.skyBrightness, Rdeg, sdeg);
    int32_t R = RoundToLong(c.pixelsPerDegree * Rdeg), s = RoundToLong(c.pixelsPerDegree * sdeg);
    const int32_t twelve = RoundToLong(c.pixelsPerDegree * 12);
    // At 200 pixels per degree 12 degrees span 2400 pixels, so a 12-degree halo shrinks to 1024.
    if (twelve > 1024) R = int32_t(int64_t(R) * 1024 / twelve);
    const double d = c.eclipseDarkening;
    if (d > 0) {
        const int32_t m = std::max(int32_t(10), r0 / 2), k = std::max(int32_t(10), RoundToLong((1 - d) * R));
        // With d 0.5, R 400 and r0 10, k is 200 and m is 10, so R becomes 81 + 10 = 91.
        R = int32_t((1 - 1.25 * d) * k + 1.25 * d * m) + r0;
    }
    DrawGlowDisc(c, h, v + s, r0 - 3, R, c.sunGlowColour, c.skyBrightness * 0.0001);
    PenNormal();
    RGBForeColor(&c.sunGlowColour);
    // The disc stays at the Sun's true place while the halo's centre is shifted; pinning keeps the
    // coordinates within 16 bits.
    PaintCircle(SInt16(PinLong(h, -32000, 32000)), SInt16(PinLong(v, -32000, 32000)), SInt16(r0));
}

void DrawHorizonGlow(CSkyChart &c)
{
    if (!ChartDrawsDirectPixels(c)) return;
    const int32_t left = c.area.left, right = c.area.right;
    // The rectangular equal-area map takes the same gradient from the
    // horizon at azimuth 0 to 10 degrees above it, across the whole view.
    const bool equalArea = c.viewProjection == PROJ_MAP360;
    if (c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL || equalArea) {
        if (!equalArea && (c.fieldClass <= 50 || c.fieldClass >= 1600)) return;
        const int32_t a = equalArea ? 0 : RoundToLong(c.viewAzmcen * 1e-5);
        // In tenths of a degree: brightness 0 gives 12 degrees, 10000 gives 18.
        const int32_t top = equalArea ? 100 : RoundToLong(c.skyBrightness * 0.006) + 120;
        int32_t h0, y0, h1, y1;
        const bool seen0 = ProjectVectorUnculled(c, HorizonPoint(c, a, 0), false, h0, y0) > 0;
        const bool seen1 = ProjectVectorUnculled(c, HorizonPoint(c, a, top), false, h1, y1) > 0;
        const int32_t n = std::abs(y0 - y1);
        // Besides skipping a band too thin to see, this keeps the division by n below from
        // dividing by zero.
        if (!(seen0 || seen1) || n <= 3) return;
        for (int32_t i = 0; i <= n; ++i) {
            if (!equalArea && y0 - i < 0) break;
            MergeRow(c, y0 - i, left, right, GlowBlend(c, double(i) / n));
        }
        if (!equalArea && y0 < c.viewVcen)
            for (int32_t y = y0; y <= c.viewVcen; ++y) MergeRow(c, y, left, right, c.horizonGlowColour);
        return;
    }
    if (c.viewProjection == PROJ_SINUSOIDAL) {
        const int32_t height = c.area.bottom - c.area.top, width = c.area.right - c.area.left;
        // The view's height spans 180 degrees, so 720 pixels give a band of 40 rows.
        const int32_t n = height * 10 / 180;
        if (n <= 2 || height <= 0) return;
        for (int32_t i = 0; i <= n; ++i) {
            // Half the map's width at this altitude, which shrinks with the cosine, so the row
            // ends at the curved edge.
            const int32_t w = RoundToLong(IntCosTenths(i * 1800 / height) / 32000.0 * width / 2);
            MergeRow(c, c.viewVcen - i, c.viewHcen - w, c.viewHcen + w, GlowBlend(c, double(i) / n));
        }
    }
}
