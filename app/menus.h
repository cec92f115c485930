// The menu bar and the command dispatch. Until the menus issue only the About
// item and Quit work; every other item is disabled.
#pragma once

#include "toolbox/events.h"

void SetUpMenus();
void AdjustMenus();
void DoMenuCommand(SInt32 result);
void DoMouseDown(const EventRecord &event);
