// Tick-based waiting, double-click detection and the small event routines
// that animations and tracking loops use. Ticks are sixtieths of a second.
#pragma once

#include "toolbox/mactypes.h"

struct GrafPort;
struct EventRecord;

void Beep();
// Busy-waits n ticks without handling events; returns at once for n < 1.
void DelayTicks(SInt16 n);
void WaitForMouseRelease();
// A second mouse-down before startTick plus the double-click time.
Boolean WaitForSecondClick(UInt32 startTick);
Boolean WaitForSecondClickInRect(UInt32 startTick, const Rect *r);
// After a mouse-down: another one within the double-click time of the
// previous event and less than 5 pixels from it in both directions.
Boolean IsDoubleClick();
// The main loop hands each mouse-down here before dispatching it.
void NoteMouseDown(const EventRecord *event);
void GetMousePoint(SInt16 *h, SInt16 *v);

// Waits until n ticks have passed since start; the count of one-tick waits.
SInt32 WaitTicks(UInt32 start, SInt32 n);
// Empties the event queue, drawing update events at once; true when the
// button is up and no mouse-down or key came.
Boolean DrainEvents();

// The program's update dispatcher (the main program installs it): draws the
// window of an update event that a toolkit loop receives.
using UpdateDispatchProc = void (*)(GrafPort *window);
void SetUpdateDispatcher(UpdateDispatchProc proc);
void DispatchUpdate(GrafPort *window);
