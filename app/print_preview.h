// File > Print Preview...: the front chart's page in miniature, its print
// title and the print options, with "Print Chart" to print it at once.
#pragma once

#include "toolbox/mactypes.h"

void DoPrintPreview();
// The preview page for the orientation: 420 x 320 landscape, 260 x 340 portrait
// (less 32 pixels at the bottom with the legend strip, which runs below it).
void GetPreviewPageRect(bool landscape, bool legend, Rect *page, Rect *legendStrip);
// A sub-chart box dragged by (dh, dv): moved whole (corner 0) or resized by a
// corner (1 top left, 2 bottom left, 3 bottom right, 4 top right), kept
// between its least side and 180 x 140 and inside the page.
Rect DragSubChartBox(const Rect &start, int corner, SInt16 dh, SInt16 dv, SInt16 minSide, const Rect &page);
