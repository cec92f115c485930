// The New Sky Chart / Chart Setup dialog (DLOG 600) and the Chart menu's
// New Sky Chart and Change Chart Setup commands.
#pragma once

#include "toolbox/mactypes.h"

// Copy switches: the display options and the horizon profile.
enum : SInt16 {
    kCopyChartDisplay = 1,
    kCopyHorizonProfile = 2,
};

// name: up to 47 characters, in and out. system: the coordinate system,
// positive for a new chart, its negation (or 0) for a set-up change.
// frameFlags: 1 scroll bars, 2 and above a data bar (written back as 4);
// dataBarFlags: bits 0 to 7 for the eight data-bar items. The system chosen
// (1 to 4) on OK, with the out values written; 0 on Cancel.
SInt16 RunChartSetupDialog(char name[48], SInt16 system, SInt16 *copySwitches, UInt32 *frameFlags,
                           UInt32 *dataBarFlags);

// Chart > New Sky Chart...: "Chart 2", "Chart 3"... through the dialog.
void NewChartWithDialog();
// Chart > Change Chart Setup...: the dialog on the front chart.
void RenameFrontChart();
