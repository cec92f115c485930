// The host clock's offset from UT.
#include "shell/shell_clock.h"

#include "toolbox/osutils.h"

SInt32 ClockUtcOffsetSeconds() { return LocalTimeOffsetSeconds(); }
