// The Position Panel (floating panel 4): where the cursor points on a chart
// (Coordinates page: right ascension and declination, the chart's other
// system, the constellation, the offsets from the Data Panel's selection),
// or what is there (Identify page: the nearest object's name and, expanded,
// a magnified view), and the Auto Identify label beside the cursor.
#pragma once

#include "chart/sky_chart.h"
#include "toolbox/quickdraw.h"

void CreatePositionPanel();
void ZoomPositionPanel(SInt16 code);
void DrawPositionPanel();
void PositionPanelClick(Point local);
// For every event while the cursor is over a chart (point local to the chart).
void TrackPositionPanel(CSkyChart &c, Point p);
void RefreshPositionPanel();
void InvalPositionFields();
void TogglePositionTracking();
bool PositionTrackingOn();
void EraseChartCursorMark(CSkyChart &c);

// The values of the Coordinates page for a chart point, as drawn.
struct CPositionReadout {
    SInt32 ra = 0, dec = 0;    // microdegrees under the cursor
    SInt32 dRa = 0, dDec = 0;  // minus the selection, normalised
    int system = 0;            // 2 azimuth/altitude, 3 ecliptic, 4 galactic
    SInt32 a = 0, b = 0, dA = 0, dB = 0;
    char constellation[48] = {};
    SInt32 separation = 0, positionAngle = 0, objectSeparation = 0;
};
CPositionReadout ReadPositionAt(CSkyChart &c, Point p);
