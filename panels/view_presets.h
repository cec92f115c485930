// The view-direction presets of the Direction submenu (MENU 242), also bound
// to the N, E, S and W keys of a chart.
#pragma once

#include "toolbox/mactypes.h"

// Items 1..8 the compass directions North .. Northwest at the horizon, 10 the
// zenith, 11 the horizon due south, 12 the nadir, 14 the antipode of the
// centre, 15 the Data Panel's current object; the field stays. Nothing without a front chart.
void ApplyViewPreset(SInt16 item);
