/*
 * Turns colour-table indexes into QuickDraw foreground and background colours under a chart's
 * colour scheme. SchemeColorScreen and SchemeColorPrint only compute a colour; the ChartSet
 * functions read the chart's scheme, choose between those rules by its output kind, and set the
 * result in the current port. That port must therefore be the one to be drawn in before they are
 * called. The setters do nothing for a null chart.
 */
#include "chart/chartcolors.h"

#include "chart/sky_chart.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/formatprefs.h"
#include "toolkit/offscreen.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr SInt16 kPrefWhiteSky = 16;
constexpr SInt16 kPrefPrintOptions = 200;

// Dropping the saturation keeps the HSV value, which is the largest component. Full red (65535, 0,
// 0) therefore becomes white, not a middle grey.
RGBColor Grey(RGBColor c)
{
    HSVColor hsv;
    RGB2HSV(&c, &hsv);
    hsv.saturation = 0;
    HSV2RGB(&hsv, &c);
    return c;
}

// Hue and saturation stay; only the value is mirrored, so 20000 becomes 45535 and a full-value
// yellow becomes black.
RGBColor InvertedValue(RGBColor c)
{
    HSVColor hsv;
    RGB2HSV(&c, &hsv);
    hsv.value = UInt16(65535 - hsv.value);
    HSV2RGB(&hsv, &c);
    return c;
}

// A colour on white paper or a white sky: tone 1 the grey of its inverted
// value, tone -2 black, any other tone its grey.
RGBColor BlackOnWhite(RGBColor c, SInt16 tone)
{
    if (tone == 1) return Grey(InvertedValue(c));
    if (tone == -2) return kBlack;
    return Grey(c);
}

// Above 0 sets the foreground; 0 and negative values set the background.
void Apply(const RGBColor &c, SInt16 foreOrBack)
{
    if (foreOrBack > 0) RGBForeColor(&c);
    else RGBBackColor(&c);
}

bool Printing(const CSkyChart *chart) { return chart->outputKind < 1; }

}  // namespace

RGBColor SchemeColorScreen(SInt16 scheme, SInt16 i, SInt16 tone)
{
    // Tested first, since two colours leave no room for greys: index and tone are ignored here.
    if (IsOneBitScreen()) return scheme == kSchemeBlackOnWhite ? kBlack : kWhite;
    RGBColor c = ColorEntry(i);
    switch (scheme) {
    case kSchemeFullColor: return c;
    case kSchemeBlackOnWhite: return BlackOnWhite(c, tone);
    case kSchemeWhiteOnBlack: return tone == -2 ? kWhite : Grey(c);
    default: return Grey(c);
    }
}

// Unlike the screen rule this has no one-bit case, so the screen's depth does not affect printed
// colours.
RGBColor SchemeColorPrint(SInt16 scheme, SInt16 i, SInt32 kindMask, SInt16 tone)
{
    RGBColor c = ColorEntry(i);
    // Mask 1 keeps the colour whatever the preference says and 0 drops it; other masks keep it
    // when one of their bits is set in the print options.
    bool keep = kindMask == 1   ? true
                : kindMask == 0 ? false
                                : (FormatPreferenceWord(kPrefPrintOptions) & kindMask) != 0;
    // Compared for equality, so a mask that combines one of these bits with others takes the
    // general rule.
    bool lineKinds = kindMask == 0x80 || kindMask == 0x800;
    switch (scheme) {
    case kSchemeFullColor: return c;
    case kSchemeBlackOnWhite:
        if (keep) return tone == 1 ? InvertedValue(c) : c;
        // These kinds fall back to solid black: tone 0 gives black here, where BlackOnWhite would
        // give a grey.
        if (lineKinds) {
            if (tone == -1) return Grey(c);
            if (tone == -3) return kWhite;
            if (tone == 1) return Grey(InvertedValue(c));
            return kBlack;
        }
        return BlackOnWhite(c, tone);
    case kSchemeWhiteOnBlack:
        if (keep) return c;
        if (lineKinds) return tone == -1 ? Grey(c) : kWhite;
        if (tone == -2) return kWhite;
        if (tone == -3) return kBlack;
        return Grey(c);
    default: return Grey(c);
    }
}

void ChartSetSchemeColorAlt(CSkyChart *chart, SInt16 i, SInt16 tone, SInt16 foreOrBack)
{
    if (chart != nullptr) Apply(SchemeColorScreen(SInt16(chart->colourScheme), i, tone), foreOrBack);
}

void ChartSetSchemeColor(CSkyChart *chart, SInt16 i, SInt32 kindMask, SInt16 tone, SInt16 foreOrBack)
{
    if (chart != nullptr) Apply(SchemeColorPrint(SInt16(chart->colourScheme), i, kindMask, tone), foreOrBack);
}

void ChartSetObjectColor(CSkyChart *chart, SInt16 i, SInt32 kindMask, SInt16 tone)
{
    if (chart == nullptr) return;
    if (Printing(chart)) ChartSetSchemeColor(chart, i, kindMask, tone, 1);
    else ChartSetSchemeColorAlt(chart, i, tone, 1);
}

void ChartSetLabelColor(CSkyChart *chart, SInt16 i, SInt32 kindMask, SInt16 tone)
{
    if (chart == nullptr) return;
    ChartSetObjectColor(chart, i, kindMask, tone);
    // Has to follow the colour setting, because it adjusts the port's current foreground.
    if (!IsOneBitScreen()) MakeForeColorLegible(&chart->skyColour);
}

void ChartSetColorPair(CSkyChart *chart, SInt16 fore, SInt16 back, SInt32 kindMask, SInt16 tone)
{
    if (chart == nullptr) return;
    if (Printing(chart)) {
        ChartSetSchemeColor(chart, fore, kindMask, tone, 1);
        ChartSetSchemeColor(chart, back, kindMask, tone, -1);
    } else {
        ChartSetSchemeColorAlt(chart, fore, tone, 1);
        ChartSetSchemeColorAlt(chart, back, tone, -1);
    }
}

// The monochrome schemes give flat black or white whatever the index, where SchemeColorScreen
// would mostly give a grey.
void ChartSchemeForeColor(CSkyChart *chart, SInt16 i)
{
    if (chart == nullptr) return;
    SInt16 scheme = SInt16(chart->colourScheme);
    RGBColor c;
    if (IsOneBitScreen()) c = scheme == kSchemeBlackOnWhite ? kBlack : kWhite;
    else if (scheme == kSchemeFullColor) c = ColorEntry(i);
    else if (scheme == kSchemeBlackOnWhite) c = kBlack;
    else if (scheme == kSchemeWhiteOnBlack) c = kWhite;
    else c = Grey(ColorEntry(i));
    RGBForeColor(&c);
}

void ChartSetForeBackColor(CSkyChart *chart, SInt16 fore, SInt16 back)
{
    if (chart == nullptr) return;
    SInt16 scheme = SInt16(chart->colourScheme);
    RGBColor f, b;
    // A one-bit screen shares the black on white pair here, even when the scheme is white on
    // black.
    if (IsOneBitScreen() || scheme == kSchemeBlackOnWhite) {
        f = kBlack;
        b = kWhite;
    } else if (scheme == kSchemeWhiteOnBlack) {
        f = kWhite;
        b = kBlack;
    } else if (scheme == kSchemeFullColor) {
        f = ColorEntry(fore);
        b = ColorEntry(back);
    } else {
        f = Grey(ColorEntry(fore));
        b = Grey(ColorEntry(back));
    }
    RGBForeColor(&f);
    RGBBackColor(&b);
}

void ChartSetPlainColor(CSkyChart *chart, SInt16 i)
{
    if (chart == nullptr) return;
    // Kind 0x80 with tone 0 prints solid black or white in the monochrome schemes, matching the
    // screen branch, unless the print options keep that kind's colour.
    if (Printing(chart)) ChartSetSchemeColor(chart, i, 0x80, 0, 1);
    else ChartSchemeForeColor(chart, i);
}

SInt16 ChartSchemeForLayers(SInt32 layerWord)
{
    // The layer bit wins over the preference, which is read only without it.
    if ((layerWord & 0x80000) != 0) return kSchemeFullColor;
    return FormatPreferenceWord(kPrefWhiteSky) != 0 ? kSchemeBlackOnWhite : kSchemeWhiteOnBlack;
}
