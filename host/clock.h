// The host's two clocks: a monotonic one for tick counts and the local wall
// clock for dates. Tests can replace both with a manual clock that only moves
// when told to, so that anything built on time can be checked exactly.
#pragma once

#include <cstdint>

// Nanoseconds from an arbitrary fixed origin; never goes backwards.
int64_t HostMonotonicNanoseconds();

// Seconds since 1970-01-01 00:00:00 UTC.
int64_t HostUtcSeconds();

// Nanoseconds until the wall clock's next whole second (1 to 10^9).
int64_t HostNanosecondsToNextSecond();
// Offset of local time from UTC at the given UTC instant, in seconds
// (daylight saving included), as the system's time zone rules give it.
int32_t HostUtcOffsetSeconds(int64_t utcSeconds);

// Local wall-clock seconds counted from 1970-01-01 00:00:00 local time,
// that is HostUtcSeconds() plus the offset in force.
int64_t HostLocalSeconds();

// Manual clock for tests. While it is on, the functions above report the
// values set here (the UTC offset is fixed) instead of the system's clocks.
void HostClockSetManual(int64_t monotonicNanoseconds, int64_t utcSeconds, int32_t utcOffsetSeconds);
void HostClockAdvance(int64_t nanoseconds);  // moves both clocks of the manual clock
void HostClockUseSystem();
bool HostClockIsManual();
