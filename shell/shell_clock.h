// The host clock as the shell hands it to the program: the computer's local
// time is not the chart site's zone, so the program asks how far local time
// stands from UT.
#pragma once

#include "toolbox/mactypes.h"

// Offset of the computer's local time from UT now, in seconds.
SInt32 ClockUtcOffsetSeconds();
