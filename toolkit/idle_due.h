// When the main loop's idle work is next due. Each idle duty (a clock that
// shows seconds, a caret's blink, a running animation, the telescope poll)
// notes the tick of its next work whenever it runs or is started; the main
// loop sleeps until the earliest noted tick, or until input when nothing is
// noted, and wakes at once on input either way.
//
// The notes live until the loop's next idle pass, which forgets them before it
// runs the duties again: a duty with more work to come notes it again then.
#pragma once

#include "toolbox/mactypes.h"

// Work is due at this tick (a tick already past means at once).
void NoteIdleDueAt(UInt32 tick);
// Work is due this many ticks from now.
void NoteIdleDueIn(UInt32 ticks);
// Work is due when GetDateTime next changes its second.
void NoteIdleDueNextSecond();

// The main loop: forget the notes, before the idle duties run.
void BeginIdlePass();
// The main loop: the sleep to hand to WaitNextEvent for the earliest noted
// work, 0 when it is due now, kSleepUntilInput when nothing is noted.
UInt32 IdleSleepTicks();
