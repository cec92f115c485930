// Chart interaction: mouse-downs in a chart window (strip buttons, identify by
// click, centre by double-click, dragging the sky, rubber-band zoom), the keys
// of the front chart, and the update and activate events of chart windows.
#pragma once

#include "chart/sky_chart.h"
#include "toolbox/events.h"
#include "toolbox/windows.h"

void ChartContentClick(WindowPtr w, const EventRecord &event);
void ChartWindowClick(CSkyChart &c, Point p, const EventRecord &event);
void ChartSkyClick(CSkyChart &c, Point p, const EventRecord &event);
void FrontChartKeyDown(SInt8 key, UInt16 modifiers, SInt32 keyCode);
void ChartKeyDown(CSkyChart &c, SInt8 key, UInt16 modifiers);
void UpdateChartOfWindow(WindowPtr w);
void ChartForWindowRedraw(WindowPtr w, bool active);
void ResizeChartOfWindow(WindowPtr w);

void ZoomStep(CSkyChart &c, double factor);
void ChartScrollByStep(CSkyChart &c, int axis, int steps);
void ChangeCoordSystem(CSkyChart &c, int16_t system);
void ChartCenterOnPoint(CSkyChart &c, Point p);

// Identify at the chart's click point: the candidates within 10 pixels, named.
int IdentifyAtClick(CSkyChart &c);
// The hover identify for a cursor point; the first name into `name` (48 bytes).
int IdentifyObjectAt(CSkyChart &c, Point p, char *name);
