#include "toolkit/eventwaits.h"

#include <cstdlib>

#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"

namespace {

UpdateDispatchProc gUpdateDispatcher = nullptr;

// The event that the caller of IsDoubleClick has just handled.
EventRecord gLastMouseDown{};

bool WaitForMouseDown(UInt32 deadline, const Rect *r)
{
    EventRecord event;
    while (TickCount() < deadline) {
        if (GetNextEvent(mDownMask, &event)) {
            if (event.when >= deadline)
                return false;
            if (r == nullptr)
                return true;
            Point p = event.where;
            GlobalToLocal(&p);
            return PtInRect(p, r);
        }
        Delay(1, nullptr);
    }
    return false;
}

} // namespace

void Beep()
{
    SysBeep(1);
}

void DelayTicks(SInt16 n)
{
    if (n < 1)
        return;
    UInt32 start = TickCount();
    while (TickCount() - start < UInt32(n))
        Delay(1, nullptr);
}

void WaitForMouseRelease()
{
    while (WaitMouseUp()) {
    }
}

Boolean WaitForSecondClick(UInt32 startTick)
{
    return WaitForMouseDown(startTick + UInt32(GetDblTime()), nullptr);
}

Boolean WaitForSecondClickInRect(UInt32 startTick, const Rect *r)
{
    return WaitForMouseDown(startTick + UInt32(GetDblTime()), r);
}

void NoteMouseDown(const EventRecord *event)
{
    if (event != nullptr)
        gLastMouseDown = *event;
}

Boolean IsDoubleClick()
{
    UInt32 deadline = gLastMouseDown.when + UInt32(GetDblTime());
    EventRecord event;
    while (TickCount() < deadline) {
        if (GetNextEvent(mDownMask, &event)) {
            bool near = std::abs(event.where.h - gLastMouseDown.where.h) < 5 &&
                        std::abs(event.where.v - gLastMouseDown.where.v) < 5;
            bool inTime = event.when < deadline;
            gLastMouseDown = event;
            return near && inTime;
        }
        Delay(1, nullptr);
    }
    return false;
}

void GetMousePoint(SInt16 *h, SInt16 *v)
{
    Point p;
    GetMouse(&p);
    if (h != nullptr)
        *h = p.h;
    if (v != nullptr)
        *v = p.v;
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
            if (event.what == nullEvent)
                break;
            continue;
        }
        switch (event.what) {
        case mouseDown:
        case keyDown:
        case autoKey:
            quiet = false;
            break;
        case updateEvt:
            DispatchUpdate(reinterpret_cast<GrafPort *>(event.message));
            break;
        default:
            break;
        }
    }
    return quiet;
}

void SetUpdateDispatcher(UpdateDispatchProc proc)
{
    gUpdateDispatcher = proc;
}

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
