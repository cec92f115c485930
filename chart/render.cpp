// The render pipeline and layer dispatch.
#include "chart/render.h"

#include <cmath>

#include "app/preferences.h"
#include "catalog/hipparcos.h"
#include "chart/chart_epoch.h"
#include "chart/chart_bodies.h"
#include "chart/projections.h"
#include "chart/star_images.h"
#include "chart/view_geometry.h"
#include "engine/observer_site.h"
#include "toolbox/gworld.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"

namespace {

SInt16 gGlobalColourScheme = 4;

SInt32 Pref(SInt16 offset) { return gPreferences ? PreferenceWord(offset) : 0; }

RGBColor Entry(SInt16 i)
{
    RGBColor c;
    GetColorEntry(&c, i);
    return c;
}

RGBColor Blend(const RGBColor &a, const RGBColor &b, double t)
{
    RGBColor out;
    BlendColors(&out, &a, &b, t);
    return out;
}

RGBColor Grey(const RGBColor &c)
{
    const UInt16 g = UInt16((UInt32(c.red) * 30 + UInt32(c.green) * 59 + UInt32(c.blue) * 11) / 100);
    return {g, g, g};
}

void PaintChartRect(const CSkyChart &c, SInt16 entry)
{
    RGBColor colour = Entry(entry);
    RGBForeColor(&colour);
    PaintRect(&c.chartRect);
}

void TakePixels(CSkyChart &c)
{
    c.pixels = ChartPixels{};
    if (!c.offscreen) return;
    PixMapHandle pm = GetGWorldPixMap(static_cast<GWorldPtr>(c.offscreen));
    if (!pm) return;
    // The world's own memory, rows and size: the shared world is 2048 wide,
    // wider than any chart drawn into it.
    c.pixels.base = reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm));
    c.pixels.rowBytes = GetPixRowBytes(pm);
    const Rect &b = (**pm).bounds;
    c.pixels.width = b.right - b.left;
    c.pixels.height = b.bottom - b.top;
    c.offscreenRowBytes = SInt16(c.pixels.rowBytes > 32767 ? 32767 : c.pixels.rowBytes);
}

}  // namespace

double ComputePixelsPerDegree(const CSkyChart &c)
{
    if (c.viewProjection == PROJ_SINUSOIDAL) return (c.viewHeight / 180.0 + c.viewWidth / 360.0) / 2;
    if (c.viewProjection == PROJ_MAP360)
        return (c.viewHeight / 180.0 * c.viewSkmax / c.skale360 + c.viewWidth / 360.0 * c.viewSkmax / c.skale360) / 2;
    const double f = GetChartFieldWidth(c, 1);
    return f > 0 ? 1.0 / f : 1.0;
}

void PrepareChartRendering(CSkyChart &c)
{
    SelectChartCoordinateSet(c, false);
    const UInt32 layers = c.options ? OptionWord(*c.options, OPT_LAYERS) : 0;
    if (c.outputKind < 1 && (Pref(200) & 0x1)) c.colourScheme = 1;
    else if (layers & LAYER_COLOUR) c.colourScheme = 4;
    else c.colourScheme = Pref(16) ? 1 : 0;
    gGlobalColourScheme = SInt16(c.colourScheme);
    c.drawingDepth = (c.outputKind == -1 || c.outputKind == 0 || c.outputKind == 2) ? c.outputKind : c.offscreenDepth;
    c.starSaturation = c.options ? SInt16(OptionInt(*c.options, OPT_STAR_SATURATION)) : 0;
    const double field = GetChartFieldWidth(c, c.viewDiagonal);
    c.fieldSize = RoundToLong(field * 1000000.0);
    c.fieldClass = SInt16(RoundToLong(field * 10.0));
    TakePixels(c);
    UpdateProperMotionFactor(c, ChartJulianDate(c));
    ChartUpdateSunAltAz(c);
    const bool onSurface = c.site && SiteIsOnSurface(*c.site);
    c.naturalSkyActive = c.viewCoordinates == COORD_ALTAZIMUTH && onSurface && (layers & LAYER_NATURAL_SKY) &&
                         c.offscreenDepth >= 2;
    if (!c.naturalSkyActive) {
        c.skyBrightness = 0;
    } else {
        const SInt32 a = c.sunAltitude / 1000;
        c.skyBrightness = SInt16(a >= 12001 ? 10000 : (a < -17999 ? 0 : (a + 18000) / 3));
    }
    SInt32 starLimit = c.options ? InterpolateLimitByField(*c.options, OPT_STAR_LIMITS, c.fieldClass) : 600;
    SInt32 deepLimit = c.options ? InterpolateLimitByField(*c.options, OPT_DEEPSKY_LIMITS, c.fieldClass) : 840;
    if (c.skyBrightness < 6000) {
        const SInt32 k = 6000 - c.skyBrightness;
        starLimit = starLimit * k / 6000;
        deepLimit = deepLimit * k / 6000;
        c.starSaturation = SInt16(c.starSaturation * k / 6000);
    } else {
        starLimit = deepLimit = 0;
        c.starSaturation = 0;
    }
    c.starLimit = UInt16(starLimit < 0 ? 0 : starLimit);
    c.deepSkyLimit = SInt16(deepLimit);
    PrepareStarParameters(c);
    if (c.options) {
        const SInt32 density = OptionInt(*c.options, OPT_LABEL_DENSITY);
        c.labelDensity = UInt16(density < 0 ? 0 : (density > 100 ? 100 : density));
        c.constellationState = c.options->bytes.data() + OPT_CONSTELLATION_STATE;
    }
    c.pixelsPerDegree = ComputePixelsPerDegree(c);
}

void ComputeSkyBackground(CSkyChart &c)
{
    const double s = c.skyBrightness / 10000.0;
    c.skyColour = Blend(Entry(101), Entry(100), s);
    c.sunDiscColour = Blend(Entry(42), Entry(21), std::sqrt(s));
    if (c.skyBrightness >= 6001) c.sunGlowColour = Entry(78);
    else if (c.skyBrightness < 4001) c.sunGlowColour = Entry(15);
    else c.sunGlowColour = Blend(Entry(15), Entry(78), (c.skyBrightness - 4000) * 0.0005);
    c.horizonAreaColour = Blend(Entry(103), Entry(102), s);
    const RGBColor A = Blend(Entry(101), Entry(100), 0.15), B = Blend(Entry(78), Entry(100), 0.5);
    c.horizonGlowColour = s < 0.01 ? A : (s > 0.99 ? B : Blend(A, B, s));
    const double t = s > 0.99 ? 0.75 : (s > 0.6 ? (s + 1) * 0.375 : s);
    c.secondHorizonColour = Blend(Entry(103), Entry(102), t);
    c.eclipseDarkening = 0;
    c.unconvertedSkyColour = c.skyColour;
    if (c.colourScheme == 1) c.skyColour = {0xFFFF, 0xFFFF, 0xFFFF};
    else if (c.colourScheme != 4) c.skyColour = Grey(c.skyColour);
    SetColorEntry(93, &c.horizonAreaColour);
    SetColorEntry(94, &c.secondHorizonColour);
    SetColorEntry(95, &c.skyColour);
    SetColorEntry(97, &c.unconvertedSkyColour);
}

void DrawChartBackground(CSkyChart &c)
{
    if (c.outputKind == 1 || c.drawingDepth != 2) PaintChartRect(c, 95);
    SelectChartCoordinateSet(c, false);
    // Glows, region fills and the Milky Way belong to their layers.
    SelectChartCoordinateSet(c, true);
}

void DrawChartLayers(CSkyChart &c)
{
    if (!c.options) return;
    const UInt32 L = OptionWord(*c.options, OPT_LAYERS);
    if (L & LAYER_STARS) {
        SelectChartCoordinateSet(c, true);
        DrawHippStars(c, c.starLimit);
    }
}

void PaintOutsideSkyOutline(CSkyChart &c)
{
    if (c.viewProjection == PROJ_MAP360) return;
    RGBColor colour = Entry(105);
    RGBForeColor(&colour);
    const SInt32 hc = c.viewHcen, vc = c.viewVcen;
    if (c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL) {
        const SInt32 r = c.viewSkyRadius;
        if (r > c.viewDiagonal / 2) return;
        const SInt32 W = std::max<SInt32>(c.viewWidth / 2, r) + 2, H = std::max<SInt32>(c.viewHeight / 2, r) + 2;
        for (int side = -1; side <= 1; side += 2) {
            PolyHandle poly = OpenPoly();
            MoveTo(SInt16(hc), SInt16(vc - H));
            for (int a = 0; a <= 180; a += 2) {
                const SInt32 x = SInt32(r) * IntSinMilli(a * 1000) / 32000;
                const SInt32 y = SInt32(r) * IntCosMilli(a * 1000) / 32000;
                LineTo(SInt16(hc + side * x), SInt16(vc - y));
            }
            LineTo(SInt16(hc), SInt16(vc + H));
            LineTo(SInt16(hc + side * W), SInt16(vc + H));
            LineTo(SInt16(hc + side * W), SInt16(vc - H));
            LineTo(SInt16(hc), SInt16(vc - H));
            ClosePoly();
            PaintPoly(poly);
            KillPoly(poly);
        }
        return;
    }
    // The sinusoid's outline, closed along the view's top and bottom and sides.
    for (int side = -1; side <= 1; side += 2) {
        PolyHandle poly = OpenPoly();
        MoveTo(SInt16(hc), SInt16(c.area.top));
        for (int lat = 90; lat >= -90; lat -= 2) {
            const SInt32 x = SInt32(std::lround(std::cos(lat * 0.017453292519943295) * c.viewWidth / 2));
            const SInt32 y = vc - SInt32(std::lround(lat / 180.0 * c.viewHeight));
            LineTo(SInt16(hc + side * x), SInt16(y));
        }
        LineTo(SInt16(hc), SInt16(c.area.bottom));
        LineTo(SInt16(side < 0 ? c.viewLeft : c.viewRight), SInt16(c.area.bottom));
        LineTo(SInt16(side < 0 ? c.viewLeft : c.viewRight), SInt16(c.area.top));
        LineTo(SInt16(hc), SInt16(c.area.top));
        ClosePoly();
        PaintPoly(poly);
        KillPoly(poly);
    }
}

void RenderChart(CSkyChart &c)
{
    PrepareChartView(c);
    PrepareChartRendering(c);
    ComputeSkyBackground(c);
    DrawChartBackground(c);
    DrawChartLayers(c);
    SelectChartCoordinateSet(c, false);
    const UInt32 L = c.options ? OptionWord(*c.options, OPT_LAYERS) : 0;
    if (L & (LAYER_PLANETS | LAYER_ORBIT_OBJECTS)) DrawChartBodies(c);
    SelectChartCoordinateSet(c, true);
    if (c.drawHook) c.drawHook(&c);
    PaintOutsideSkyOutline(c);
    PenNormal();
    ForeColor(33);
    MoveTo(c.viewLeft, SInt16(c.viewBottom - 1));
    LineTo(c.viewRight, SInt16(c.viewBottom - 1));
    MoveTo(SInt16(c.viewRight - 1), c.viewTop);
    LineTo(SInt16(c.viewRight - 1), SInt16(c.viewBottom - 1));
}

void RenderChartOffscreen(CSkyChart &c)
{
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    GWorldPtr world = static_cast<GWorldPtr>(c.offscreen);
    SetGWorld(world, nullptr);
    PixMapHandle pm = GetGWorldPixMap(world);
    LockPixels(pm);
    ClipRect(&c.chartRect);
    // Setting the projection again re-applies its scale limits.
    SetChartField(c, c.viewProjection);
    RenderChart(c);
    UnlockPixels(pm);
    SetGWorld(savedPort, savedDevice);
}
