// The Tycho (WS6.bin) and Tycho-2 (WTS2.bin) star layers, drawn before the
// Hipparcos stars, and their identify listers.
#pragma once

#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

// Draws the 20-byte star records of a run whose stored V is at most bound.
void DrawStarBlock(CSkyChart &c, SInt32 count, const UInt8 *records, SInt32 bound);
void PlotWS6Stars(CSkyChart &c, SInt32 limit);
void PlotWTS2Stars(CSkyChart &c, SInt32 limit);
void FindWS6StarNear(CSkyChart &c, SInt32 limit);
void FindWTS2StarNear(CSkyChart &c, SInt32 limit);
