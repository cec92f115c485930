// "The Solar Neighborhood": the stars of the bright Hipparcos table in three
// dimensions around the Sun, seen in perspective from a chosen direction and
// distance.
#pragma once

#include "toolbox/mactypes.h"
#include "toolbox/quickdraw.h"

// The chart star image (size index 10..30, lower is larger) of a star of
// magnitude V at eye distance e and Sun distance r (parsecs); w 1 on a white sky.
SInt16 NeighborhoodStarImage(double v, double eyeDistance, double sunDistance, int whiteSky);

// The map of the current view drawn into a rectangle of the current port.
void DrawNeighborhoodMapInto(const Rect &area);

// The page routine of print kind 28.
void PrintNeighborhood(GrafPtr port, const Rect &page, SInt16 scale);

void RegisterNeighborhoodWindow();
// Non-zero when a global point lies on the Solar Neighborhood window's map.
SInt16 AdjustNeighborhoodCursor(Point where);
// The window's activate routine: 1 as it comes to the front, 0 as it leaves.
void ActivateNeighborhoodControls(int active);
