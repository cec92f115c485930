// The telescope's outlines on the charts: finder, wide and narrow eyepiece
// fields with crosshairs, and the film or CCD frame, scaled to the chart and
// turned with its north; and the chart that follows the telescope.
#pragma once

#include "toolbox/mactypes.h"

struct CSkyChart;

// The outlines about a centre, in pixels (vectors from the 16-bit sine
// table, lengths pinned as drawn).
struct CTelescopeOutlines {
    SInt32 wideRadius = 0, narrowRadius = 0, finderRadius = 0;
    SInt32 wideX = 0, wideY = 0, narrowX = 0, narrowY = 0, finderX = 0, finderY = 0;
    SInt32 rw = 0, rn = 0, rf = 0;
    SInt32 frameHalfWidth = 0, frameHalfHeight = 0;
    SInt32 frameAngle = 0;  // tenths of a degree
};

// pixelsPerDegree of the chart, the screen angle of north (tenths), and the
// chart's flips; the field sizes come from the telescope preferences.
void ComputeTelescopeOutlines(double pixelsPerDegree, SInt32 northTenths, bool flipH, bool flipV,
                              CTelescopeOutlines *out);

// The altitude less the atmosphere's refraction (Bennett), microdegrees;
// altitudes below the horizon are left as they are.
SInt32 RefractionTrueAltitude(SInt32 altitude);

// The four corners of the square of vector (dx, dy) about (h, v).
void SquareCorners(SInt32 h, SInt32 v, SInt32 dx, SInt32 dy, Point corners[4]);
// A crosshair arm along (dx, dy): from the centre's gap out to the vector's end.
void CrosshairArm(SInt32 h, SInt32 v, SInt32 dx, SInt32 dy, SInt32 gap, Point *from, Point *to);

void DrawTelescopeOverlay(CSkyChart *chart);
void RotateCrosshair(SInt32 step);
void UpdateTelescopeOverlay(CSkyChart *chart);
void UpdateTelescopeOverlays();
