// Window Manager: colour windows on the one screen, in layers (modal dialogs
// above floating panels above document windows), with their frames, title
// bars, close, zoom and grow boxes, update regions and activate events.
//
// Each window's port draws straight into the screen through the window's
// visible region, as on the classic system. Coordinates of the structure,
// content and update regions are global.
#pragma once

#include "toolbox/mactypes.h"
#include "toolbox/quickdraw.h"

struct ControlRecord;
using ControlHandle = ControlRecord **;
struct EventRecord;

struct WindowRecord {
    GrafPort port;      // first, so that a WindowPtr is the window's port
    SInt16 windowKind;  // 2 dialogs, 8 the program's windows, negative desk accessories
    Boolean visible;
    Boolean hilited;
    Boolean goAwayFlag;
    Boolean spareFlag;  // the window has a zoom box
    RgnHandle strucRgn;
    RgnHandle contRgn;
    RgnHandle updateRgn;
    Handle windowDefProc;
    Handle dataHandle;  // a WStateData: the user and standard states
    StringHandle titleHandle;
    SInt16 titleWidth;
    ControlHandle controlList;
    WindowRecord *nextWindow;
    PicHandle windowPic;
    SInt32 refCon;
};
using WindowPeek = WindowRecord *;
using WindowPtr = GrafPtr;
using WindowRef = WindowPtr;
using CWindowPtr = CGrafPtr;

struct WStateData {
    Rect userState;
    Rect stdState;
};
using WStateDataPtr = WStateData *;
using WStateDataHandle = WStateData **;

// Window definition ids the program uses.
enum : SInt16 {
    documentProc = 0,
    dBoxProc = 1,
    plainDBox = 2,
    altDBoxProc = 3,
    noGrowDocProc = 4,
    movableDBoxProc = 5,
    zoomDocProc = 8,
    zoomNoGrow = 12,
    floatZoomGrowProc = 39,  // small title bar (the variant the Planet Panel uses)
    floatGrowProc = 40,      // small title bar
    rDocProc = 16,
};

enum : SInt16 {
    dialogKind = 2,
    userKind = 8,
};

// FindWindow's parts.
enum : SInt16 {
    inDesk = 0,
    inMenuBar = 1,
    inSysWindow = 2,
    inContent = 3,
    inDrag = 4,
    inGrow = 5,
    inGoAway = 6,
    inZoomIn = 7,
    inZoomOut = 8,
};

void InitWindows();
WindowPtr NewCWindow(void *storage, const Rect *boundsRect, ConstStr255Param title, Boolean visible, SInt16 procID,
                     WindowPtr behind, Boolean goAwayFlag, SInt32 refCon);
WindowPtr NewWindow(void *storage, const Rect *boundsRect, ConstStr255Param title, Boolean visible, SInt16 procID,
                    WindowPtr behind, Boolean goAwayFlag, SInt32 refCon);
WindowPtr GetNewCWindow(SInt16 windowID, void *storage, WindowPtr behind);
WindowPtr GetNewWindow(SInt16 windowID, void *storage, WindowPtr behind);
void CloseWindow(WindowPtr window);  // for windows whose storage the caller gave
void DisposeWindow(WindowPtr window);

void ShowWindow(WindowPtr window);
void HideWindow(WindowPtr window);
void ShowHide(WindowPtr window, Boolean showFlag);  // no change of order or activation
void SelectWindow(WindowPtr window);
void BringToFront(WindowPtr window);
void SendBehind(WindowPtr window, WindowPtr behindWindow);
WindowPtr FrontWindow();
WindowPtr FrontNonFloatingWindow();
WindowPtr GetNextWindow(WindowPtr window);
WindowPtr GetWindowList();
void HiliteWindow(WindowPtr window, Boolean fHilite);
Boolean IsWindowVisible(WindowPtr window);
Boolean IsWindowHilited(WindowPtr window);

void SetWTitle(WindowPtr window, ConstStr255Param title);
void GetWTitle(WindowPtr window, Str255 title);
void SetWRefCon(WindowPtr window, SInt32 data);
SInt32 GetWRefCon(WindowPtr window);
SInt16 GetWindowKind(WindowPtr window);
void SetWindowKind(WindowPtr window, SInt16 kind);
CGrafPtr GetWindowPort(WindowPtr window);
Rect *GetWindowPortBounds(WindowPtr window, Rect *bounds);

void MoveWindow(WindowPtr window, SInt16 hGlobal, SInt16 vGlobal, Boolean front);
void SizeWindow(WindowPtr window, SInt16 w, SInt16 h, Boolean fUpdate);
void DragWindow(WindowPtr window, Point startPt, const Rect *boundsRect);
SInt32 GrowWindow(WindowPtr window, Point startPt, const Rect *sizeRect);  // height << 16 | width
void ZoomWindow(WindowPtr window, SInt16 partCode, Boolean front);
Boolean TrackBox(WindowPtr window, Point thePt, SInt16 partCode);
Boolean TrackGoAway(WindowPtr window, Point thePt);
SInt16 FindWindow(Point thePoint, WindowPtr *window);
void DrawGrowIcon(WindowPtr window);

void BeginUpdate(WindowPtr window);
void EndUpdate(WindowPtr window);
void InvalRect(const Rect *badRect);  // in the current port's coordinates
void InvalRgn(RgnHandle badRgn);
void ValidRect(const Rect *goodRect);
void ValidRgn(RgnHandle goodRgn);
void InvalWindowRect(WindowPtr window, const Rect *bounds);
void InvalWindowRgn(WindowPtr window, RgnHandle region);
void ValidWindowRect(WindowPtr window, const Rect *bounds);

void GetWindowStructureRgn(WindowPtr window, RgnHandle r);
void GetWindowContentRgn(WindowPtr window, RgnHandle r);
void GetWindowUpdateRgn(WindowPtr window, RgnHandle r);
Boolean CheckUpdate(EventRecord *theEvent);
void DrawNew(WindowPtr window, Boolean update);
void PaintOne(WindowPtr window, RgnHandle clobberedRgn);
void PaintBehind(WindowPtr startWindow, RgnHandle clobberedRgn);
void CalcVis(WindowPtr window);
void CalcVisBehind(WindowPtr startWindow, RgnHandle clobberedRgn);
void GetWMgrPort(GrafPtr *wPort);
void GetCWMgrPort(CGrafPtr *wPort);

namespace toolbox {
// The window whose port this is, or null when the port is no window.
WindowPeek WindowOfPort(GrafPtr port);
// The next activate or update event the windows have to give, for the event
// queue: activates first, update events only when `updatesToo`. Returns false
// when there is none. With `take` false the event stays pending.
bool NextWindowEvent(EventRecord *event, bool updatesToo, bool take);
// Redraws the whole screen: desktop, frames, and every content invalidated.
void RedrawScreen();
// Title bar height of a window definition (0 when it has none).
SInt16 TitleBarHeight(SInt16 procID);
// Memory for window and dialog records, below 4 GB where the system allows,
// so that the 32-bit message of an update or activate event holds the window.
void *AllocateWindowStorage(std::size_t size);
void FreeWindowStorage(void *p, std::size_t size);
// Whether a window sits in the floating layer or the modal layer.
bool IsFloatingWindow(WindowPtr window);
bool IsModalWindow(WindowPtr window);
// Rectangles of the frame's parts in global coordinates (empty when absent).
Rect CloseBoxRect(WindowPtr window);
Rect ZoomBoxRect(WindowPtr window);
Rect TitleBarRect(WindowPtr window);
}  // namespace toolbox
