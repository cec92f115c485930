// Global records, start-up dialog, About box and the fatal start-up alert.
#pragma once

#include "toolbox/mactypes.h"

struct CChartOptions;
struct CChartTarget;

extern CChartOptions *gGlobalChartOptions;
extern CChartTarget *gGlobalChartTarget;

bool AllocateGlobalBlocks();
void ResetAllSettings();
void FatalStartupAlert(SInt16 reason);
void GetSystemVersion();
SInt32 SystemVersionCode();
void ShowStartupDialog();
void DoAboutBox();
