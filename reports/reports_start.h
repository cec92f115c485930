// The report windows' start-up: each hands its routines, its menu item and
// its print item to the tool-window table.
#pragma once

// Called once before CreateToolWindows.
void StartReports();
