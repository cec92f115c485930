// The Hipparcos stars: the bright table of the resource file (NDAT 603, details
// NDAT 605), the faint file WH4.bin with its details WH5.bin and the HIP index
// WHP2K.bin, their readers and lookups, the chart layer that draws them and the
// identify listers.
#pragma once

#include "catalog/star_record.h"
#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

// Opens the three files; 2 + (index opened) with the detail file, else 1 + (index
// opened), 0 when WH4.bin is missing.
SInt16 OpenHipparcosFiles();
SInt16 HipparcosFilesOpen();
// Forgets the open files and the loaded tables (tests and shut-down).
void CloseHipparcosFiles();

// Record counts, from the sizes of the table and the file.
SInt32 HippBrightCount();
SInt32 HippFaintCount();

const CHippStarRecord *LoadHippStarRecord(SInt32 i);
const CHippDetailRecord *GetHippDataRecord(SInt32 i);
const CStarRecord *ReadWH4Record(SInt32 n);
const CHippDetailRecord *ReadWH5Record(SInt32 n);
SInt32 HipparcosNumberToIndex(SInt32 hip);
// The star index carrying that SAO or HD number (the bright table first, then
// 1,000,000 + the WH5.bin record), -1 when none.
SInt32 FindHippBySao(SInt32 sao);
SInt32 FindHippByHd(SInt32 hd);
// The unpacked J2000 direction of bright record i or faint record n (a static
// buffer of three doubles), null when the record cannot be had.
const double *GetHippStarVector(SInt32 i);
const double *GetWH4StarVector(SInt32 n);
// A star of the given parallax seen from a viewpoint (parsecs, equatorial):
// its packed direction from there and its magnitude (1/100) changed by the
// ratio of the distances. False, nothing changed, without a parallax.
bool ProjectStarFromViewpoint(const double viewpoint[3], const CPackedDirection &star, SInt16 parallax,
                              CPackedDirection &out, SInt32 &magnitude);
// The run of records of `cells` consecutive zone cells from `firstCell`.
SInt32 GetWH4ZoneRange(SInt32 firstCell, SInt32 cells, SInt32 *firstRecord);
// Reads `count` records from `first` into the shared buffer; the whole records read.
SInt32 ReadWH4Block(SInt32 first, SInt32 count);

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
