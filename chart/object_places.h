// Where an object of an object reference stands: its direction vector and its
// right ascension and declination in microdegrees. Objects of the solar
// system (classes below 20) give the apparent directions of date of a chart's
// solar-system model; catalogue objects (20 and above) give J2000 directions,
// the stars of classes 24 and 25 carried by their proper motion to the
// chart's date. A caller that points a chart at one precesses it first.
#pragma once

#include "toolbox/mactypes.h"

struct CSolarSystem;

// The direction (three doubles, x y z) in a buffer that the next call
// overwrites, or null: no front chart, no model for a body, a record that
// cannot be read, or a class without directions. solarSystem may be null:
// the front chart's model is used.
const double *GetObjectRecord(const CSolarSystem *solarSystem, SInt32 objClass, SInt32 catalog, SInt32 index);
const double *GetObjectRecordInFront(SInt32 objClass, SInt32 catalog, SInt32 index);
// 1 and the position, or 0 with both 0.
int GetObjectRaDecInView(const CSolarSystem *solarSystem, SInt32 objClass, SInt32 catalog, SInt32 index, SInt32 &ra,
                         SInt32 &dec);
int GetObjectRaDec(SInt32 objClass, SInt32 catalog, SInt32 index, SInt32 &ra, SInt32 &dec);
