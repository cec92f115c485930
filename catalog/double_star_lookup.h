// The double-star catalogue (WDBS1.bin) looked up by designation, and the
// chart centring that the Binary Star Orbits window asks for.
#pragma once

#include "catalog/double_star_record.h"
#include "toolbox/mactypes.h"

struct CSkyChart;

// The first record whose designation begins with the name (letters without
// case), -1 when none does or the file cannot be read.
SInt32 FindDoubleStarByName(const char *name);
// Forgets the open file (tests and shut-down).
void CloseDoubleStarLookup();
// Record n; false when it cannot be read.
bool ReadDoubleStarRecord(SInt32 n, CDoubleStarRecord *out);
// Right ascension and declination of record n in microdegrees (0 and 0 when
// it cannot be read).
void GetDoubleStarRaDec(SInt32 n, SInt32 *ra, SInt32 *dec);

// The double star the charts centre on at their next redraw for it (-1 none).
void SetPendingBinaryStar(SInt32 doubleStarIndex);
// A chart redrawn with reason 11: centres on the pending double star.
void CenterChartOnBinaryStar(CSkyChart &c);
