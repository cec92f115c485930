// Time and the system alert sound.
//
// TickCount counts sixtieths of a second on the host's monotonic clock; it
// never goes backwards while the program runs (it wraps after 2.26 years of
// machine uptime, as a 32-bit tick count must).
//
// Dates are local seconds since 1904-01-01 00:00:00, kept in 64 bits.
// GetDateTime hands out the classic 32-bit value: the low 32 bits of the
// 64-bit count, which is exact until 2040-02-06 06:28:15 local time and wraps
// to 0 after it. Code that must go on past 2040 reads GetDateTime64.
#pragma once

#include "toolbox/mactypes.h"

// Seconds from 1904-01-01 to 1970-01-01.
constexpr SInt64 kMacEpochToUnixEpoch = 2082844800;

UInt32 TickCount();
void GetDateTime(UInt32 *secs);
void GetDateTime64(SInt64 *secs);
// How far the computer's local time stands from UT now, in seconds (east
// positive): the difference between GetDateTime64's local seconds and UT.
SInt32 LocalTimeOffsetSeconds();

// Ticks until GetDateTime next changes its second (1 to 60).
UInt32 TicksToNextSecond();

// Waits numTicks sixtieths of a second (no events are handled) and stores
// the tick count at the end. Under a test's manual clock it moves the clock
// on instead of sleeping.
void Delay(SInt32 numTicks, UInt32 *finalTicks);

// For benchmarks that time the program's own work: while pauses are skipped,
// Delay returns at once and the tick count moves on by the ticks it would
// have waited, so that waits counted in ticks end as if their time had passed.
void SetPausesSkipped(bool skip);
bool PausesSkipped();

// The alert sound. There is no bell to ring on every host, so the beep is
// only counted; tests read the count to see that a beep was given.
void SysBeep(SInt16 duration);
UInt32 SysBeepCount();
