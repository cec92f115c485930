// The hooks that the lower layers expose for the program to fill: the update
// dispatcher of modal loops, the redraw after a colour change, the night
// colours, the settings document's charts, panels, services and blocks, the
// file dialogs of the settings commands, and telescope control's neighbours.
// The main program installs them once at start-up, after the global records
// exist.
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
