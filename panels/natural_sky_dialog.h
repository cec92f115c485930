// The Natural Sky dialog (DLOG 790) of the Display Panel: the natural-sky
// layer bit of the front chart and its four parts, Sun, Moon and horizon
// glows and horizon shadows.
#pragma once

#include "toolbox/dialogs.h"

struct CChartOptions;

// Runs the dialog on the front chart's options; nothing without a chart.
void DoNaturalSkyDialog();
// Stores the check boxes into the options: layer bit 0x40000 (item 4), the
// natural-sky word rewritten from items 5 to 7 alone, horizon bit 0x20 (item 8).
void ReadNaturalSkyItems(DialogPtr dialog, CChartOptions &options);
