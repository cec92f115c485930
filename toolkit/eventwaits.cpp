#include "toolkit/eventwaits.h"

#include <cstdlib>

#include "toolbox/devices.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"

namespace {

UpdateDispatchProc gUpdateDispatcher = nullptr;

// The event that the caller of IsDoubleClick has just handled.
EventRecord gLastMouseDown{};

// Waits until the deadline for a mouse-down. One that answers the wait is
// taken from the queue; one that does not (too far, outside the rectangle,
// too late) is left there, so that the main loop still gets the click.
template <typename Accept>
bool TakeSecondClick(UInt32 deadline, Accept accept, EventRecord *taken = nullptr)
{
    EventRecord event;
    while (TickCount() < deadline) {
        if (EventAvail(mDownMask, &event)) {
            if (event.when >= deadline || !accept(event)) return false;
            GetNextEvent(mDownMask, &event);
            if (taken != nullptr) *taken = event;
            return true;
        }
        Delay(1, nullptr);
    }
    return false;
}

bool WaitForMouseDown(UInt32 deadline, const Rect *r)
{
    return TakeSecondClick(deadline, [r](const EventRecord &event) {
        if (r == nullptr) return true;
        Point p = event.where;
        GlobalToLocal(&p);
        return PtInRect(p, r) != 0;
    });
}

}  // namespace

void Beep() { SysBeep(1); }

void DelayTicks(SInt16 n)
{
    if (n < 1) return;
    // What was drawn before the pause shows during it (a pressed button, a
    // flashing marker), as drawing straight to the screen did.
    PresentScreen();
    UInt32 start = TickCount();
    while (TickCount() - start < UInt32(n)) Delay(1, nullptr);
}

void WaitForMouseRelease()
{
    while (WaitMouseUp()) {}
}

Boolean WaitForSecondClick(UInt32 startTick) { return WaitForMouseDown(startTick + UInt32(GetDblTime()), nullptr); }

Boolean WaitForSecondClickInRect(UInt32 startTick, const Rect *r)
{
    return WaitForMouseDown(startTick + UInt32(GetDblTime()), r);
}

void NoteMouseDown(const EventRecord *event)
{
    if (event != nullptr) gLastMouseDown = *event;
}

Boolean IsDoubleClick()
{
    const EventRecord first = gLastMouseDown;
    auto near = [&first](const EventRecord &event) {
        return std::abs(event.where.h - first.where.h) < 5 && std::abs(event.where.v - first.where.v) < 5;
    };
    // The second click, once taken, is the one a third is measured from.
    return TakeSecondClick(first.when + UInt32(GetDblTime()), near, &gLastMouseDown);
}

void GetMousePoint(SInt16 *h, SInt16 *v)
{
    Point p;
    GetMouse(&p);
    if (h != nullptr) *h = p.h;
    if (v != nullptr) *v = p.v;
}

SInt32 WaitTicks(UInt32 start, SInt32 n)
{
    SInt32 waits = 0;
    while (SInt32(TickCount() - start) < n) {
        Delay(1, nullptr);
        waits++;
    }
    return waits;
}

Boolean DrainEvents()
{
    Boolean quiet = !Button();
    EventRecord event;
    for (;;) {
        SystemTask();
        if (!GetNextEvent(everyEvent, &event)) {
            if (event.what == nullEvent) break;
            continue;
        }
        switch (event.what) {
        case mouseDown:
        case keyDown:
        case autoKey: quiet = false; break;
        case updateEvt: DispatchUpdate(reinterpret_cast<GrafPort *>(event.message)); break;
        default: break;
        }
    }
    return quiet;
}

void SetUpdateDispatcher(UpdateDispatchProc proc) { gUpdateDispatcher = proc; }

void DispatchUpdate(GrafPort *window)
{
    if (gUpdateDispatcher != nullptr) {
        gUpdateDispatcher(window);
        return;
    }
    // With no dispatcher installed an update is only acknowledged, so that
    // the window system stops asking for it.
    BeginUpdate(window);
    EndUpdate(window);
}
