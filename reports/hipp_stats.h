// The "Hipparcos Catalog" window: the colour-magnitude (Hertzsprung-Russell)
// diagram of the Hipparcos stars of a chosen group.
#pragma once

#include "toolbox/mactypes.h"

// Whether a star (stored V = (V + 1.50) x 100, parallax in 1/40,000
// arcsecond, class byte) belongs to star group 1..6; any other group takes all.
bool HippStarInGroup(SInt16 group, SInt16 storedV, SInt16 parallax, UInt8 classBits);

// The plot of the colour-magnitude diagram: left x0, baseline, width and height.
struct CHippPlot {
    SInt16 x0, baseline, width, height;
};
// Where a star (B-V x 1000, stored V, parallax) lands on the diagram; false
// when it is left out (colour outside -0.5..2.2, no parallax, M outside -12..12).
bool ColorMagnitudePoint(const CHippPlot &p, SInt16 colorIndex, SInt16 storedV, SInt16 parallax, Point *where);

void DrawHippStatsWindow();
void ClickHippStatsWindow(Point local);
void ResizeHippStatsWindow(SInt16 code);
// Hands the window's routines to the tool-window table (before CreateToolWindows).
void RegisterHippStatsWindow();
