#include "toolbox/osutils.h"

#include "host/clock.h"

#include <algorithm>
#include <ctime>

namespace {

UInt32 gBeeps = 0;

constexpr SInt64 kNanosPerSecond = 1000000000;

bool gSkipPauses = false;
// Ticks the skipped pauses would have taken; the tick count runs this far ahead.
UInt32 gSkippedTicks = 0;

}  // namespace

UInt32 TickCount()
{
    SInt64 ns = HostMonotonicNanoseconds();
    if (ns < 0) ns = 0;
    // Split so that the product cannot overflow 64 bits.
    SInt64 ticks = (ns / kNanosPerSecond) * 60 + (ns % kNanosPerSecond) * 60 / kNanosPerSecond;
    return UInt32(UInt64(ticks)) + gSkippedTicks;
}

void GetDateTime64(SInt64 *secs)
{
    if (secs) *secs = HostLocalSeconds() + kMacEpochToUnixEpoch;
}

SInt32 LocalTimeOffsetSeconds() { return HostUtcOffsetSeconds(HostUtcSeconds()); }

UInt32 TicksToNextSecond()
{
    const SInt64 ns = HostNanosecondsToNextSecond();
    return UInt32(std::max<SInt64>(1, (ns * 60 + kNanosPerSecond - 1) / kNanosPerSecond));
}

void GetDateTime(UInt32 *secs)
{
    if (!secs) return;
    SInt64 s = 0;
    GetDateTime64(&s);
    *secs = UInt32(UInt64(s));
}

void Delay(SInt32 numTicks, UInt32 *finalTicks)
{
    if (numTicks > 0 && gSkipPauses) {
        gSkippedTicks += UInt32(numTicks);
    } else if (numTicks > 0) {
        SInt64 ns = SInt64(numTicks) * kNanosPerSecond / 60;
        if (HostClockIsManual()) {
            HostClockAdvance(ns);
        } else {
            UInt32 start = TickCount();
            timespec ts{time_t(ns / kNanosPerSecond), long(ns % kNanosPerSecond)};
            while (nanosleep(&ts, &ts) != 0) {}
            // Sleep may end a hair early against the tick grid: wait out the rest.
            while (UInt32(TickCount() - start) < UInt32(numTicks)) {
                timespec shortWait{0, 1000000};
                nanosleep(&shortWait, nullptr);
            }
        }
    }
    if (finalTicks) *finalTicks = TickCount();
}

void SetPausesSkipped(bool skip) { gSkipPauses = skip; }

bool PausesSkipped() { return gSkipPauses; }

void SysBeep(SInt16) { ++gBeeps; }

UInt32 SysBeepCount() { return gBeeps; }
