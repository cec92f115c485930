// The Time Panel's time drive: the step table, the running direction, one
// step, start and stop, and the idle routine that animates time. The panel
// window draws nothing yet; the keys of a chart and the main loop already
// drive time through these.
#pragma once

#include <array>

#include "toolbox/mactypes.h"

struct CTimeStep {
    char name[16];
    SInt32 days;
    SInt32 seconds;
};

constexpr int TIME_STEP_ROWS = 61;
constexpr int TIME_STEP_OTHER = 60;
// Row 60 is the custom step; its days and seconds follow the document's unit
// and value.
const std::array<CTimeStep, TIME_STEP_ROWS> &TimeStepTable();
// The current row (document settings word 40, pinned to 0..60) and its step;
// row 60 is converted from the custom unit and value first.
int CurrentTimeStepRow();
void CurrentTimeStep(SInt32 &days, SInt32 &seconds);
// A custom step of the unit (1 years .. 5 seconds, 7 Sun altitude) and value.
void StepUnitToDelta(SInt32 unit, double value, SInt32 &days, SInt32 &seconds);

// The running direction: 0 stopped, +1 forward, -1 backward.
extern SInt16 timePanelRunning;

// 0 and 3 toggle between stopped and forward, 27 stops, +1 and -1 run that
// way (or stop when already running that way). Nothing without a chart.
void TimePanelStartStop(SInt16 code);
// One step of the current row in the direction, then the dependent windows.
void TimePanelStepOnce(SInt16 direction);
// One animation step in the running direction.
void TimePanelStep();
// On every null event of the main loop.
void TimePanelIdle();
