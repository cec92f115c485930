// The start-up registrations: each folder that a lower one calls up to
// registers itself from its own start routine (StartCatalog, StartChart,
// StartPanels, StartReports, StartTelescope); InstallProgramHooks calls them
// in order, then registers what the program itself hands down (the update
// dispatcher of modal loops, the shell's window hooks, the orbit menus). The
// main program calls it once at start-up, after the global records exist.
#pragma once

#include <string>
#include <vector>

void InstallProgramHooks();

// The start-up check: every entry of the role and hook tables is filled once
// InstallProgramHooks has run. EmptyProgramHooks names the empty ones
// ("TelescopeRole entry 4"); CheckProgramHooks writes them to the standard
// error and answers whether there were none.
std::vector<std::string> EmptyProgramHooks();
bool CheckProgramHooks();
