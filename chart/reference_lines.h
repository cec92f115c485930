// The horizon-frame lines and the cardinal points, which the horizon layer
// draws (the sky's reference lines and points are layers of chart_layers.h).
#pragma once

#include <array>
#include <vector>

#include "chart/grids.h"
#include "chart/sky_chart.h"

void DrawHorizonFrameLines(CSkyChart &c, bool labels);
void DrawHorizonReferenceLine(CSkyChart &c);
void DrawCardinalPoints(CSkyChart &c);

// The lines' vertices in their own system, the same at every render: the
// longitudes of a circle drawn every `step` degrees (2 or 5), k * step for
// k = 0..360 / step, and the meridian's points every 2 degrees from the south
// point over the zenith to the north point.
const std::vector<GridTrig> &CircleLongitudes(int step);
const std::array<Vec3, 91> &MeridianVertices();
