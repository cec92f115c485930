/*
 * Answers time queries from the system's clocks or, while gManual.on is set, from the values held
 * in gManual. HostClockSetManual fills that state and switches it on, HostClockAdvance moves it,
 * and HostClockUseSystem clears the flag but leaves the values. The date queries build on one
 * another: local seconds are the UTC seconds plus the offset found for that same instant.
 */
#include "host/clock.h"

#include <ctime>

namespace {

struct ManualClock {
    bool on = false;
    int64_t monotonic = 0;
    int64_t utcNanos = 0;
    int32_t offset = 0;
};

ManualClock gManual;

constexpr int64_t kNanosPerSecond = 1000000000;

// Seconds rounded towards minus infinity, so that a manual clock before 1970
// still reports whole seconds that only increase.
int64_t FloorSeconds(int64_t nanos)
{
    int64_t s = nanos / kNanosPerSecond;
    if (nanos % kNanosPerSecond < 0) --s;
    return s;
}

}  // namespace

int64_t HostMonotonicNanoseconds()
{
    if (gManual.on) return gManual.monotonic;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec;
}

int64_t HostUtcSeconds()
{
    if (gManual.on) return FloorSeconds(gManual.utcNanos);
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec);
}

int64_t HostNanosecondsToNextSecond()
{
    int64_t nanos = gManual.utcNanos;
    if (!gManual.on) {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        nanos = ts.tv_nsec;
    }
    // Exactly on a second the result is the full 1000000000, not 0. A manual time of -1 ns floors
    // to second -1, which leaves 999999999 ns elapsed and 1 to go.
    return kNanosPerSecond - (nanos - FloorSeconds(nanos) * kNanosPerSecond);
}

int32_t HostUtcOffsetSeconds(int64_t utcSeconds)
{
    if (gManual.on) return gManual.offset;
    time_t t = time_t(utcSeconds);
    tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return int32_t(local.tm_gmtoff);
}

int64_t HostLocalSeconds()
{
    int64_t utc = HostUtcSeconds();
    return utc + HostUtcOffsetSeconds(utc);
}

void HostClockSetManual(int64_t monotonicNanoseconds, int64_t utcSeconds, int32_t utcOffsetSeconds)
{
    gManual.on = true;
    gManual.monotonic = monotonicNanoseconds;
    gManual.utcNanos = utcSeconds * kNanosPerSecond;
    gManual.offset = utcOffsetSeconds;
}

void HostClockAdvance(int64_t nanoseconds)
{
    // Zero or negative steps are dropped, so advancing cannot turn the monotonic value back.
    if (!gManual.on || nanoseconds <= 0) return;
    gManual.monotonic += nanoseconds;
    gManual.utcNanos += nanoseconds;
}

void HostClockUseSystem() { gManual.on = false; }

bool HostClockIsManual() { return gManual.on; }
