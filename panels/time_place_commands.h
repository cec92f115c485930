// The Control menu's time and place commands: "Set Time...", "Set
// Location...", "Observe from...", "Return to Earth" and the Time and
// Location Panels.
#pragma once

#include "toolbox/menus.h"

// Enables the items these commands serve (items 1, 2, 5, 6, 8 and 10).
void AdjustTimePlaceMenuItems(MenuHandle control, bool charts);
// True when the item was one of them.
bool DoTimePlaceMenuCommand(SInt16 item);
