// The famous-object table: well-known names of deep-sky objects with the
// zoom level up to which the deep-sky labels show them, and each object's
// number in the Messier and named-object index (1..110 the Messier objects,
// 200..389 the further named objects the data builder places there). A
// negative number marks a second name of an object: the labels skip it, the
// lists use its absolute value.
#pragma once

#include "toolbox/mactypes.h"

struct CFamousNebula {
    SInt16 zoom;    // 101..1251, added to the label style's density x 40
    SInt16 object;  // index entry, negative for a second name
    const char *name;
};

constexpr int FAMOUS_NEBULAE_ROWS = 160;

// Row i (0..159), null outside.
const CFamousNebula *FamousNebulaRow(int i);
// The built-in deep-sky record of row i's object, -1 when it has none
// (deep_sky_files.cpp: it reads the index).
SInt32 FamousNebulaRecord(int i);
