// The Sky Chart Legend: the chart's own symbols for the Sun, Moon, planets and
// orbit objects, its star discs by magnitude with the star markers, and the
// deep-sky symbols by type.
#pragma once

#include "toolbox/mactypes.h"

void CreateLegendWindow();
void UpdateLegendWindow();
void DrawChartLegend();
// Printing: the legend recorded as a picture of its window, then drawn at
// 200, 200 on the page enlarged by the print scale, with its title above; the
// page draws nothing without a recorded picture.
void RecordLegendPicture();
void PrintChartLegend(SInt16 scale);
