// The panels of this folder that draw themselves (the Data Panel and the
// Position Panel): made at start-up, their routines handed to the tool-window
// table for the program's window dispatch.
#pragma once

void CreateInfoPanels();
