// The landscape of the chart's horizon profile; DrawHorizonBackground is
// declared with the other layers.
#pragma once

#include "chart/sky_chart.h"

// The part of the landscape drawn after all layers (Opaque), and the outline
// on charts in other coordinate systems; the overlay calls it first.
void DrawHorizonLandscapeOverlay(CSkyChart &c);
