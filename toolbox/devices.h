// Graphics devices: the one screen, which is the host display's screen.
// The screen's depth is always 32.
#pragma once

#include "toolbox/gworld.h"

namespace host {
class Display;
}

struct GDevice {
    SInt16 gdRefNum;
    SInt16 gdID;
    SInt16 gdType;  // 2: direct colour
    PixMapHandle gdPMap;
    SInt32 gdFlags;
    GDHandle gdNextGD;
    Rect gdRect;  // the screen's rectangle in global coordinates
    SInt32 gdMode;
};

GDHandle GetMainDevice();
GDHandle GetDeviceList();
GDHandle GetNextDevice(GDHandle device);
GDHandle GetGDevice();
void SetGDevice(GDHandle device);
SInt16 LMGetMBarHeight();
void LMSetMBarHeight(SInt16 height);
// The desktop's region: the screen less the menu bar, in global coordinates.
RgnHandle LMGetGrayRgn();
RgnHandle GetGrayRgn();

// The host display the screen lives on. The shell installs its display before
// InitGraf; without one, InitGraf makes a headless screen of 1024 by 768.
// The display stays owned by the caller.
void SetHostDisplay(host::Display *display);
host::Display *GetHostDisplay();
// Takes a new screen size from the display (after a Resized event): the screen's
// pixel map, device rectangle, screenBits and the gray region follow it.
void ScreenResized();
// Marks part of the screen (global coordinates) as changed, and shows what changed.
void ScreenDirty(const Rect *r);
void PresentScreen();
