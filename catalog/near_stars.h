// The names of the stars nearest the Sun: 50 entries of a Hipparcos number
// (numbers from 119001 up stand for stars without one) and a name; a number
// may carry a second or third name.
#pragma once

#include "toolbox/mactypes.h"

struct CNearStarEntry {
    UInt32 hip;
    const char *name;
};

constexpr int kNearStarCount = 50;
const CNearStarEntry *NearStarTable();

// The first (second) name of that number into a 28-byte buffer padded with
// NULs; 1 when found, else 0.
SInt16 GetNearStarName(char *out, UInt32 number);
SInt16 GetNearStarSecondName(char *out, UInt32 number);
// The first and second names of the number (null when absent); the count found.
SInt16 GetNearStarNames(const char **first, const char **second, UInt32 number);
