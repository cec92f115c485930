// The Chart Status window: the front chart's site, local and universal time
// with sidereal times, Julian day, Delta-T, precession epoch and viewing
// location.
#pragma once

#include "toolbox/quickdraw.h"

void CreateChartStatus();
void UpdateChartStatus();
void ChartStatusClick(Point local);
void InvalChartStatus();
void SetChartStatusDirty();
