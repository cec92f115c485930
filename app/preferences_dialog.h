// Control > Preferences...: DLOG 580 with the pages "Chart", "Settings",
// "Time", "Angle" and "Units", editing a working copy of the preferences. OK
// and Save put the copy in place (Save also writes the preferences document);
// Cancel leaves everything as it was. The dialog opens on the page that was
// shown when it last closed.
#pragma once

#include "toolbox/mactypes.h"

enum : SInt16 {
    kPrefsPageChart = 1,
    kPrefsPageSettings = 2,
    kPrefsPageTime = 3,
    kPrefsPageAngle = 4,
    kPrefsPageUnits = 5,
};

// The item that closed the dialog: 1 OK, 2 Cancel, 3 Save; 0 when the dialog
// could not be made.
SInt16 DoPreferencesDialog();

// The page the dialog opens on next.
SInt16 PreferencesDialogPage();
