// The cursors the program sets from its resource file.
#pragma once

#include "toolbox/mactypes.h"

// CURS 400 + n for n = 1..7 (the chart cursor preference), else CURS 400.
void SetChartCursor(SInt16 n);
// CURS 420, 450 and 460; false when the resource is missing.
Boolean SetCursor420();
Boolean SetCursor450();
Boolean SetCursor460();
// The system watch cursor (4).
void SetWatchCursor();
