// The SAO star layer (WS2.bin by zones) and its identify lister.
#pragma once

#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

// With SAO chosen for the faint stars: the layer of SAO stars from 7.00
// magnitude to the limit (1/100 magnitude), and their identify lister (class 22).
void PlotWS2Stars(CSkyChart &c, SInt32 limit);
void FindWS2StarNear(CSkyChart &c, SInt32 limit);
