// The chart centring that the Binary Star Orbits window asks for (the
// double-star records themselves: catalog/variable_double_layers.h).
#pragma once

#include "toolbox/mactypes.h"

struct CSkyChart;

// The double star the charts centre on at their next redraw for it (-1 none).
void SetPendingBinaryStar(SInt32 doubleStarIndex);
// A chart redrawn with reason 11: centres on the pending double star.
void CenterChartOnBinaryStar(CSkyChart &c);
