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

void PlotVariableStars(CSkyChart &c, SInt32 limit);
void DrawDoubleStars(CSkyChart &c, SInt32 limit);
