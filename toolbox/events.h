// The Event Manager: the event queue the host display fills, and the calls the
// program's loops use. Ctrl is the command key, Alt the option key; keys held
// down repeat as auto-key events at the window system's rate.
//
// Update and activate events belong to the Window Manager: it registers a
// window event source (SetWindowEventSource) that the event calls consult
// before the queue (activate events) and after it (update events).
#pragma once

#include "toolbox/mactypes.h"

namespace host {
struct InputEvent;
}
struct MacRegion;
using RgnHandle = MacRegion **;

using EventKind = UInt16;
using EventMask = UInt16;
using EventModifiers = UInt16;

enum : EventKind {
    nullEvent = 0,
    mouseDown = 1,
    mouseUp = 2,
    keyDown = 3,
    keyUp = 4,
    autoKey = 5,
    updateEvt = 6,
    diskEvt = 7,
    activateEvt = 8,
    // The mouse wheel: message holds the notches as a signed 16-bit count in
    // its low word (positive: turned away from the user), where the pointer.
    mouseWheelEvt = 12,
    osEvt = 15,
    kHighLevelEvent = 23,
};

enum : EventMask {
    mDownMask = 1 << mouseDown,
    mUpMask = 1 << mouseUp,
    keyDownMask = 1 << keyDown,
    keyUpMask = 1 << keyUp,
    autoKeyMask = 1 << autoKey,
    updateMask = 1 << updateEvt,
    diskMask = 1 << diskEvt,
    activMask = 1 << activateEvt,
    mouseWheelMask = 1 << mouseWheelEvt,
    highLevelEventMask = 0x0400,
    osMask = 0x8000,
    everyEvent = 0xFFFF,
};

enum : EventModifiers {
    activeFlag = 0x0001,  // activate (not deactivate); resume in osEvt
    btnState = 0x0080,    // set while the mouse button is UP
    cmdKey = 0x0100,      // Ctrl
    shiftKey = 0x0200,
    alphaLock = 0x0400,
    optionKey = 0x0800,     // Alt
    controlKey = 0x1000,    // the right mouse button's click
    middleButton = 0x8000,  // the middle mouse button's click (pastes the primary selection)
};

enum : UInt32 {
    charCodeMask = 0x000000FF,
    keyCodeMask = 0x0000FF00,
    osEvtMessageMask = 0xFF000000,
    mouseMovedMessage = 0xFA,
    suspendResumeMessage = 0x01,
    resumeFlag = 1,
};

// Character codes of the keys that are not characters.
enum : UInt8 {
    kHomeCharCode = 0x01,
    kEnterCharCode = 0x03,
    kEndCharCode = 0x04,
    kHelpCharCode = 0x05,
    kBackspaceCharCode = 0x08,
    kTabCharCode = 0x09,
    kPageUpCharCode = 0x0B,
    kPageDownCharCode = 0x0C,
    kReturnCharCode = 0x0D,
    kFunctionKeyCharCode = 0x10,
    kEscapeCharCode = 0x1B,
    kLeftArrowCharCode = 0x1C,
    kRightArrowCharCode = 0x1D,
    kUpArrowCharCode = 0x1E,
    kDownArrowCharCode = 0x1F,
    kDeleteCharCode = 0x7F,
};

// Key codes of the keys and modifiers programs look at (GetKeys, message bits 8..15).
enum : UInt8 {
    kReturnKeyCode = 0x24,
    kTabKeyCode = 0x30,
    kSpaceKeyCode = 0x31,
    kBackspaceKeyCode = 0x33,
    kEscapeKeyCode = 0x35,
    kCommandKeyCode = 0x37,
    kShiftKeyCode = 0x38,
    kCapsLockKeyCode = 0x39,
    kOptionKeyCode = 0x3A,
    kEnterKeyCode = 0x4C,
    kHelpKeyCode = 0x72,
    kHomeKeyCode = 0x73,
    kPageUpKeyCode = 0x74,
    kForwardDeleteKeyCode = 0x75,
    kEndKeyCode = 0x77,
    kPageDownKeyCode = 0x79,
    kLeftArrowKeyCode = 0x7B,
    kRightArrowKeyCode = 0x7C,
    kDownArrowKeyCode = 0x7D,
    kUpArrowKeyCode = 0x7E,
};

struct EventRecord {
    EventKind what;
    UInt32 message;  // keys: char code | key code << 8; mouse-down: the click count (2 for a double click)
    UInt32 when;     // tick count
    Point where;     // global
    EventModifiers modifiers;
};

// The keyboard as 128 bits, key code k in byte k / 8, bit k % 8.
using KeyMap = UInt32[4];
Boolean IsKeyDown(const KeyMap keys, UInt16 keyCode);

// A sleep of this many ticks waits for input alone, however long.
constexpr UInt32 kSleepUntilInput = 0xFFFFFFFF;
Boolean WaitNextEvent(EventMask mask, EventRecord *event, UInt32 sleep, RgnHandle mouseRgn);
Boolean GetNextEvent(EventMask mask, EventRecord *event);
Boolean EventAvail(EventMask mask, EventRecord *event);
void FlushEvents(EventMask whichMask, EventMask stopMask);
Boolean GetOSEvent(EventMask mask, EventRecord *event);
Boolean OSEventAvail(EventMask mask, EventRecord *event);
OSErr PostEvent(EventKind eventNum, UInt32 eventMsg);
Boolean Button();
Boolean StillDown();
Boolean WaitMouseUp();
void GetMouse(Point *mouseLoc);  // local to the current port
void GetKeys(KeyMap keys);
UInt32 GetDblTime();
UInt32 GetCaretTime();
void SystemTask();

// The Window Manager's event source. phase 0 comes before the queue (activate
// events), phase 1 after it (update events). It fills the event and answers
// true when it has one of the mask's kinds; with remove false it only looks.
using WindowEventSource = Boolean (*)(SInt16 phase, EventMask mask, EventRecord *event, Boolean remove);
void SetWindowEventSource(WindowEventSource source);

// What the frame itself receives (close request, dropped files, resize, focus)
// goes to the shell's hook as the host reported it, after the screen followed
// a resize. Focus changes also queue suspend and resume events (osEvt).
using HostEventHook = void (*)(const host::InputEvent &event);
void SetHostEventHook(HostEventHook hook);

// Takes what the host display has for us: waits up to timeoutMs for the first
// input (a negative time: until input comes), then takes everything that is
// there. Shows what was drawn first. True when any input came.
bool PumpHostEvents(int timeoutMs);
