// The report windows' start-up: each hands its routines, its menu item and
// its print item to the tool-window table; the binary-orbit report also
// answers the Data Panel (shell/report_hooks.h).
#pragma once

// Called once before CreateToolWindows.
void StartReports();
