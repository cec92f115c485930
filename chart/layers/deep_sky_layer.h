// The deep-sky chart layers: the built-in objects and WDS64.bin drawn with
// their type symbols (galaxy outlines and cluster discs when chosen), their
// labels, the Messier-only layer and the identify listers.
#pragma once

#include "catalog/deep_sky_files.h"
#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

void DrawDeepSkyLayer(CSkyChart &c, SInt32 limit);
void DrawMessierOnlyLayer(CSkyChart &c);
void DrawDeepSkyLabels(CSkyChart &c);
void ListDeepSkyObjects(CSkyChart &c, SInt32 limit);
void ListDeepSkyExtObjects(CSkyChart &c, SInt32 limit);
