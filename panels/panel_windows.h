// The panels of this folder that draw themselves (the Data, Position, Time
// and Location Panels): made at start-up, their routines handed to the tool-window
// table for the program's window dispatch.
#pragma once

void CreateInfoPanels();
