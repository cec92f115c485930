// The Chart List menu's items: one per open chart, by slot, each the chart's
// name as it stands. The menu bar's Chart List and the Chart Status pop-up
// both show it.
#pragma once

#include "toolbox/menus.h"

// Replaces the menu's items (nothing for a null menu).
void FillChartListMenu(MenuHandle m);
