// Control Manager: push buttons, check boxes, radio buttons, scroll bars and
// pop-up menu buttons, drawn in their window and tracked with the mouse.
#pragma once

#include "toolbox/mactypes.h"
#include "toolbox/menus.h"
#include "toolbox/windows.h"

struct ControlRecord;
using ControlPtr = ControlRecord *;
using ControlHandle = ControlRecord **;
using ControlRef = ControlHandle;

// Action procedure: scroll-bar parts get (control, part); the thumb's action
// (rarely used) gets the same with part 129. Part 0 means the mouse left the part.
using ControlActionProcPtr = void (*)(ControlHandle control, SInt16 part);
using ControlActionUPP = ControlActionProcPtr;

struct ControlRecord {
    ControlHandle nextControl;
    WindowPtr contrlOwner;
    Rect contrlRect;
    UInt8 contrlVis;     // 255 visible, 0 hidden
    UInt8 contrlHilite;  // 0 active, 255 inactive, a part number shows that part pressed
    SInt16 contrlValue;
    SInt16 contrlMin;
    SInt16 contrlMax;
    Handle contrlDefProc;
    Handle contrlData;  // a pop-up's PopupPrivateData
    ControlActionUPP contrlAction;
    SInt32 contrlRfCon;
    Str255 contrlTitle;
};

struct PopupPrivateData {
    MenuHandle mHandle;
    SInt16 mID;
};

enum : SInt16 {
    pushButProc = 0,
    checkBoxProc = 1,
    radioButProc = 2,
    useWFont = 8,
    scrollBarProc = 16,
    popupMenuProc = 1008,
    popupFixedWidth = 1,
    popupUseAddResMenu = 4,
    popupUseWFont = 8,
};

// Part codes.
enum : SInt16 {
    inButton = 10,
    inCheckBox = 11,
    inUpButton = 20,
    inDownButton = 21,
    inPageUp = 22,
    inPageDown = 23,
    inThumb = 129,
    kControlNoPart = 0,
    kControlInactivePart = 255,
};

ControlHandle NewControl(WindowPtr owner, const Rect *boundsRect, ConstStr255Param title, Boolean visible, SInt16 value,
                         SInt16 min, SInt16 max, SInt16 procID, SInt32 refCon);
ControlHandle GetNewControl(SInt16 controlID, WindowPtr owner);
void DisposeControl(ControlHandle control);
void KillControls(WindowPtr window);
void DrawControls(WindowPtr window);
void Draw1Control(ControlHandle control);
void UpdateControls(WindowPtr window, RgnHandle updateRegion);
void ShowControl(ControlHandle control);
void HideControl(ControlHandle control);
void MoveControl(ControlHandle control, SInt16 h, SInt16 v);
void SizeControl(ControlHandle control, SInt16 w, SInt16 h);
void HiliteControl(ControlHandle control, SInt16 hiliteState);
SInt16 GetControlValue(ControlHandle control);
void SetControlValue(ControlHandle control, SInt16 value);
SInt16 GetControlMinimum(ControlHandle control);
void SetControlMinimum(ControlHandle control, SInt16 value);
SInt16 GetControlMaximum(ControlHandle control);
void SetControlMaximum(ControlHandle control, SInt16 value);
inline SInt16 GetCtlValue(ControlHandle c) { return GetControlValue(c); }
inline void SetCtlValue(ControlHandle c, SInt16 v) { SetControlValue(c, v); }
inline SInt16 GetCtlMin(ControlHandle c) { return GetControlMinimum(c); }
inline SInt16 GetCtlMax(ControlHandle c) { return GetControlMaximum(c); }
inline void SetCtlMin(ControlHandle c, SInt16 v) { SetControlMinimum(c, v); }
inline void SetCtlMax(ControlHandle c, SInt16 v) { SetControlMaximum(c, v); }
void SetControlTitle(ControlHandle control, ConstStr255Param title);
void GetControlTitle(ControlHandle control, Str255 title);
inline void SetCTitle(ControlHandle c, ConstStr255Param t) { SetControlTitle(c, t); }
inline void GetCTitle(ControlHandle c, Str255 t) { GetControlTitle(c, t); }
void SetControlAction(ControlHandle control, ControlActionUPP action);
ControlActionUPP GetControlAction(ControlHandle control);
SInt32 GetControlReference(ControlHandle control);
void SetControlReference(ControlHandle control, SInt32 data);
inline SInt32 GetCRefCon(ControlHandle c) { return GetControlReference(c); }
inline void SetCRefCon(ControlHandle c, SInt32 d) { SetControlReference(c, d); }
SInt16 FindControl(Point thePoint, WindowPtr theWindow, ControlHandle *theControl);  // local point
SInt16 TestControl(ControlHandle control, Point thePt);
// Follows the mouse from a press at thePoint (local). actionProc (ControlActionUPP)-1
// means the control's own action procedure. Returns the part released in, 0 for none.
SInt16 TrackControl(ControlHandle control, Point thePoint, ControlActionUPP actionProc);
MenuHandle GetPopupMenuHandle(ControlHandle control);
Boolean IsControlVisible(ControlHandle control);
Rect *GetControlBounds(ControlHandle control, Rect *bounds);

namespace toolbox {
// The kind of a control: 0 button, 1 check box, 2 radio, 16 scroll bar, 1008 pop-up.
SInt16 ControlKind(ControlHandle control);
// Whether a handle is a live control.
bool IsControl(ControlHandle control);
// Draws a push button's default ring (the Dialog Manager's default item).
void DrawDefaultButtonRing(ControlHandle control);
// Scroll-bar geometry for tests: the thumb's rectangle.
Rect ScrollThumbRect(ControlHandle control);
}  // namespace toolbox
