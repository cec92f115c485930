// The hooks that the lower layers expose for the program to fill: the update
// dispatcher of modal loops, the redraw after a colour change, the night
// colours, the settings document's charts, panels, services and blocks, the
// file dialogs of the settings commands, and telescope control's neighbours.
// The main program installs them once at start-up, after the global records
// exist.
#pragma once

void InstallProgramHooks();
