// The catalogue start-up with its status report in the start-up dialog, and the
// same report redrawn in the About box.
#pragma once

#include "toolbox/mactypes.h"

void OpenDataExtensions(const Rect &status, SInt16 h, SInt16 v);
// The same start-up without a dialog to draw in.
void OpenDataExtensionsQuietly();
void DrawDataExtensionsReport(const Rect &status, SInt16 h, SInt16 v);
