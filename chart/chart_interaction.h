// Chart interaction: mouse-downs in a chart window (scroll bars with their
// dials and readouts, the strip buttons, identify by click, centre by
// double-click, dragging the sky, rubber-band zoom), the keys of the front
// chart, and the update and activate events of chart windows.
#pragma once

#include "chart/sky_chart.h"
#include "toolbox/controls.h"
#include "toolbox/events.h"
#include "toolbox/windows.h"

void ChartContentClick(WindowPtr w, const EventRecord &event);
// The mouse wheel over a chart window: each notch one zoom step (positive in)
// about the point under the pointer (global); notches that follow quickly in
// one direction count double, up to 16 steps each.
void ChartWheel(WindowPtr w, Point where, SInt16 notches);
// The same on a chart, with the point in the window's coordinates.
void ChartWheelZoom(CSkyChart &c, Point p, SInt16 notches);
void ChartWindowClick(CSkyChart &c, Point p, const EventRecord &event);
void ChartSkyClick(CSkyChart &c, Point p, const EventRecord &event);
void FrontChartKeyDown(SInt8 key, UInt16 modifiers, SInt32 keyCode);
void ChartKeyDown(CSkyChart &c, SInt8 key, UInt16 modifiers);
void UpdateChartOfWindow(WindowPtr w);
void ChartForWindowRedraw(WindowPtr w, bool active);
void ResizeChartOfWindow(WindowPtr w);

// Zoom by a factor of the field (above 1 out, below 1 in), with the
// projection changes of "Change Projection with Zoom".
void ZoomStep(CSkyChart &c, double factor);
void ZoomOutStep(CSkyChart &c);
void ZoomInStep(CSkyChart &c);
// The strip's zoom buttons; single: one step (a key), else the button is
// held: repeat while down, or zoom fully with shift or option.
void ZoomOutButton(CSkyChart &c, bool single, UInt16 modifiers);
void ZoomInButton(CSkyChart &c, bool single, UInt16 modifiers);
void FieldButton(CSkyChart &c);
void CoordSystemButton(CSkyChart &c);
void TelescopeButton(CSkyChart &c);
void LayerToggleButton(CSkyChart &c, int button, int bit);
void DataBarButton(CSkyChart &c, int d);
// The layout flags the data-bar boxes give: +1 the top box, -1 the bottom one.
UInt32 DataBarLayoutAfter(UInt32 flags, int d);
void DataBarClick(CSkyChart &c);
// The field (degrees) of item k of the field pop-up; 0 outside 1..24, -1 the
// coordinate dialog.
SInt32 FieldOfMenuItem(SInt16 item);

void ChartScrollByStep(CSkyChart &c, int axis, int steps);
void ChangeCoordSystem(CSkyChart &c, int16_t system);
void ChartCenterOnPoint(CSkyChart &c, Point p);
void DragChartCenter(CSkyChart &c, Point start);
void DragScrollChart(CSkyChart &c, Point start);
bool TrackRubberBand(CSkyChart &c, Point start, Rect *band);

// Scroll bars: hundredths of a degree, horizontal -18000..18000 (the centre
// longitude), vertical 0..18000 (9000 is latitude 0).
// The Sun and the planets (bodies 0 to 9; the Earth only seen from away from
// it) drawn near the identify point, offered as class 1 candidates; the Moon
// comes with the planetary moons.
void ChartListBodiesNear(CSkyChart &c);
// "Scroll Horizon from the South": the middle of an altazimuth chart's
// horizontal bar is north.
bool HorizonFromSouth();
SInt32 ScrollValueToLongitude(const CSkyChart &c, SInt32 value);
SInt32 ScrollValueToLatitude(SInt32 value);
void ScrollSteps(SInt32 basis, SInt16 &page, SInt16 &line);
// The new value of a scroll bar for an arrow or page part.
SInt16 HorizontalArrowValue(SInt16 value, SInt16 minimum, SInt16 maximum, SInt16 part, SInt16 page, SInt16 line);
SInt16 VerticalArrowValue(SInt16 value, SInt16 minimum, SInt16 maximum, SInt16 part, SInt16 page, SInt16 line);

// Identify at the chart's click point: the candidates within 10 pixels, named.
int IdentifyAtClick(CSkyChart &c);
// The hover identify for a cursor point; the first name into `name` (48 bytes).
int IdentifyObjectAt(CSkyChart &c, Point p, char *name);
// An object known by its reference, as the only candidate.
int IdentifyKnownObject(SInt32 objClass, SInt32 catalog, SInt32 index);
// The click identify of a chart at a point (the Data Panel shows the result
// when it exists).
int ChartIdentifyClick(CSkyChart &c, Point p);
