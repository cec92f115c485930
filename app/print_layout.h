// The chart's print layout (chart options from offset 804): the number of
// sub-charts, the preview page they were laid out on and the four sub-chart
// records (where each enlarged view is printed, the part of the chart it
// enlarges, and that part's centre on the sky). Values read from a document
// are pinned to their ranges before anything is divided by them.
#pragma once

#include "toolbox/quickdraw.h"

struct CChartOptions;

constexpr int PRINT_SUBCHARTS_MAX = 4;
constexpr SInt16 SUBCHART_FRAME_MIN = 32, SUBCHART_SOURCE_MIN = 16;
constexpr SInt16 SUBCHART_MAX_WIDTH = 180, SUBCHART_MAX_HEIGHT = 140;

struct CSubChartRecord {
    Rect frame{0, 0, 0, 0};   // preview page coordinates
    Rect source{0, 0, 0, 0};  // preview page coordinates
    SInt32 ra = 0, dec = 0;   // the source's centre, microdegrees
};

struct CPrintLayout {
    SInt16 count = 0;
    Rect page{0, 0, 0, 0};
    CSubChartRecord sub[PRINT_SUBCHARTS_MAX];
};

// The default layout on a preview page: frames 120 x 80 two pixels inside the
// corners (top left, bottom left, bottom right, top right), sources 28 x 18
// just above and left of the centre, moved down and right for the later ones.
CPrintLayout DefaultPrintLayout(const Rect &page);
// The layout stored in the options, pinned: count 0..4; a page smaller than
// 32 x 32 or outside the preview becomes the default page; boxes between their
// least size and 180 x 140 inside the page; positions on the sky.
CPrintLayout ReadPrintLayout(const CChartOptions &o, const Rect &defaultPage);
void WritePrintLayout(CChartOptions &o, const CPrintLayout &l);
// A box kept between its least side and 180 x 140 and moved inside the page.
void PinSubChartBox(Rect *box, SInt16 minSide, const Rect &page);
// A rectangle of the preview page mapped onto an area of the printed page.
Rect MapPreviewRect(const Rect &r, const Rect &page, const Rect &area);
// The enlargement of a sub-chart: the frame's diagonal over the source's.
double SubChartEnlargement(const Rect &frame, const Rect &source);
