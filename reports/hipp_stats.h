// The "Hipparcos Catalog" window: four statistical diagrams of the Hipparcos
// stars of a chosen group (counts by distance and by spectral class, the
// colour-magnitude diagram and the mass-luminosity diagram of visual binaries).
#pragma once

#include "toolbox/mactypes.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"

// Whether a star (stored V = (V + 1.50) x 100, parallax in 1/40,000
// arcsecond, class byte) belongs to star group 1..6; any other group takes all.
bool HippStarInGroup(SInt16 group, SInt16 storedV, SInt16 parallax, UInt8 classBits);

// The plot of a diagram: left x0, baseline, width and height.
struct CHippPlot {
    SInt16 x0, baseline, width, height;
};
// Where a star (B-V x 1000, stored V, parallax) lands on the diagram; false
// when it is left out (colour outside -0.5..2.2, no parallax, M outside -12..12).
bool ColorMagnitudePoint(const CHippPlot &p, SInt16 colorIndex, SInt16 storedV, SInt16 parallax, Point *where);

// The distance histogram's bin of a parallax (10 parsecs a bin, 0..30), -1
// when it has none or lies 310 parsecs or farther.
SInt16 HippDistanceBin(SInt16 parallax);
// The spectral histogram's bin (O B A F G K M C = 0..7), -1 for no class.
SInt16 HippSpectrumBin(UInt8 spectralCode);
// A visual binary's total mass in solar masses from its period (0.1 year),
// semi-major axis (0.001 arcsecond) and the primary's parallax (1/40,000
// arcsecond), the two stars sharing it equally; 0 without a period or parallax.
double HippBinaryMass(UInt16 period, UInt16 semiAxis, SInt16 parallax);
// Whether a mass (0.2 to 20, both ends included) is plotted.
bool HippMassOnPlot(double mass);
// The mass axis of the mass-luminosity diagram: the x of a mass.
SInt16 HippMassX(const CHippPlot &p, double mass);

// The counts of the last histogram counted: diagram 1 or 2, group 1..6, 32
// bins and the total. The faint file is counted for groups other than 1.
void CountHippHistogram(SInt32 kind, SInt16 group, SInt32 bins[32], SInt32 *total);

// Waiting one tick every 200 counted stars makes the bars grow visibly; tests
// and benchmarks turn it off.
void SetHippStatsPacing(bool on);
// The diagram (1..4) and group (1..8) shown; a change drops the picture.
// The sky chart region belongs to the colour-magnitude diagram alone: with
// another diagram the group becomes the naked-eye stars.
void SetHippStatsDiagram(SInt32 kind, SInt16 group);
void GetHippStatsDiagram(SInt32 *kind, SInt16 *group);

// The current diagram drawn into a graph rectangle of the current port (the
// histograms count the stars when asked, else draw the last counts).
void DrawHippStatsGraph(const Rect &graph, bool counting);

void DrawHippStatsWindow();
void ClickHippStatsWindow(Point local);
void ResizeHippStatsWindow(SInt16 code);
// The page routine of print kind 21: the recorded diagram enlarged to the page.
void PrintHippStats(GrafPtr port, const Rect &page, SInt16 scale);
// The window ("Hipparcos Catalog"), made hidden with the tool windows.
extern WindowPtr gHippStatsWindow;
// Adds the window to the tool-window table and hands it the window's routines
// (before CreateToolWindows).
void RegisterHippStatsWindow();
// The window's activate routine: 1 as it comes to the front, 0 as it leaves.
void ActivateHippStatsControls(int active);
