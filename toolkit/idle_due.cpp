/*
 * Keeps one shared earliest tick, which a new note can only bring forward; BeginIdlePass drops it.
 */
#include "toolkit/idle_due.h"

#include "toolbox/events.h"
#include "toolbox/osutils.h"

namespace {

bool gAnyDue = false;
UInt32 gDueTick = 0;

}  // namespace

void NoteIdleDueAt(UInt32 tick)
{
    // Ticks wrap: earlier is measured from now.
    const UInt32 now = TickCount();
    if (!gAnyDue || SInt32(tick - now) < SInt32(gDueTick - now)) gDueTick = tick;
    gAnyDue = true;
}

void NoteIdleDueIn(UInt32 ticks) { NoteIdleDueAt(TickCount() + ticks); }

void NoteIdleDueNextSecond() { NoteIdleDueIn(TicksToNextSecond()); }

void BeginIdlePass() { gAnyDue = false; }

UInt32 IdleSleepTicks()
{
    if (!gAnyDue) return kSleepUntilInput;
    // The signed difference stays right across a wrap of the tick counter and is negative once the
    // tick has passed.
    const SInt32 left = SInt32(gDueTick - TickCount());
    return left > 0 ? UInt32(left) : 0;
}
