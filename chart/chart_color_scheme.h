// The front chart's colour scheme (4 full colour, 1 black on white, 0 white on
// black, anything else grey), as the menus and panels that change it set it.
#pragma once

#include "toolbox/mactypes.h"

// Sets the front chart's scheme; nothing without a chart.
void SetFrontChartColorScheme(SInt16 scheme);
// Full colour when the front chart's pending layer word asks for colour,
// otherwise black on white or white on black by the "White Sky in
// Monochrome" preference.
void ApplyFrontChartColorScheme();
