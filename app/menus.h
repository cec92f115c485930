// The menu bar, the command dispatch and the mouse-downs by window part. The
// items whose commands exist are enabled by the program's state; every other
// item stays disabled until its command arrives.
#pragma once

#include "toolbox/events.h"
#include "toolbox/windows.h"

void SetUpMenus();
void AdjustMenus();
void AdjustControlMenu();
void AdjustPrintMenuItem();
void RebuildChartListMenu();
void DoMenuCommand(SInt32 result);
void DoMouseDown(const EventRecord &event);
void DoContentClick(WindowPtr w, const EventRecord &event);
// Chart > Close Sky Chart: a tool window in front is hidden, else the front chart closed.
void CloseFrontWindow();
