// "Constellation Selection": which constellations are drawn, and how their
// lines, labels, figures, boundaries and regions look, on the front chart's
// options. Opened on tab 1 (lines and labels), 2 (figures) or 3 (boundaries).
#pragma once

#include "toolbox/mactypes.h"

void DoConstellationsDialog(SInt16 tab);
