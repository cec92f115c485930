// The variable-star and double-star layers on a chart.
#pragma once

#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

void PlotVariableStars(CSkyChart &c, SInt32 limit);
void DrawDoubleStars(CSkyChart &c, SInt32 limit);
