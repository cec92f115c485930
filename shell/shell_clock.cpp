// The host clock's offset from UT.
#include "shell/shell_clock.h"

#include "host/clock.h"

SInt32 ClockUtcOffsetSeconds() { return HostUtcOffsetSeconds(HostUtcSeconds()); }
