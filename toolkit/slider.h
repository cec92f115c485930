// CSlider: a horizontal or vertical slider with bevelled edges whose thumb
// the user drags; while dragged it calls back on every change of its value.
#pragma once

#include "toolbox/quickdraw.h"

using SliderChangeProc = void (*)(GrafPtr window, SInt16 value);

struct CSlider {
    SInt16 orientation;  // 1 horizontal, anything else vertical
    SInt16 enabled;      // 0: flat, no thumb
    SInt16 trackColor;   // colour-table entries
    SInt16 notchColor;
    SInt16 fillColor;  // 0: no fill on the low side of the thumb
    GrafPtr window;
    Rect rect;
    Rect thumbRect;
    SInt16 minimum, maximum;
    SInt16 value;
    SInt16 range;
    SInt16 lowPosition, highPosition;  // thumb centre at the minimum and maximum
    SInt16 thumbPosition;
    SInt16 travel;  // negative for a vertical slider
    SInt16 centerH, centerV;
};

constexpr SInt16 kSliderHorizontal = 1;
constexpr SInt16 kSliderVertical = 2;

CSlider *InitSlider(CSlider *slider, GrafPtr window, const Rect *r, SInt16 orientation, SInt16 minimum, SInt16 maximum,
                    SInt16 value);
void SetSliderRect(CSlider *slider, const Rect *r);
void SetSliderEnabled(CSlider *slider, SInt16 flag);
void SetSliderEnabledNoRedraw(CSlider *slider, SInt16 flag);
void SetSliderFillColor(CSlider *slider, SInt16 entry);
SInt16 SetSliderValue(CSlider *slider, SInt16 value);
SInt16 GetSliderValue(const CSlider *slider);
SInt16 GetSliderThumbPos(const CSlider *slider);
SInt16 SliderValueFromPixel(const CSlider *slider, SInt16 p);
void DrawSlider(CSlider *slider);
void DrawSliderTrack(CSlider *slider);
void DrawSliderNotch(CSlider *slider);
void DrawSliderThumb(CSlider *slider, Boolean pressed);
void EraseSliderThumb(CSlider *slider);
void SetSliderValueAndRedraw(CSlider *slider, SInt16 value);
void RedrawSliderThumb(CSlider *slider);
Boolean HitTestSliderThumb(const CSlider *slider, Point p);
void TrackSlider(CSlider *slider, GrafPtr window, SliderChangeProc change);
