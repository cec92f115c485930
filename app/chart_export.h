// File > Save Sky Chart: the front chart written to a PDF file of vectors
// (kind 0; lines, shapes and text as drawn for a printed page, in the chart's
// colours) or a PNG image of the screen's pixels (kind 1).
#pragma once

#include "toolbox/mactypes.h"

#include <string>

struct CSkyChart;

void SaveChartAsMetafile(SInt16 kind);
// Renders the chart and writes its picture; noErr or the failure.
OSErr WriteChartPicture(CSkyChart &chart, const std::string &path, SInt16 kind);
