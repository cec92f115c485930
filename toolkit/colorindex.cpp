/*
 * Sets the current port's colours from colour-table indices and derives new colours through HSV.
 * The index setters look the entry up at each call, so a changed table shows only when a setter
 * runs again. On a one-bit screen they leave the table unread and let the flag choose black or
 * white. Night colours hang on one shared pointer, set by SetNightColorSource and read by
 * SetControlColors and ChartSurroundColor.
 */
#include "toolkit/colorindex.h"

#include <algorithm>
#include <cmath>

#include "engine/angles.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"
#include "toolkit/offscreen.h"

namespace {

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

const SInt32 *gTelescopeWords = nullptr;
constexpr SInt32 USE_NIGHTCOLORS = 0x10;

}  // namespace

void SetForeColorIndex(SInt16 i, SInt16 flag)
{
    if (IsOneBitScreen()) {
        // Only a flag of exactly 1 gives black here; a flag of 2 gives white, though
        // SetBackColorIndex would take it as black.
        RGBForeColor(flag == 1 ? &kBlack : &kWhite);
        return;
    }
    RGBColor c = ColorEntry(i);
    RGBForeColor(&c);
}

void MakeForeColorLegible(const RGBColor *background)
{
    RGBColor fore, back;
    GetForeColor(&fore);
    if (background) back = *background;
    else GetBackColor(&back);
    const RGBColor legible = LegibleColor(fore, back);
    RGBForeColor(&legible);
}

void SetBackColorIndex(SInt16 i, SInt16 flag)
{
    if (IsOneBitScreen()) {
        RGBBackColor(flag != 0 ? &kBlack : &kWhite);
        return;
    }
    RGBColor c = ColorEntry(i);
    RGBBackColor(&c);
}

void SetForeBackColorIndex(SInt16 fore, SInt16 back, SInt16 flag)
{
    if (IsOneBitScreen()) {
        RGBForeColor(flag != 0 ? &kBlack : &kWhite);
        RGBBackColor(flag != 0 ? &kWhite : &kBlack);
        return;
    }
    RGBColor f = ColorEntry(fore), b = ColorEntry(back);
    RGBForeColor(&f);
    RGBBackColor(&b);
}

void ResetPenAndColors()
{
    PenNormal();
    TextMode(srcOr);
    SetForeBackColorIndex(kColorBlack, kColorWhite, 1);
}

void ResetPenAndColorsInverse()
{
    PenNormal();
    TextMode(srcOr);
    SetForeBackColorIndex(kColorWhite, kColorBlack, 0);
}

void SetNightColorSource(const SInt32 *telescopePrefsWords) { gTelescopeWords = telescopePrefsWords; }

// The pointer is kept, not the words, so they must stay in place while it is set. A changed
// preference counts from the next call, and null means day colours.
Boolean NightColorsOn() { return gTelescopeWords != nullptr && (gTelescopeWords[14] & USE_NIGHTCOLORS) != 0; }

void SetControlColors()
{
    SetForeBackColorIndex(kColorPanelText, NightColorsOn() ? kColorNightVision : kColorPanelWindow, 1);
}

void ScaleColorValue(RGBColor *rgb, double factor)
{
    if (rgb == nullptr) return;
    HSVColor hsv;
    RGB2HSV(rgb, &hsv);
    double v = hsv.value * factor;
    // Written as a negation so that a NaN product also becomes 0 before the conversion to UInt16.
    if (!(v > 0.0)) v = 0.0;
    if (v > 65535.0) v = 65535.0;
    hsv.value = UInt16(v);
    HSV2RGB(&hsv, rgb);
}

static void ApplyColorByMode(RGBColor *rgb, const RGBColor &c, SInt16 mode)
{
    if (mode > 0) RGBForeColor(&c);
    else if (mode < 0) RGBBackColor(&c);
    else *rgb = c;
}

void ApplyGrayColor(RGBColor *rgb, SInt16 mode)
{
    if (rgb == nullptr) return;
    HSVColor hsv;
    RGB2HSV(rgb, &hsv);
    hsv.saturation = 0;
    // A separate result leaves the caller's colour untouched unless mode is 0.
    RGBColor c;
    HSV2RGB(&hsv, &c);
    ApplyColorByMode(rgb, c, mode);
}

void ApplyInvertedValueColor(RGBColor *rgb, SInt16 mode)
{
    if (rgb == nullptr) return;
    HSVColor hsv;
    RGB2HSV(rgb, &hsv);
    hsv.value = UInt16(65535 - hsv.value);
    RGBColor c;
    HSV2RGB(&hsv, &c);
    ApplyColorByMode(rgb, c, mode);
}

void SetOpColorGray(UInt16 level)
{
    RGBColor c{level, level, level};
    OpColor(&c);
}

RGBColor ChartSurroundColor()
{
    const RGBColor day = ColorEntry(kColorChartBackground);
    if (!NightColorsOn()) return day;
    // Departs: the night entry is full red by default, which made the area
    // beside the chart brighter than by day; night vision must never brighten
    // the screen, so the night colour keeps its hue at the day colour's value.
    RGBColor night = ColorEntry(kColorNightVision);
    // The largest channel is the HSV value. With the defaults, night red 65535 and day grey 17476
    // give a red of 65535 * 17476 / 65535 = 17476.
    const unsigned dayValue = std::max({day.red, day.green, day.blue});
    const unsigned nightValue = std::max({night.red, night.green, night.blue});
    if (nightValue > dayValue) {
        // One common factor for the three channels keeps the hue. The product needs unsigned:
        // 65535 * 65535 fits 32 bits only without a sign.
        night.red = UInt16(unsigned(night.red) * dayValue / nightValue);
        night.green = UInt16(unsigned(night.green) * dayValue / nightValue);
        night.blue = UInt16(unsigned(night.blue) * dayValue / nightValue);
    }
    return night;
}
