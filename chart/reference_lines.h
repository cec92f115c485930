// The horizon-frame lines and the cardinal points, which the horizon layer
// draws (the sky's reference lines and points are layers of chart_layers.h).
#pragma once

#include "chart/sky_chart.h"

void DrawHorizonFrameLines(CSkyChart &c, bool labels);
void DrawHorizonReferenceLine(CSkyChart &c);
void DrawCardinalPoints(CSkyChart &c);
