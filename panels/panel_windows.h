// The panels of this folder that draw themselves (the Data, Position, Time
// and Location Panels): their creation, update, click and zoom routines by
// window, for the program's window dispatch.
#pragma once

#include "toolbox/windows.h"

void CreateInfoPanels();
// True when the window is one of these panels and the routine ran.
bool DrawPanelWindow(WindowPtr w);
bool PanelWindowClick(WindowPtr w, Point where);  // global point
bool ZoomPanelWindow(WindowPtr w);
// Every panel here takes the size its document-settings flag word says.
void ApplyPanelSizes();
