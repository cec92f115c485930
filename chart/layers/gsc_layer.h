// The Guide Star Catalog layer on a chart and its identify lister.
#pragma once

#include <cstdint>

#include "chart/sky_chart.h"

// The layer and the identify lister (classes 30 and 33); limit in 1/100 magnitude.
void DrawGscLayer(CSkyChart &c, int32_t limit);
void ListGscStarsNear(CSkyChart &c, int32_t limit);
// The magnitude window in magnitude-byte units: records above `lower` and at
// most `upper` are drawn. False when the chart's settings draw none.
bool GscMagnitudeWindow(const CSkyChart &c, int32_t limit, int &lower, int &upper);
