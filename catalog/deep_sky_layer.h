// The deep-sky chart layers: the built-in objects and WDS64.bin drawn with
// their type symbols (galaxy outlines and cluster discs when chosen), their
// labels, the Messier-only layer and the identify listers.
#pragma once

#include "catalog/deep_sky_record.h"
#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

// Opens WDS64.bin for the zone walk; 1 when open with a fitting zone table.
SInt16 OpenDeepSkyZoneFile();
void CloseDeepSkyZoneFile();

// Whether type t is shown by the visibility word (options byte 440).
bool DeepSkyTypeVisible(UInt32 visibility, int type);
// The chart colour index of type t.
SInt16 DeepSkyTypeColor(int type);

void DrawDeepSkyLayer(CSkyChart &c, SInt32 limit);
void DrawMessierOnlyLayer(CSkyChart &c);
void DrawDeepSkyLabels(CSkyChart &c);
void ListDeepSkyObjects(CSkyChart &c, SInt32 limit);
void ListDeepSkyExtObjects(CSkyChart &c, SInt32 limit);
