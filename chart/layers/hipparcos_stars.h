// The Hipparcos star layer: the bright stars and the faint zones of WH4.bin
// on a chart, their catalogue-number labels and the identify listers.
#pragma once

#include "catalog/star_record.h"
#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

// Whether a star passes the chart's spectral and luminosity filters.
bool StarPassesFilters(const CSkyChart &c, const CStarRecord &r);
// Draws one star record (projection and image by the chart's star colour mode).
void DrawStarRecord(CSkyChart &c, const CStarRecord &r);

// The catalogue-number labels (HR, HD, SAO, Hipparcos numbers and double-star
// designations, by the star-label word's bits 0x10, 0x20, 0x40, 0x1000 and
// 0x100) of the bright stars and, for HD, SAO and HIP, of WH4.bin's stars.
void DrawHippNumberLabels(CSkyChart &c, SInt32 limit);
void DrawHippStars(CSkyChart &c, SInt32 limit);
void ListBrightStarsNear(CSkyChart &c, SInt32 limit);
void ListFaintStarsNear(CSkyChart &c, SInt32 limit);
