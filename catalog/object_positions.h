// Where a catalogue object of an object reference stands without a chart:
// its J2000 direction vector.
#pragma once

#include "toolbox/mactypes.h"

struct CStarRecord;

// The J2000 direction of a catalogue object (classes 20 and above, without
// proper motion) in a buffer that the next call overwrites, or null: a record
// that cannot be read or a class without directions (variable and double
// stars, and every solar-system class).
const double *GetCatalogObjectDirection(SInt32 objClass, SInt32 catalog, SInt32 index);
// The star record of a Hipparcos reference: class 24 the bright table, 25 WH4.bin.
const CStarRecord *HipparcosStarRecord(SInt32 objClass, SInt32 index);
// The catalogue direction of a star (classes 21 to 33) without proper motion
// and without a chart; null for other classes and unreadable records.
const double *GetStarCatalogVector(SInt32 objClass, SInt32 catalog, SInt32 index);
