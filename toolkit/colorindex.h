// Port colours by colour-table index, the colour arithmetic on HSV values,
// and the pen-and-colour resets. Below two bits per pixel only black and
// white exist, and the flag arguments choose between them.
#pragma once

#include "toolbox/mactypes.h"

// Foreground entry i; on a one-bit screen black when flag is 1, else white.
void SetForeColorIndex(SInt16 i, SInt16 flag);
// Background entry i; on a one-bit screen black when flag is non-zero, else white.
void SetBackColorIndex(SInt16 i, SInt16 flag);
// Both; on a one-bit screen black on white when flag is non-zero, else white on black.
void SetForeBackColorIndex(SInt16 fore, SInt16 back, SInt16 flag);
// The foreground moved, when it must be, to a contrast of at least 3:1 with the
// given background (the port's background when none is given): for text and
// symbols whose colour entry may be dark on black or pale on a pale sky.
void MakeForeColorLegible(const RGBColor *background = nullptr);

// PenNormal, text mode source-or, black (entry 0) on white (entry 1).
void ResetPenAndColors();
// PenNormal, white on black.
void ResetPenAndColorsInverse();

// Panel text (107) on the panel colour (106), or on the night-vision colour
// (110) while the telescope preferences ask for night colours.
void SetControlColors();
// The telescope preferences' word 14 (byte offset 56) decides night colours;
// its owner hands the record's words here when it allocates them.
void SetNightColorSource(const SInt32 *telescopePrefsWords);
Boolean NightColorsOn();

// HSV value times factor, pinned to 0..65535.
void ScaleColorValue(RGBColor *rgb, double factor);
// Saturation 0; mode > 0 makes it the foreground, < 0 the background, 0
// replaces the colour in place.
void ApplyGrayColor(RGBColor *rgb, SInt16 mode);
// Value replaced by 65535 - value, with the same modes.
void ApplyInvertedValueColor(RGBColor *rgb, SInt16 mode);
// OpColor grey of the given level.
void SetOpColorGray(UInt16 level);

// The colour of the area beyond a chart's sky: entry 105 by day; by night
// entry 110, dimmed to at most the day colour's brightness.
RGBColor ChartSurroundColor();
