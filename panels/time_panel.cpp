// The Time Panel's time drive.
#include "panels/time_panel.h"

#include <cmath>

#include "app/main_program.h"
#include "app/preferences.h"
#include "chart/chart_object.h"
#include "chart/chart_time.h"
#include "chart/render.h"
#include "engine/angles.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolkit/idle_due.h"

SInt16 timePanelRunning = 0;

namespace {

std::array<CTimeStep, TIME_STEP_ROWS> gSteps = {{
    {"Star Path", 0, 0},     {"1 sec", 0, 1},          {"2 sec", 0, 2},         {"3 sec", 0, 3},
    {"4 sec", 0, 4},         {"5 sec", 0, 5},          {"10 sec", 0, 10},       {"15 sec", 0, 15},
    {"20 sec", 0, 20},       {"30 sec", 0, 30},        {"45 sec", 0, 45},       {"1 min", 0, 60},
    {"2 min", 0, 120},       {"3 min", 0, 180},        {"4 min", 0, 240},       {"5 min", 0, 300},
    {"10 min", 0, 600},      {"15 min", 0, 900},       {"20 min", 0, 1200},     {"30 min", 0, 1800},
    {"45 min", 0, 2700},     {"1 hour", 0, 3600},      {"2 hours", 0, 7200},    {"3 hours", 0, 10800},
    {"4 hours", 0, 14400},   {"5 hours", 0, 18000},    {"6 hours", 0, 21600},   {"8 hours", 0, 28800},
    {"12 hours", 0, 43200},  {"18 hours", 0, 64800},   {"Sidereal day", 0, 86164}, {"1 day", 1, 0},
    {"2 days", 2, 0},        {"3 days", 3, 0},         {"4 days", 4, 0},        {"5 days", 5, 0},
    {"7 days", 7, 0},        {"10 days", 10, 0},       {"14 days", 14, 0},      {"Sidereal mo", 27, 27792},
    {"Synodic mo", 29, 45843}, {"1 month", 30, 0},     {"2 months", 61, 0},     {"3 months", 92, 0},
    {"4 months", 122, 0},    {"6 months", 182, 0},     {"8 months", 244, 0},
    // Nine months, not the eight-month row's 244 days again: the month rows
    // grow by about 30.4 days a month.
    {"9 months", 274, 0},
    {"Lunar year", 346, 53574}, {"Julian year", 365, 21600}, {"Sidereal yr", 365, 22149}, {"1 year ", 365, 20925},
    {"2 years", 730, 41850}, {"3 years", 1095, 62776}, {"4 years", 1460, 83700}, {"5 years", 1826, 18226},
    {"10 years", 3652, 36452}, {"Saros", 6585, 27784}, {"20 years", 7304, 72904}, {"50 years", 18262, 9461},
    {"Other", 1, 0},
}};

UInt32 gLastStepTick = 0;

SInt32 DocWord(SInt16 offset) { return gDocumentSettings ? DocumentSettingWord(offset) : 0; }

SInt32 AnimationInterval()
{
    return gPreferences && PreferenceWord(kPrefLimitAnimationSpeed) ? 10 : 0;
}

void StepBy(SInt16 direction)
{
    SInt32 days, seconds;
    CurrentTimeStep(days, seconds);
    SetFrontChartTime(days * direction, seconds * direction);
    SetFrontChartMode(DocWord(kDocChartLinks), 1);
    UpdateAllCharts(3);
}

}  // namespace

const std::array<CTimeStep, TIME_STEP_ROWS> &TimeStepTable() { return gSteps; }

void StepUnitToDelta(SInt32 unit, double v, SInt32 &days, SInt32 &seconds)
{
    days = 0, seconds = 0;
    switch (unit) {
    case 1: {
        const double total = v * 365.25;
        days = SInt32(std::trunc(total));
        seconds = RoundToLong((total - std::trunc(total)) * 86400);
        break;
    }
    case 2:
        days = SInt32(std::trunc(v));
        seconds = RoundToLong((v - std::trunc(v)) * 86400);
        break;
    case 3:
        days = SInt32(std::trunc(v / 24));
        seconds = RoundToLong(v * 3600) - days * 86400;
        break;
    case 4: seconds = RoundToLong(v * 60); break;
    case 5: seconds = RoundToLong(v); break;
    default: days = 1; break;  // Sun altitude: one day for a single step
    }
}

int CurrentTimeStepRow()
{
    const SInt32 row = DocWord(kDocTimeStep);
    return row < 0 ? 0 : row > TIME_STEP_OTHER ? TIME_STEP_OTHER : int(row);
}

void CurrentTimeStep(SInt32 &days, SInt32 &seconds)
{
    const int row = CurrentTimeStepRow();
    if (row == TIME_STEP_OTHER) {
        CTimeStep &other = gSteps[TIME_STEP_OTHER];
        StepUnitToDelta(DocWord(kDocOtherStepUnit), DocWord(kDocOtherStepSize) / 1000000.0, other.days,
                        other.seconds);
    }
    days = gSteps[size_t(row)].days;
    seconds = gSteps[size_t(row)].seconds;
}

void TimePanelStartStop(SInt16 code)
{
    if (CountCharts() == 0) return;
    switch (code) {
    case 0:
    case 3: timePanelRunning = timePanelRunning ? 0 : 1; break;
    case 27: timePanelRunning = 0; break;
    case 1:
    case -1: timePanelRunning = timePanelRunning == code ? 0 : code; break;
    default: break;
    }
    // The animation runs from the idle routine.
    gLastStepTick = TickCount();
}

void TimePanelStepOnce(SInt16 direction)
{
    if (CountCharts() == 0) return;
    StepBy(direction);
    ProcessPendingUpdates();
}

void TimePanelStep()
{
    if (CountCharts() == 0 || timePanelRunning == 0) return;
    StepBy(timePanelRunning);
}

void TimePanelIdle()
{
    const UInt32 now = TickCount();
    if (CountCharts() == 0) return;
    if (timePanelRunning && SInt32(now - gLastStepTick) >= AnimationInterval()) {
        TimePanelStep();
        gLastStepTick = now;
    }
    if (timePanelRunning) NoteIdleDueAt(gLastStepTick + UInt32(AnimationInterval()));
}
