// Text to numbers with the program's fixed limits, and the in-place
// conversions between NUL-terminated and length-prefixed strings.
#pragma once

#include "toolbox/mactypes.h"

// True when s holds a number within -1e20..1e20. Unusable text leaves out
// untouched; an out-of-range number is stored and still answers false.
SInt16 ParseReal(const char *s, double *out);

// ParseReal, then rounded halves away from zero; the range stops one short of
// the 32-bit limits (+-2147483646).
SInt16 ParseLong(const char *s, SInt32 *out);

// NUL-terminated to length-prefixed in place; at most 255 characters are kept.
char *CToPStringInPlace(char *buffer);
// Length-prefixed to NUL-terminated in place.
char *PToCStringInPlace(char *buffer);
