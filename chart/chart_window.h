// The chart window: construction, placement and the full-screen toggle, the
// layout of the view, scroll bars, status strip, layer buttons and data bar,
// their drawing, and the Invert, Coordinates and Projection commands.
#pragma once

#include "chart/data_bar.h"
#include "chart/sky_chart.h"
#include "toolbox/windows.h"

// Window layout flags.
enum : UInt32 {
    LAYOUT_SCROLL_BARS = 0x1,  // scroll bars, strip and layer buttons
    LAYOUT_DATA_BAR_TOP = 0x2,
    LAYOUT_DATA_BAR_BOTTOM = 0x4,
};

// Data bar fields, drawn left to right in this order.
enum : UInt32 {
    DATABAR_CENTER = 0x1,
    DATABAR_LOCAL_TIME = 0x2,
    DATABAR_UNIVERSAL_TIME = 0x4,
    DATABAR_JULIAN_DAY = 0x8,
    DATABAR_LOCATION = 0x10,
    DATABAR_SIDEREAL_TIME = 0x20,
    DATABAR_HOUR_ANGLE = 0x40,
    DATABAR_EPOCH = 0x80,
};

// The layer flag bits of the seven layer buttons, top to bottom.
constexpr UInt32 kLayerButtonBits[7] = {0x1, 0x2, 0x4, 0x10, 0x80, 0x4000, 0x10000};

// Strip and layer-button rectangles in window coordinates, and the centres of
// the two scroll dials; set by ChartLayoutStrip and ChartLayoutView.
struct ChartStripLayout {
    Rect zoomOut, zoomButton, zoomIn, fieldSize, telescope, target, coordSystem;
    Rect layerButtons[7];
    Rect topDataBox, bottomDataBox;
    Point hDial, vDial;
};
const ChartStripLayout &ChartStrip(const CSkyChart &c);

void ChartWindowConstruct(CSkyChart &c, const Rect &bounds, const char *name, UInt32 layoutFlags, UInt32 dataBarFields);
void ShowChartWindow(CSkyChart &c);
// A window restored from a document: at (h, v) when that lies on the desktop.
void PlaceChartWindow(CSkyChart &c, SInt16 h, SInt16 v);
void ZoomChartWindowFull(CSkyChart &c, bool on);
void FillFrameWithChartWindow(CSkyChart &c);

void ChartLayoutView(CSkyChart &c);
void ChartLayoutStrip(CSkyChart &c);
void ChartRelayoutWindow(CSkyChart &c);
void SyncScrollBars(CSkyChart &c);

// Drawing, each in the chart's window port (the data bar through its world).
void DrawChartFrameParts(CSkyChart &c);
void DrawChartStrip(CSkyChart &c);
void RedrawStatusStrip();
void DrawLayerToggleButton(CSkyChart &c, int button, UInt32 bit);
void DrawFieldSizePair(double width, double height, SInt16 h, SInt16 v, SInt16 scale);

// Menu commands on the front chart.
void SetFrontChartInvert(SInt16 item);
void SetFrontChartCoordSystem(SInt16 system);
void SetFrontChartProjection(SInt16 projection);

// Activation of a chart window.
void SetChartActive(CSkyChart &c, bool active);
bool ChartWindowUsesSharedOffscreen(WindowPtr w);
