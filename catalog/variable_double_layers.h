// The variable-star (GCVS.bin) and double-star (WDBS1.bin) chart layers: the
// chart's arrow markers at each star within the limit.
#pragma once

#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

// 1 when the file opened with whole records, else 0.
SInt16 OpenVariableStarFile();
SInt16 OpenDoubleStarFile();
void CloseVariableAndDoubleFiles();
SInt32 VariableStarCount();
SInt32 DoubleStarCount();

// Whether any class whose bit is in the mask holds the type code.
bool VariableClassShown(int typeCode, UInt32 mask);

void PlotVariableStars(CSkyChart &c, SInt32 limit);
void DrawDoubleStars(CSkyChart &c, SInt32 limit);

// "Variable Stars" (DLOG 745): the front chart's variable-star layer and classes.
void DoVariableStarsDialog();
