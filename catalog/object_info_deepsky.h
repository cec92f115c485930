// The information pages of deep-sky objects (the built-in table and the
// extended file) and of constellations. Texts whose source tables are
// absent leave their lines out.
#pragma once

#include "catalog/deep_sky_record.h"
#include "catalog/info_text.h"

CInfoPage BuildDeepSkyInfo(SInt32 record, int page, SInt16 h, SInt16 v);
CInfoPage BuildDeepSkyExtInfo(SInt32 record, int page, SInt16 h, SInt16 v);
CInfoPage BuildConstellationInfo(SInt32 constellation, int page, SInt16 h, SInt16 v);

void DrawDeepSkyInfo(SInt32 record, int page, SInt16 h, SInt16 v);
void DrawDeepSkyExtInfo(SInt32 record, int page, SInt16 h, SInt16 v);
void DrawConstellationInfo(SInt32 constellation, int page, SInt16 h, SInt16 v);

// The values of page 3 and the size, on their own.
std::string DeepSkySizeText(UInt16 major, UInt16 minor);
std::string RadialVelocityText(int type, SInt16 velocity);
std::string DeepSkyDistanceText(SInt32 parsecs);
