// The window shown while a user data file loads (DLOG 435): the count of
// objects read so far and the file's epoch. The chart opens it through its
// PanelsRole; one window at a time.
#pragma once

#include "toolbox/mactypes.h"

// Opens the window showing the file's object count and epoch; nothing when the
// resource is missing.
void OpenUserDataLoading(SInt32 count, SInt32 epoch);
// Shows the count loaded so far, then waits the given ticks.
void ShowUserDataLoaded(SInt32 loaded, SInt16 pause);
// Closes the window (nothing when none is open).
void CloseUserDataLoading();
