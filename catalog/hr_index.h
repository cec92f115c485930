// From a Bright Star (HR) number to the star's record in the bright Hipparcos
// table (NDAT 603): the direct entry of NDAT 611, or, for an HR star that
// shares another's record (the HR exception pairs, NIDX 611), that star's.
#pragma once

#include "toolbox/mactypes.h"

// The bright-table index, or -1 when the number has none or a table is missing.
SInt32 HRToHipparcosIndex(SInt32 hr);
