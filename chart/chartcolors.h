// Colours through a chart's colour scheme: 4 full colour, 1 black on white,
// 0 white on black, anything else grey; printing charts further keep or drop
// colours by the print preference of each object kind. "tone" is a code the
// drawing layer gives (1, -1, -2, -3 or 0).
#pragma once

#include "toolbox/mactypes.h"

struct CSkyChart;

enum : SInt16 {
    kSchemeWhiteOnBlack = 0,
    kSchemeBlackOnWhite = 1,
    kSchemeFullColor = 4,
};

// The colours themselves, for a scheme (screen and printing rules).
RGBColor SchemeColorScreen(SInt16 scheme, SInt16 i, SInt16 tone);
RGBColor SchemeColorPrint(SInt16 scheme, SInt16 i, SInt32 kindMask, SInt16 tone);

void ChartSetSchemeColorAlt(CSkyChart *chart, SInt16 i, SInt16 tone, SInt16 foreOrBack);
void ChartSetSchemeColor(CSkyChart *chart, SInt16 i, SInt32 kindMask, SInt16 tone, SInt16 foreOrBack);
void ChartSetObjectColor(CSkyChart *chart, SInt16 i, SInt32 kindMask, SInt16 tone);
// The same for a label or a symbol: its colour is moved, when it must be, to a
// contrast of at least 3:1 with the chart's sky (a yellow name on a daytime sky,
// a dark symbol on a black one).
void ChartSetLabelColor(CSkyChart *chart, SInt16 i, SInt32 kindMask, SInt16 tone);
void ChartSetColorPair(CSkyChart *chart, SInt16 fore, SInt16 back, SInt32 kindMask, SInt16 tone);
void ChartSchemeForeColor(CSkyChart *chart, SInt16 i);
void ChartSetForeBackColor(CSkyChart *chart, SInt16 fore, SInt16 back);
void ChartSetPlainColor(CSkyChart *chart, SInt16 i);
// The scheme a chart renders with: 4 with the layer bit 0x80000, else black
// on white when the preference "White Sky in Monochrome" (offset 16) is set.
SInt16 ChartSchemeForLayers(SInt32 layerWord);
