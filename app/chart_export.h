// File > Save Sky Chart: the front chart as the screen shows it, written to a
// PDF file (kind 0) or a PNG image (kind 1).
#pragma once

#include "toolbox/mactypes.h"

#include <string>

struct CSkyChart;

void SaveChartAsMetafile(SInt16 kind);
// Renders the chart and writes its picture; noErr or the failure.
OSErr WriteChartPicture(CSkyChart &chart, const std::string &path, SInt16 kind);
