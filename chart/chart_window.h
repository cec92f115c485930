// The chart window: construction, layout of the view, scroll bars, status strip
// and data bar, and their drawing.
#pragma once

#include "chart/sky_chart.h"

void ChartWindowConstruct(CSkyChart &c, const Rect &bounds, const char *name, UInt32 layoutFlags,
                          UInt32 dataBarFields);
void ShowChartWindow(CSkyChart &c);
void FillFrameWithChartWindow(CSkyChart &c);
void ChartLayoutView(CSkyChart &c);
void ChartRelayoutWindow(CSkyChart &c);
void SyncScrollBars(CSkyChart &c);
void DrawChartFrameParts(CSkyChart &c);
void DrawChartStrip(CSkyChart &c);
void DrawChartDataBar(CSkyChart &c);
void SetChartActive(CSkyChart &c, bool active);
// Strip and layer-button rectangles in window coordinates.
struct ChartStripLayout {
    Rect zoomOut, zoomButton, zoomIn, fieldSize, telescope, target, coordSystem;
    Rect layerButtons[7];
    Rect topDataBox, bottomDataBox;
};
const ChartStripLayout &ChartStrip(const CSkyChart &c);
